// A board cell's letter, and the "crossLetter" pool template: a rounded tile that shows its letter only
// once it is open.
#pragma once

#include <string>

#include "crossword/level_record.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tg {

class Letter final : public engine::Component {
 public:
  using LetterState = tg::LetterState;

  std::string letter;  // one character (UTF-8)
  Coords coords;
  LetterState state = LetterState::close;
  // Set by the template builder: the tile and its text child.
  engine::Ref<engine::Image> tile;
  engine::Ref<engine::Text> text;

  void SetLetter(std::string letter, LetterState state, Coords coords);
  void UpdateState(LetterState state);
  LetterData GetLetterData() const { return LetterData(letter, coords, state); }

  // Stretches over the parent cell, unscaled.
  void FitToCell();
  void OnEnable() override { FitToCell(); }
};

inline constexpr const char* kCrossLetterPoolId = "crossLetter";
inline constexpr const char* kCrossLetterTemplatePath = "Crossword/crossLetter";

// A bold, centred, best-fit letter label child named "Text", inset by `inset` of the parent's size on
// every side: the look of a letter on the board and on the wheel.
engine::Text* AddLetterText(engine::GameObject& parent, float inset, int maxSize);

// Fills `root` as a closed, empty letter tile with a PoolObject of id "crossLetter".
void BuildCrossLetter(engine::GameObject& root);
// Registers the template under kCrossLetterTemplatePath and gives the pool of the run a "crossLetter"
// prefab that instantiates it; calling it again changes nothing.
void RegisterCrossLetter();

}  // namespace tg
