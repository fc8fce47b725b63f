/*
 * Passes changes of a single wallet item on to the interface. Both components subscribe when
 * enabled, ignore other keys and drop the subscription when disabled; IntWalletListener also
 * redraws its number.
 */
#include "core/wallet_listener.h"

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace tg {

void WalletListener::OnEnable() {
  GameManager* hub = GameManager::Find();
  IWallet* wallet = hub ? hub->Wallet() : nullptr;
  // Without a wallet at this moment nothing is subscribed, and the next try comes with the next
  // enable.
  if (!wallet) return;
  subscription_ = wallet->onItemUpdated().Subscribe(this, [this](const std::string& key) {
    if (key == walletItem && onWalletUpdate) onWalletUpdate();
  });
}

void IntWalletListener::OnEnable() {
  GameManager* hub = GameManager::Find();
  IWallet* wallet = hub ? hub->Wallet() : nullptr;
  if (!wallet) return;
  subscription_ = wallet->onItemUpdated().Subscribe(this, [this](const std::string& key) {
    if (key != walletItem) return;
    // The text is redrawn first, so onUpdate handlers find the new number on it.
    Show();
    onUpdate();
  });
  // Changes made while disabled were not heard, so the current balance is drawn now.
  Show();
}

void IntWalletListener::Show() {
  GameManager* hub = GameManager::Find();
  IWallet* wallet = hub ? hub->Wallet() : nullptr;
  if (wallet && text) text->SetText(std::to_string(wallet->GetWalletItem(walletItem)));
}

void IntWalletListener::ShowInfo() {
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  if (!tools || !tools->ShowEntityInfoWindow(Wallet::GetEntityTypeByWalletItem(walletItem)))
    engine::Log::Warning("Окно сведений о " + walletItem + " не открылось");
}

}  // namespace tg
