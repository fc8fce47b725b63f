// What the hint panel and the hint buttons share: the refusal when the coins do not cover a hint, the
// hint's analytics event and the hint button price while the discount booster runs.
#pragma once

#include <functional>

#include "core/analytics_names.h"

namespace tg {

class IWallet;

// What a hint press took: one of its wallet item, or coins.
struct HintPaid {
  const char* item = nullptr;  // a WalletItem name; null: nothing was taken
  int amount = 0;
  bool usedItem() const;
};

// The hub's wallet, or null before the hub exists.
IWallet* HintWallet();
// Not enough coins: the page sound and the no-coins window.
void ShowNoCoins();
// The hint's event with the level it was used on.
void LogHintEvent(AnalyticsEventName eventName, int levelId);
// A hint button's payment: one of its wallet item while there is any, else the coin price. Refused, it
// shows the no-coins path; paid, onPaid learns what was taken.
void PayForHint(const char* item, int coinPrice, std::function<void(HintPaid paid)> onPaid);
// Gives back what a press took, when the hint could not do its work.
void RefundHint(const HintPaid& paid);
// A rocket or target price: half the full price (halves to the even neighbour) while the discount runs.
int HintButtonPrice(int fullPrice);

}  // namespace tg
