// The dictionary window (dictionaryWindow): the words found in this level with their definitions.
#pragma once

#include "engine/core/object.h"
#include "ui/win_instant.h"

namespace engine {
class Text;
}

namespace tg {

class DictionaryWin final : public Win_Instant {
 public:
  engine::Ref<engine::Text> text;

  // Fills the list from the crossword controller of the scene each time the window shows.
  void OnEnable() override;
};

// Registers the window's template "Windows/Wins/dictionaryWindow".
void RegisterDictionaryWin();

}  // namespace tg
