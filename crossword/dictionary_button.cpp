/*
 * Deactivates its own object on waking if the settings disallow the dictionary, unless told to
 * ignore them; opening does nothing when the storage returns no window.
 */
#include "crossword/dictionary_button.h"

#include "core/service_settings.h"
#include "engine/scene/game_object.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

void DictionaryButton::Awake() {
  if (!ignoreHiddenSettings && !ServiceSettings::GetSettings().CanShowDictionary())
    gameObject()->SetActive(false);
}

void DictionaryButton::OpenDictionaryWindow() {
  if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::dictionaryWindow))
    WindowsManager::instance().CreateWindow(content).Show();
}

}  // namespace tg
