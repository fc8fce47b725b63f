#include "crossword/settings_panel.h"

#include "core/game_manager.h"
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

}  // namespace tg
