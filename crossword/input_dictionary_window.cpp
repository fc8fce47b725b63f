/*
 * Collects each word the controller reports once, in order of arrival, and turns the list into
 * text only when the panel is opened; a word accepted while it is open appears at the next
 * opening.
 */
#include "crossword/input_dictionary_window.h"

#include <algorithm>

#include "crossword/dictionary_text.h"
#include "crossword/i_game_controller.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace tg {

void InputDictionaryWindow::OnEnable() {
  // A stored controller means the subscription is already made; otherwise each enable tries again.
  if (gameController) return;
  engine::GameObject* source = gameControllerObject.get();
  gameController = source ? source->GetComponent<IGameController>() : nullptr;
  if (!gameController) return;
  onNewWord_ = gameController->OnNewWord().Subscribe(this, [this](const std::string& word) {
    if (std::find(foundWords.begin(), foundWords.end(), word) == foundWords.end()) foundWords.push_back(word);
  });
}

void InputDictionaryWindow::OpenDictionary() {
  if (engine::Text* label = text.get()) label->SetText(FillDictionary(foundWords));
  if (engine::GameObject* panel = dictWindow.get()) panel->SetActive(true);
}

}  // namespace tg
