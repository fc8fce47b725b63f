/*
 * Holds the building blocks from which window templates are put together: the card, wrapped text,
 * close buttons and input fields. BuildWindowCard comes first, as the other pieces are placed on
 * the card it returns. BuildDeveloperWindow joins the card with a Win_Basic motor, and the close
 * buttons lead to a motor's CloseButton unless given another action.
 */
#include "ui/window_card.h"

#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/win_basic.h"
#include "ui/window_motor.h"

namespace tg {

engine::GameObject* BuildWindowCard(engine::GameObject* window, engine::Vector2 size) {
  ui_build::Stretch(window);
  engine::GameObject* card = ui_build::Place("Card", window, {0.5f, 0.5f}, {0, 0}, size);
  // The card's picture is built with the same true flag as the input boxes below.
  ui_build::Picture(card, "rounded:0.1", engine::palette::navy, true);
  return card;
}

engine::Text* WrappedText(engine::GameObject* card, const std::string& name, float y, int fontSize,
                          engine::Vector2 size) {
  engine::Text* text = ui_build::Label(name, card, "", y, fontSize);
  // Replaces the size the label was made with, so that lines wrap at the width asked for here.
  text->transform().SetSizeDelta(size);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  return text;
}

void CloseButtonOf(WindowMotor* motor, engine::GameObject* card, const std::string& name,
                   const std::string& key, float y) {
  // The click goes through the motor, the same route the corner cross takes by default.
  ui_build::Button(name, card, key, y, ui_build::Call(motor, &WindowMotor::CloseButton));
}

void CornerCloseButton(WindowMotor* motor, engine::GameObject* card, const std::string& name,
                       std::function<void()> onClick) {
  namespace pal = engine::palette;
  // The motor is used only for this default; with an onClick of its own, the button never touches
  // it.
  if (!onClick) onClick = ui_build::Call(motor, &WindowMotor::CloseButton);
  // Anchored to the card's top-right corner and set 70 units in from both edges, so it follows the
  // corner whatever the card's size.
  engine::GameObject* close = ui_build::PictureButton(name, card, {1, 1}, {-70, -70}, {100, 100}, "orb",
                                                      pal::coral, std::move(onClick));
  ui_build::Write(ui_build::Cover("Label", close, 16), "\u2715", 48, pal::pearl);
}

engine::GameObject* BuildDeveloperWindow(engine::GameObject& root, const std::string& title,
                                         Win_Basic** window) {
  // The card reaches 750 units above its centre, so the title at 640 stands 110 below the top
  // edge.
  engine::GameObject* card = BuildWindowCard(&root, {960, 1500});
  auto* motor = root.AddComponent<Win_Basic>();
  // Only the card takes part in the scale pop; the stretched window around it keeps its size.
  motor->scaledRoot = card;
  motor->destroyAfterClose = true;
  // Developer texts, in the one language of the developers' logs.
  if (!title.empty()) ui_build::Label("Title", card, "", 640, 52)->SetText(title);
  // The motor is handed out for callers that want to set it up further; null means they do not
  // need it.
  if (window) *window = motor;
  return card;
}

engine::InputField* BuildCardField(engine::GameObject* card, const std::string& name, float y,
                                   engine::Vector2 size, const std::string& placeholder) {
  using namespace ui_build;
  namespace pal = engine::palette;
  engine::GameObject* box = Place(name, card, {0.5f, 0.5f}, {0, y}, size);
  Picture(box, "rounded:0.3", pal::pearl, true);
  auto* field = box->AddComponent<engine::InputField>();
  field->characterLimit = 64;
  field->placeholder = placeholder;
  // The typed text lives on a child of the box, and the field must be pointed at it to have
  // somewhere to write.
  field->textComponent =
      Fit(Write(Cover("Text", box, 24), "", 44, pal::ink, false, engine::TextAnchor::MiddleLeft), 20);
  return field;
}

engine::InputField* BuildNameField(engine::GameObject* parent, float y) {
  using namespace ui_build;
  namespace pal = engine::palette;
  // Unlike BuildCardField, the size is fixed and no placeholder is set.
  engine::GameObject* box = Place("InputField", parent, {0.5f, 0.5f}, {0, y}, {740, 120});
  Picture(box, "rounded:0.3", pal::pearl, true);
  auto* field = box->AddComponent<engine::InputField>();
  // The backend keeps 24 letters of a name.
  field->characterLimit = 24;
  engine::Text* typed =
      Write(Cover("Text", box, 24), "", 48, pal::ink, false, engine::TextAnchor::MiddleLeft);
  // What the player types is shown as typed, never as markup.
  typed->SetSupportRichText(false);
  field->textComponent = Fit(typed, 24);
  return field;
}

}  // namespace tg
