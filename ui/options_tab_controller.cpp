#include "ui/options_tab_controller.h"

#include "core/game_manager.h"
#include "core/proxy.h"
#include "engine/scene/game_object.h"

namespace tg {

void OptionsTabController::Select(bool settings) {
  if (settsTab) settsTab->SetActive(settings);
  if (userTab) userTab->SetActive(!settings);
  // The button of the tab on show is hidden; the other one leads to its tab.
  if (settsButton) settsButton->SetActive(!settings);
  if (userButton) userButton->SetActive(settings);
}

void OptionsTabController::SetSettsTab() {
  Select(true);
}
void OptionsTabController::SetUserTab() {
  Select(false);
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
