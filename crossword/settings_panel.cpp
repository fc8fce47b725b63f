#include "crossword/settings_panel.h"

#include "core/game_manager.h"
#include "core/i_loader.h"
#include "core/scene_names.h"
#include "core/wallet.h"
#include "engine/scene/game_object.h"

namespace tg {

void SettingsPanel::OpenSettings() {
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(true);
}

void SettingsPanel::AddCoins() {
  GameManager* hub = GameManager::Find();
  if (IWallet* wallet = hub ? hub->Wallet() : nullptr) wallet->AddWalletItem(WalletItem::Coins, kAddedCoins);
}

void SettingsPanel::OpenMap() {
  GameManager* hub = GameManager::Find();
  if (ILoader* loader = hub ? hub->Loader() : nullptr) loader->LoadScene(kMapScene, RoomType::map);
}

}  // namespace tg
