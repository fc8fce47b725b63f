/*
 * Holds the state of one designer cell and shows it through its label, frame and arrow.
 * Highlighting spreads from a word's first cell to the others, while the arrow is turned on for a
 * single cell. Changing the direction only stores it; TurnDir has to follow for the arrow to show
 * it.
 */
#include "crossword/design_grid_object.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tg {

Direction Across(Direction dir) {
  return dir == Direction::horizontal ? Direction::vertical : Direction::horizontal;
}

void DesignGridObject::TurnDir(bool turn) {
  engine::GameObject* arrow = dirRoot.get();
  if (!arrow) return;
  arrow->SetActive(turn);
  // Unrotated, the arrow points right; -90 degrees turns it down, the way grid y grows.
  if (turn) arrow->transform().SetLocalRotationZ(direction == Direction::horizontal ? 0.f : -90.f);
}

void DesignGridObject::SetSelected(bool turn) {
  const engine::Color c = turn ? selectedColor : normalColor;
  if (engine::Text* label = letterText.get()) label->color = c;
  if (engine::Image* image = frame.get()) image->color = {c.r, c.g, c.b, 0.4f};
}

void DesignGridObject::SetWordSelected(bool turn) {
  SetSelected(turn);
  for (const auto& ref : myLetters)
    if (DesignGridObject* cell = ref.get()) cell->SetSelected(turn);
  // As the last sibling, the word is drawn over those crossing it, so its own highlighted letter
  // shows at a shared position.
  gameObject()->SetAsLastSibling();
}

void DesignGridObject::SetLetter(const std::string& l) {
  letter = l;
  if (engine::Text* label = letterText.get()) label->SetText(l);
}

void DesignGridObject::SetWord(const std::string& text) {
  // Keeps the direction of this moment; later turns of the cell do not change the word.
  word = Word(text, gridPos.x, gridPos.y, direction);
}

void DesignGridObject::SetRootObject(DesignGridObject* rootObject) {
  myRootObject = rootObject;
  if (rootObject) direction = Across(rootObject->direction);
}

void DesignGridObject::AddLetter(DesignGridObject* letterObject) {
  myLetters.emplace_back(letterObject);
}

void DesignGridObject::Setup(Coords pos) {
  gridPos = pos;
  SetLetter("");
}

void DesignGridObject::SetDirection(Direction dir) {
  direction = dir;
}

void DesignGridObject::SwitchDirection() {
  direction = Across(direction);
  engine::Log::Info(direction == Direction::horizontal ? "horizontal" : "vertical");
}

}  // namespace tg
