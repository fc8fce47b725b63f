/*
 * Settles the cost of a hint press through the hub's wallet, which is looked up anew on each call;
 * without one, paying and refunding do nothing. PayForHint picks the item or the coins and hands
 * its callback a HintPaid record, from which RefundHint can return exactly what was taken.
 */
#include "crossword/hint_payment.h"

#include <string_view>

#include "core/analytics_controller.h"
#include "core/analytics_data.h"
#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/wallet.h"
#include "engine/core/math.h"
#include "meta/boosters.h"
#include "ui/sound_manager.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

IWallet* HintWallet() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Wallet() : nullptr;
}

void ShowNoCoins() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::pages);
  if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::noCoinsWindow))
    WindowsManager::instance().CreateWindow(content).Show();
}

void LogHintEvent(AnalyticsEventName eventName, int levelId) {
  LogGameEvent(eventName, AnalyticsData{{"level", levelId}});
}

// Compares the text through string_view, since comparing two char pointers would only compare
// addresses.
bool HintPaid::usedItem() const {
  return item && std::string_view(item) != WalletItem::Coins;
}

void PayForHint(const char* item, int coinPrice, std::function<void(HintPaid paid)> onPaid) {
  IWallet* wallet = HintWallet();
  if (!wallet) return;
  // Any held item wins over coins: with 2 held the press takes one item, with 0 held and a price
  // of 100 it takes 100 coins.
  const HintPaid paid =
      wallet->GetWalletItem(item) > 0 ? HintPaid{item, 1} : HintPaid{WalletItem::Coins, coinPrice};
  wallet->TryToSpendWalletItem(paid.item, paid.amount, [paid, onPaid = std::move(onPaid)](bool spent) {
    if (!spent) {
      ShowNoCoins();
    } else if (onPaid) {
      onPaid(paid);
    }
  });
}

void RefundHint(const HintPaid& paid) {
  IWallet* wallet = HintWallet();
  if (wallet && paid.item && paid.amount > 0) wallet->AddWalletItem(paid.item, paid.amount);
}

int HintButtonPrice(int fullPrice) {
  if (!Boosters::IsBoosterActive(Boosters::BoosterType::discount)) return fullPrice;
  // A full price of 25 gives 12.5 and rounds to 12, while 35 gives 17.5 and rounds to 18.
  return engine::mathf::RoundToInt(fullPrice * 0.5);
}

}  // namespace tg
