/*
 * Reads and flips one boolean option and keeps the on/off picture in step with it.
 */
#include "ui/listen_to_lobby_settings_button.h"

#include "core/game_manager.h"
#include "core/options.h"
#include "ui/on_off_button.h"
#include "ui/sound_manager.h"

namespace tg {

IOptions* ListenToLobbySettingsButton::Options() const {
  if (options) return options;
  // Without a hub the result is null, and both callers then leave everything as it is.
  GameManager* hub = GameManager::Find();
  return hub ? hub->Options() : nullptr;
}

void ListenToLobbySettingsButton::UpdateIcons() {
  IOptions* o = Options();
  if (onOffButton && o) onOffButton->Turn(o->GetValue<bool>(OptionName::ListenToLobby));
}

void ListenToLobbySettingsButton::Switch() {
  IOptions* o = Options();
  if (!o) return;
  o->SetValue(OptionName::ListenToLobby, !o->GetValue<bool>(OptionName::ListenToLobby));
  // The icon is read back from the stored option.
  UpdateIcons();
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
}

}  // namespace tg
