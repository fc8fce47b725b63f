/*
 * Builds interface objects in layers. Span creates an object and sets its rect through Frame, and
 * Place and Cover are Span with fixed anchors. Picture, Write and WriteKey then add what is drawn,
 * and Clickable adds the tap. The ready-made panels, labels, buttons and scroll lists combine
 * these steps, so a change to a lower helper reaches everything built on it. The objects hang
 * under the given parent, and the returned pointers let the caller adjust them further.
 */
#include "ui/ui_build.h"

#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui/localized_text.h"

namespace tg::ui_build {

namespace {

// In this order, so that the position is measured from the final anchors, pivot and size.
void Frame(engine::RectTransform& t, engine::Vector2 min, engine::Vector2 max, engine::Vector2 pivot,
           engine::Vector2 position, engine::Vector2 size) {
  t.SetAnchors(min, max);
  t.SetPivot(pivot);
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(position);
}

constexpr engine::Vector2 kCentre{0.5f, 0.5f};

}  // namespace

engine::GameObject* Span(const std::string& name, engine::GameObject* parent, engine::Vector2 min,
                         engine::Vector2 max, engine::Vector2 pivot, engine::Vector2 position,
                         engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Frame(go->transform(), min, max, pivot, position, size);
  return go;
}

engine::GameObject* Place(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                          engine::Vector2 offset, engine::Vector2 size) {
  return Span(name, parent, anchor, anchor, kCentre, offset, size);
}

engine::GameObject* Cover(const std::string& name, engine::GameObject* parent, float inset) {
  // The size delta counts from the parent's size: an inset of 20 in a parent 1000 wide gives 1000
  // - 40 = 960, which leaves 20 on each side.
  return Span(name, parent, {0, 0}, {1, 1}, kCentre, {0, 0}, {-2 * inset, -2 * inset});
}

void Stretch(engine::GameObject* object) {
  engine::RectTransform& t = object->transform();
  // The object keeps its own pivot. With a zero size delta the rect matches the parent's whatever
  // the pivot is.
  Frame(t, {0, 0}, {1, 1}, t.pivot(), {0, 0}, {0, 0});
}

engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Only a nested canvas overrides the sorting and is stretched here; a root canvas has no parent
  // rect to fill.
  canvas->overrideSorting = parent != nullptr;
  if (parent) Stretch(go);
  return go;
}

engine::Image* Picture(engine::GameObject* go, const std::string& sprite, engine::Color color, bool hit) {
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = hit;
  return image;
}

engine::Text* Write(engine::GameObject* go, const std::string& text, int size, engine::Color color, bool bold,
                    engine::TextAnchor align) {
  auto* t = go->AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->color = color;
  t->SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
  t->SetAlignment(align);
  // Lets a tap on a caption reach the picture under it, which is the raycast target of a button.
  t->raycastTarget = false;
  return t;
}

engine::Text* WriteKey(engine::GameObject* go, const std::string& key, int size, engine::Color color,
                       bool bold, engine::TextAnchor align) {
  // Starts empty with the style already set; LocalizedText then supplies the words for the key.
  engine::Text* text = Write(go, "", size, color, bold, align);
  go->AddComponent<LocalizedText>()->SetKey(key);
  return text;
}

engine::Text* Fit(engine::Text* text, int minSize) {
  text->SetResizeTextMinSize(minSize);
  // The present font size becomes the upper limit, so the size must be set before Fit is called.
  // Button writes its caption at 56 and fits it to 24, so the text ranges from 24 to 56.
  text->SetResizeTextMaxSize(text->fontSize());
  text->SetResizeTextForBestFit(true);
  return text;
}

engine::Button* Clickable(engine::GameObject* go, std::function<void()> onClick) {
  auto* button = go->GetComponent<engine::Button>();
  // Reusing the button lets a second call add its handler next to the earlier ones instead of
  // adding a second component.
  if (!button) button = go->AddComponent<engine::Button>();
  // An empty function is left out, because invoking one would throw std::bad_function_call.
  if (onClick) button->onClick.Add(button, std::move(onClick));
  return button;
}

engine::GameObject* PictureButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                  engine::Vector2 offset, engine::Vector2 size, const std::string& sprite,
                                  engine::Color color, std::function<void()> onClick) {
  engine::GameObject* go = Place(name, parent, anchor, offset, size);
  // The picture is made a raycast target so that it can take the tap for the button added next.
  Picture(go, sprite, color, true);
  Clickable(go, std::move(onClick));
  return go;
}

engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Color color,
                          bool blocks) {
  engine::GameObject* go = Cover(name, parent);
  Picture(go, "", color, blocks);
  return go;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& key, float y,
                    int size) {
  // The height follows the font size: size 56 gives a rect of 900 x 168.
  engine::GameObject* go = Place(name, parent, kCentre, {0, y}, {900, static_cast<float>(size) * 3});
  const bool bold = size >= 56;
  return key.empty() ? Write(go, "", size, engine::palette::pearl, bold)
                     : WriteKey(go, key, size, engine::palette::pearl, bold);
}

engine::GameObject* Button(const std::string& name, engine::GameObject* parent, const std::string& key,
                           float y, std::function<void()> onClick) {
  engine::GameObject* go = PictureButton(name, parent, kCentre, {0, y}, {520, 160}, "rounded:0.45",
                                         engine::palette::coral, std::move(onClick));
  engine::Text* caption = Label("Label", go, key, 0, 56);
  // Over the button but for a margin: long translations shrink instead of spilling over.
  Stretch(caption->gameObject());
  // Stretch has zeroed the size delta, so this must come after it. In a button of 520 x 160 it
  // leaves 460 x 130 for the caption, a margin of 30 at the sides and 15 above and below.
  caption->transform().SetSizeDelta({-60, -30});
  Fit(caption, 24);
  return go;
}

ScrollColumn VerticalScroll(engine::GameObject* list, float inset, float spacing, engine::RectOffset padding) {
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* viewport = Cover("Viewport", list, inset);
  viewport->AddComponent<engine::RectMask2D>();
  // Anchors and pivot lie on the viewport's top edge, so the content grows downwards as rows are
  // added. Its width spans the viewport; its height starts at 0.
  engine::GameObject* content = Span("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(spacing);
  column->SetPadding(padding);
  // Spare height is not shared out among the rows, while the width settings below stretch each row
  // across the column.
  column->SetChildForceExpandHeight(false);
  column->SetChildControlHeight(true);
  column->SetChildControlWidth(true);
  column->SetChildForceExpandWidth(true);
  // Gives the content the height its rows ask for. Without it the height would stay at the 0 set
  // above, and there would be nothing to scroll.
  content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetViewport(&viewport->transform());
  scroll->SetContent(&content->transform());
  return {scroll, content};
}

}  // namespace tg::ui_build
