/*
 * Keeps named integer items on top of ActiveStorage and maps them to reward and currency kinds. A
 * spend is checked against the balance, counted in the statistics and in a running total under the
 * item's name plus "_SpendTotal", then passed to AddWalletItem as a negative amount.
 */
#include "core/wallet.h"

#include <algorithm>
#include <climits>

#include "core/stat_controller.h"

namespace tg {

int SaturatingAdd(int a, int b) {
  // The sum is taken in a wider type because int overflow is undefined: INT_MAX + 1 comes back as
  // INT_MAX.
  long long sum = static_cast<long long>(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

int AdditionNotBelowZero(int balance, int add) {
  if (add >= 0) return add;
  // A balance of 30 with add -50 gives max(-50, -30) = -30. A balance already at -5 counts as 0,
  // so nothing is taken.
  return std::max(add, -std::max(balance, 0));
}

Wallet::Wallet() {
  STORAGE = "Wallet";
  SetDefaults();
  Load();
}

void Wallet::TryToSpendWalletItem(std::string_view item, int spend, std::function<void(bool)> onResult,
                                  bool silent) {
  // A negative spend would credit the item.
  bool ok = spend >= 0 && GetWalletItem(item) >= spend;
  if (ok) {
    if (StatController* stats = StatController::Get()) {
      // Only these three currencies have a spend statistic; other items still reach the total
      // below.
      if (item == WalletItem::Coins)
        stats->SetStatItem(spend, StatItemType::SPEND_COINS, true);
      else if (item == WalletItem::TournamentCoins)
        stats->SetStatItem(spend, StatItemType::SPEND_LEAGUE_COINS, true);
      else if (item == WalletItem::DuelCoins)
        stats->SetStatItem(spend, StatItemType::SPEND_DUEL_COINS, true);
    }
    std::string totalKey = std::string(item) + "_SpendTotal";
    // The total is written with silent set, whatever the caller passed; the caller's choice
    // applies to the balance change that follows.
    SetValue<int>(totalKey, SaturatingAdd(GetValue<int>(totalKey), spend), true);
    AddWalletItem(item, -spend, silent);
  }
  // Runs after the balance is written, so on success the callback can read the new one; a refusal
  // is reported too.
  if (onResult) onResult(ok);
}

void Wallet::AddWalletItem(std::string_view item, int add, bool silent) {
  if (StatController* stats = StatController::Get()) stats->SetWalletItem(std::string(item), add);
  SetValue<int>(item, SaturatingAdd(GetWalletItem(item), add), silent);
}

int Wallet::GetCurrentSpendTotal(std::string_view item) const {
  return GetValue<int>(std::string(item) + "_SpendTotal");
}

void Wallet::SetWalletItem(std::string_view item, int amount, bool silent) {
  SetValue<int>(item, amount, silent);
}

GameEntityType Wallet::GetEntityTypeByWalletItem(std::string_view item) {
  static const std::pair<std::string_view, GameEntityType> kKinds[] = {
      {WalletItem::Coins, GameEntityType::coins},           {WalletItem::DuelCoins, GameEntityType::duelCoin},
      {WalletItem::TournamentCoins, GameEntityType::tournamentCoin},
      {WalletItem::CannonBombs, GameEntityType::pirateBombs}, {WalletItem::Rockets, GameEntityType::rocket},
      {WalletItem::Targets, GameEntityType::targetRocket},
  };
  for (const auto& [name, kind] : kKinds)
    if (name == item) return kind;
  return GameEntityType::none;
}

std::string Wallet::GetCurrencyWalletItem(GameCurrencyType type) {
  switch (type) {
    case GameCurrencyType::coins:
      return WalletItem::Coins;
    case GameCurrencyType::tournamentCoin:
      return WalletItem::TournamentCoins;
    case GameCurrencyType::duelCoin:
      return WalletItem::DuelCoins;
    default:
      // Covers the none currency as well; callers get the text "none", not an empty key.
      return "none";
  }
}

}  // namespace tg
