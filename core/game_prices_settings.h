// Hint prices, coins per secret word and the first-run grants.
#pragma once

#include <vector>

#include "core/date_settings.h"
#include "core/settings_document.h"

namespace tg {

// The prices in force start from the CoinPrices defaults, so changing a default there changes the
// game, while the four top-level prices and the coinPrices list do not reach GetActualCoinPrices.
struct GamePricesSettings {
  struct CoinPrices : DateSettings {
    int coinsForOpenRandomLetter = 3;
    int coinsForOpenAnyLetter = 5;
    int coinsForOpenSpecificLetter = 7;
    int coinsForCannonBomb = 30;
    int coinsForGoldWord = 1;
    int startRocketAmount = 2;
    int startCoinsAmount = 0;
    int startTargetAmount = 2;
    int startCannonBombAmount = 3;
    TG_RECORD_DERIVED(DateSettings, coinsForOpenRandomLetter, coinsForOpenAnyLetter,
                      coinsForOpenSpecificLetter, coinsForCannonBomb, coinsForGoldWord, startRocketAmount,
                      startCoinsAmount, startTargetAmount, startCannonBombAmount)
  };

  int coinsForOpenRandomLetter = 3;
  int coinsForOpenAnyLetter = 5;
  int coinsForOpenSpecificLetter = 7;
  int coinsForGoldWord = 1;
  // Holds one entry of defaults until a document is read.
  std::vector<CoinPrices> coinPrices = {CoinPrices{}};
  TG_RECORD(coinsForOpenRandomLetter, coinsForOpenAnyLetter, coinsForOpenSpecificLetter, coinsForGoldWord,
            coinPrices)
  TG_SETTINGS_JSON()

  static GamePricesSettings GetSettings() {
    return ReadSettingsDocument<GamePricesSettings>(SettName::gamePricesSettings);
  }
  // The prices in force: the special prices, whatever the document says.
  CoinPrices GetActualCoinPrices() const { return GetSpecialCoinPrice(); }
  // Replaces two defaults and keeps the rest: a random letter costs 60 instead of 3 and a specific
  // one 80 instead of 7, while any letter stays at 5, a cannon bomb at 30 and the starting coins
  // at 0.
  CoinPrices GetSpecialCoinPrice() const {
    CoinPrices prices;
    prices.coinsForOpenRandomLetter = 60;
    prices.coinsForOpenSpecificLetter = 80;
    return prices;
  }
};

}  // namespace tg
