/*
 * Opens and closes the dictionary panel, filling its label on opening and emptying it on closing.
 */
#include "crossword/dictionary_window.h"

#include "crossword/cross_controller.h"
#include "crossword/dictionary_text.h"
#include "crossword/find_in_scene.h"
#include "crossword/i_overview_game.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {
constexpr const char* kOverviewShown = "OverviewHintDict";
}

void DictionaryWindow::OpenDictionary() {
  if (engine::PlayerPrefs::GetInt(kOverviewShown) == 0) {
    if (IOverviewGame* overview = FindInActiveScene<IOverviewGame>())
      overview->ShowHint(IOverviewGame::HintType::dict, true, 2);
    // Set even when the scene has no overlay to show, so later openings do not try again.
    engine::PlayerPrefs::SetInt(kOverviewShown, 1);
  }
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::pages);
  if (engine::Text* label = text.get()) {
    // Looked up on this component's own object, not across the scene; without one the panel still
    // opens, with no text.
    const CrossController* controller = GetComponent<CrossController>();
    label->SetText(controller ? FillDictionary(CrossFoundWords(*controller)) : std::string());
  }
  // Activated after the label is filled, so the panel appears with the current words.
  if (engine::GameObject* panel = window.get()) panel->SetActive(true);
}

void DictionaryWindow::CloseDictionary() {
  if (engine::Text* label = text.get()) label->SetText("");
  if (engine::GameObject* panel = window.get()) panel->SetActive(false);
}

}  // namespace tg
