/*
 * Follows the input mode announced by PlayerInput: the board-cell choice hides one set of scene
 * objects and shows another, and word input reverses it.
 */
#include "crossword/open_specific_letter.h"

#include "crossword/player_input.h"
#include "engine/scene/game_object.h"

namespace tg {

void OpenSpecificLetter::Awake() {
  PlayerInput* input = playerInput.get();
  if (!input) return;
  modeChanged_ = input->onInputModeChanged.Subscribe(this, [this](PlayerInput::InputMode mode) {
    if (mode == PlayerInput::InputMode::chooseLetterOnField) {
      Swap(true);
    } else if (mode == PlayerInput::InputMode::wordInput && active) {
      Swap(false);
    }
  });
}

void OpenSpecificLetter::Swap(bool choosing) {
  for (const auto& ref : objToHide)
    if (engine::GameObject* go = ref.get()) go->SetActive(!choosing);
  for (const auto& ref : objToShow)
    if (engine::GameObject* go = ref.get()) go->SetActive(choosing);
  active = choosing;
}

}  // namespace tg
