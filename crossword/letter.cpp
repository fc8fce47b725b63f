/*
 * Shows a board cell's character on a tile and builds the pooled object for it. The character and
 * coordinates are stored in either state, but the label gets the character only when open, so
 * UpdateState alone can reveal it later. The label builder also serves the wheel's letters.
 */
#include "crossword/letter.h"

#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/pool.h"

namespace tg {

namespace {
// Closed cells read as empty slots on the sea background; open ones as bright tiles with dark letters.
constexpr engine::Color kClosedTile{0.96f, 0.97f, 0.97f, 0.38f};
constexpr engine::Color kOpenTile = engine::palette::sandLight;
}  // namespace

void Letter::SetLetter(std::string newLetter, LetterState newState, Coords newCoords) {
  letter = std::move(newLetter);
  coords = newCoords;
  UpdateState(newState);
}

void Letter::UpdateState(LetterState newState) {
  state = newState;
  const bool open = state == LetterState::open;
  if (engine::Text* t = text.get()) t->SetText(open ? letter : std::string());
  if (engine::Image* image = tile.get()) image->color = open ? kOpenTile : kClosedTile;
}

void Letter::FitToCell() {
  // Anchors on the parent's corners with zero offsets make the tile follow the cell's size,
  // whatever size it had before.
  engine::RectTransform& t = transform();
  t.SetAnchors({0, 0}, {1, 1});
  t.SetPivot({0.5f, 0.5f});
  t.SetOffsetMin({0, 0});
  t.SetOffsetMax({0, 0});
  t.SetLocalScale({1, 1, 1});
}

engine::Text* AddLetterText(engine::GameObject& parent, float inset, int maxSize) {
  engine::GameObject* label = engine::GameObject::Create("Text", &parent);
  engine::RectTransform& lt = label->transform();
  // Anchors are shares of the parent, so an inset of 0.08 gives the label the span from 0.08 to
  // 0.92 at every parent size.
  lt.SetAnchors({inset, inset}, {1 - inset, 1 - inset});
  lt.SetOffsetMin({0, 0});
  lt.SetOffsetMax({0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetSupportRichText(false);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(8);
  text->SetResizeTextMaxSize(maxSize);
  text->SetFontSize(maxSize);
  text->color = engine::palette::ink;
  text->raycastTarget = false;
  return text;
}

void BuildCrossLetter(engine::GameObject& root) {
  root.AddComponent<PoolObject>()->id = kCrossLetterPoolId;
  auto* image = root.AddComponent<engine::Image>();
  image->sprite = "rounded:0.2";
  // The chosen-cell hint finds the touched cell by raycast.
  image->raycastTarget = true;

  engine::Text* text = AddLetterText(root, 0.08f, 120);

  auto* letter = root.AddComponent<Letter>();
  letter->tile = image;
  letter->text = text;
  // Comes last because it paints through tile and text; with those still unset it would change
  // only the state.
  letter->UpdateState(LetterState::close);
}

void RegisterCrossLetter() {
  RegisterPoolTemplate(kCrossLetterPoolId, kCrossLetterTemplatePath, &BuildCrossLetter);
}

}  // namespace tg
