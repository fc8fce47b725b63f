// What the hint panel and the hint buttons share: the refusal when the coins do not cover a hint, the
// hint's analytics event and the hint button price while the discount booster runs.
#pragma once

#include "core/analytics_names.h"

namespace tg {

class IWallet;

// The hub's wallet, or null before the hub exists.
IWallet* HintWallet();
// Not enough coins: the page sound and the no-coins window.
void ShowNoCoins();
// The hint's event with the level it was used on.
void LogHintEvent(AnalyticsEventName eventName, int levelId);
// A rocket or target price: half the full price (halves to the even neighbour) while the discount runs.
int HintButtonPrice(int fullPrice);

}  // namespace tg
