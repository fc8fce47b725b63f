/*
 * A press plays the shuffle sound and then has the wheel shuffle; either step is skipped when its
 * object is missing.
 */
#include "crossword/shuffle_button.h"

#include "crossword/input_letters.h"
#include "ui/sound_manager.h"

namespace tg {

void ShuffleButton::PressShuffleButton() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::shuffleWords);
  if (InputLetters* wheel = inputLetters.get()) wheel->Shuffle();
}

}  // namespace tg
