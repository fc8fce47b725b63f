#include "ui/options_tab_controller.h"

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/i_league_controller.h"
#include "core/player_profile.h"
#include "core/proxy.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {
// Whether any button of the tab is there to be pressed (the tab itself may be hidden).
bool OffersAnything(engine::GameObject* tab) {
  if (!tab) return false;
  for (engine::Button* button : tab->GetComponentsInChildren<engine::Button>(true))
    if (button->gameObject()->activeSelf()) return true;
  return false;
}
}  // namespace

void OptionsTabController::Select(bool settings) {
  if (settsTab) settsTab->SetActive(settings);
  if (userTab) userTab->SetActive(!settings);
  // The button of the tab on show is hidden; the other one leads to its tab, unless that tab would be
  // an empty page.
  if (settsButton) settsButton->SetActive(!settings);
  if (userButton) userButton->SetActive(settings && OffersAnything(userTab));
}

void OptionsTabController::SetSettsTab() {
  Select(true);
  PlayPages();
}
void OptionsTabController::SetUserTab() {
  Select(false);
  PlayPages();
}

void OptionsTabController::PlayPages() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::pages);
}

void OptionsTabUserButton::OnEnable() {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  ILeagueController* leagues = objects ? objects->LeagueController() : nullptr;
  const std::string sprite = leagues ? leagues->AvatarSprite(PlayerProfile::Get().avatarId) : "";
  if (icon && !sprite.empty()) icon->sprite = sprite;
}

void LanguagePanel::ShowLanguagePanel() {
  if (engine::GameObject* first = gameObject()->GetChild(0)) first->SetActive(true);
}

void LanguagePanel::ChooseLanguage(const std::string& language) {
  GameManager* hub = GameManager::Find();
  if (tg::Proxy* proxy = hub ? hub->Proxy() : nullptr) proxy->ApplyLanguage(language);
  OnClose.Invoke();
  if (engine::GameObject* first = gameObject()->GetChild(0)) first->SetActive(false);
}

}  // namespace tg
