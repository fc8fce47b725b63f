// The player's named integer items and flags, stored under "Wallet". Balances never go below zero and
// additions saturate at the int range.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/active_storage.h"
#include "core/game_entity_type.h"

namespace tg {

// The currency of a price (league shop, duels).
enum class GameCurrencyType { none, coins, tournamentCoin, duelCoin };

namespace WalletItem {
inline constexpr const char* Coins = "Coins";
inline constexpr const char* TournamentCoins = "TournamentCoins";
inline constexpr const char* DuelCoins = "DuelCoins";
inline constexpr const char* Rockets = "Rockets";
inline constexpr const char* Targets = "Targets";
inline constexpr const char* CannonBombs = "CannonBombs";
inline constexpr const char* RewardedCounter = "RewardedCounter";
inline constexpr const char* InterstitialCounter = "InterstitialCounter";
inline constexpr const char* FoundWordsRecord = "FoundWordsRecord";
inline constexpr const char* NoAdsOffer = "NoAdsOffer";
inline constexpr const char* NoAdsOfferSeahorse = "NoAdsOfferSeahorse";
inline constexpr const char* UserMadePurchase = "UserMadePurchase";
inline constexpr const char* MaxLevelRus = "MaxLevelRus";
inline constexpr const char* MaxLevelEng = "MaxLevelEng";
inline constexpr const char* UserChoseRate = "UserChoseRate";
inline constexpr const char* ReviewStars = "ReviewStars";
inline constexpr const char* UserAge = "UserAge";
inline constexpr const char* DisableInterstitial = "DisableInterstitial";
}  // namespace WalletItem

class IWallet : public virtual IActiveStorage {
 public:
  // Spends when the balance covers `spend`; a negative spend is refused. onResult gets the outcome.
  virtual void TryToSpendWalletItem(std::string_view item, int spend, std::function<void(bool)> onResult = {},
                                    bool silent = false) = 0;
  virtual void AddWalletItem(std::string_view item, int add, bool silent = false) = 0;
  virtual int GetWalletItem(std::string_view item) const = 0;
  virtual int GetCurrentSpendTotal(std::string_view item) const = 0;
  virtual void SetWalletItem(std::string_view item, int amount, bool silent = false) = 0;
};

class Wallet final : public ActiveStorage, public IWallet {
 public:
  // Earned and spent currencies are counted by the context's StatController when there is one.
  Wallet();

  void TryToSpendWalletItem(std::string_view item, int spend, std::function<void(bool)> onResult = {},
                            bool silent = false) override;
  void AddWalletItem(std::string_view item, int add, bool silent = false) override;
  int GetWalletItem(std::string_view item) const override { return GetValue<int>(item); }
  int GetCurrentSpendTotal(std::string_view item) const override;
  void SetWalletItem(std::string_view item, int amount, bool silent = false) override;

  static std::string GetCurrencyWalletItem(GameCurrencyType type);
  // The reward kind a wallet item counts; none for any other item.
  static GameEntityType GetEntityTypeByWalletItem(std::string_view item);
};

// a + b clamped to the int range.
int SaturatingAdd(int a, int b);
// The part of `add` that a balance can take without going below zero: a correction larger than the
// balance takes it to 0, and never lower than it already is.
int AdditionNotBelowZero(int balance, int add);

}  // namespace tg
