// The daily league bonus: once a day, while a tournament exists, the main menu opens the
// bonus window (CanvasWins leagueDailyBonusWindow, built by the UI) and restarts the 24-hour timer
// "LeagueDailyBonusTimer" as it opens. The window pays through `DailyLeagueBonus::Pay` (once per window:
// pass its own `paid` flag), which the UI's gift animation then only shows.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace tg {

namespace DailyLeagueBonus {
inline constexpr const char* kTimerId = "LeagueDailyBonusTimer";
inline constexpr double kPauseSeconds = 86400;

// The "coreTournament" game exists and the timer is missing or up.
bool IsDue();
// The bonus of the current tier: LeaguesSettings::GetDailyBonusCoins(tier id); logs "League id:{0}" and
// "Daily bonus coins:{0}".
int GetBonusCoins();
// Credits GetBonusCoins() to the wallet item "Coins" silently unless *paid, then sets *paid; the coins
// paid (0 when already paid or without a wallet).
int Pay(bool* paid);
}  // namespace DailyLeagueBonus

// The main menu's component: CheckDailyBonus() when the menu has set itself up.
class DailyLeagueBonusController final : public engine::Component {
 public:
  static constexpr const char* kTimerId = DailyLeagueBonus::kTimerId;

  // RunDailyBonus() when IsDue(); without a tournament logs "DailyLeagueBonus: Лига не активна,
  // пропускаем." and does nothing.
  void CheckDailyBonus();
  // Opens the window (through `openWindow`, else the window of CanvasWins leagueDailyBonusWindow) and
  // restarts the timer with 86400 s, whether the bonus is then taken or not.
  void RunDailyBonus();
  // Key Q runs RunDailyBonus() at once, in developer mode only.
  void Update() override;

  // Opens the bonus window; false when it could not be opened (the timer is then not restarted). Unset:
  // the window of CanvasWins leagueDailyBonusWindow through WinStorage.
  std::function<bool()> openWindow;
};

}  // namespace tg
