// One cell of the crossword designer's grid. A word is its first cell (the root) with one child cell per
// further letter, so destroying the root destroys the word; crossing words each have their own cell at
// the shared position.
#pragma once

#include <string>
#include <vector>

#include "crossword/level_record.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tg {

class DesignGridObject final : public engine::Component {
 public:
  Coords gridPos;
  // The direction a word typed from this cell takes.
  Direction direction = Direction::horizontal;
  std::string letter;
  engine::Ref<engine::Text> letterText;
  engine::Ref<engine::Image> frame;
  engine::Ref<engine::GameObject> dirRoot;
  engine::Ref<DesignGridObject> myRootObject;            // none for a free cell
  std::vector<engine::Ref<DesignGridObject>> myLetters;  // on a word's first cell: its other cells
  Word word;                                             // on a word's first cell
  engine::Color selectedColor;
  engine::Color normalColor;

  bool IsEmpty() const { return letter.empty(); }
  bool IsWordRoot() const { return myRootObject.get() == this; }
  void TurnDir(bool turn);
  void SetSelected(bool turn);
  void SetWordSelected(bool turn);
  void SetLetter(const std::string& l);
  void SetWord(const std::string& text);
  // The cell joins the root's word and points across it.
  void SetRootObject(DesignGridObject* rootObject);
  void AddLetter(DesignGridObject* letterObject);
  void Setup(Coords pos);
  void SetDirection(Direction dir);
  void SwitchDirection();
};

// The opposite direction.
Direction Across(Direction dir);

}  // namespace tg
