// The remote document "shopSettings" and the coin amounts of the three packs, which are
// fixed whatever the document holds.
#pragma once

#include <vector>

#include "core/date_settings.h"
#include "core/i_iap_controller.h"
#include "core/settings_document.h"

namespace tg {

struct ShopSettings {
  struct CoinPrices : DateSettings {
    int coinsLow = 80;
    int coinsMid = 420;
    int coinsTop = 1240;
    TG_RECORD_DERIVED(DateSettings, coinsLow, coinsMid, coinsTop)
  };
  int coinsLow = 80;
  int coinsMid = 420;
  int coinsTop = 1240;
  std::vector<CoinPrices> coinPrices = {CoinPrices{}};
  TG_RECORD(coinsLow, coinsMid, coinsTop, coinPrices)
  TG_SETTINGS_JSON()

  static ShopSettings GetSettings() { return ReadSettingsDocument<ShopSettings>(SettName::shopSettings); }
  // 320, 1490 and 4900 for the three packs; 0 for any other product.
  static int GetCoinsAmount(InappProductName product);
};

}  // namespace tg
