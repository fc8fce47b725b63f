/*
 * Decides whether the daily bonus is due, opens its window and credits the coins. The menu
 * component tests the tournament and the timer, then opens the window and restarts the timer; Pay
 * is a separate call that touches the wallet and the caller's flag but not the timer. Controller,
 * timers and wallet are looked up on each call, and each may be absent.
 */
#include "leagues/daily_league_bonus.h"

#include "core/canvas_wins.h"
#include "core/develop_mode.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "leagues/league_controller.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace DailyLeagueBonus {

bool IsDue() {
  LeagueController* leagues = LeagueController::Find();
  if (!leagues || !leagues->GetCoreTournament()) return false;
  ITimerManager* timers = LeagueEnv::Current().Timers();
  Timer* timer = timers ? timers->GetTimerOrNull(kTimerId) : nullptr;
  // A missing timer counts as due, which covers the time before the first bonus and also a run
  // without a timer manager.
  return !timer || timer->IsTimeUp();
}

int GetBonusCoins() {
  LeagueController* leagues = LeagueController::Find();
  const int id = leagues ? leagues->GetCurrentLeagueSettings().id : 1;
  const int coins = LeaguesSettings::GetSettings().GetDailyBonusCoins(id);
  engine::Log::Info(engine::Format("League id:{0}", id));
  engine::Log::Info(engine::Format("Daily bonus coins:{0}", coins));
  return coins;
}

int Pay(bool* paid) {
  // A null flag gives no guard: such a caller is paid on every call.
  if (paid && *paid) return 0;
  IWallet* wallet = LeagueEnv::Current().Wallet();
  if (!wallet) {
    engine::Log::Error("DailyLeagueBonus: нет кошелька, бонус не начислен.");
    return 0;
  }
  const int coins = GetBonusCoins();
  wallet->AddWalletItem(WalletItem::Coins, coins, true);
  // Set only after the credit, so a call that found no wallet can be repeated with the same flag.
  if (paid) *paid = true;
  return coins;
}

}  // namespace DailyLeagueBonus

void DailyLeagueBonusController::CheckDailyBonus() {
  LeagueController* leagues = LeagueController::Find();
  if (!leagues || !leagues->GetCoreTournament()) {
    engine::Log::Info("DailyLeagueBonus: Лига не активна, пропускаем.");
    return;
  }
  if (DailyLeagueBonus::IsDue()) RunDailyBonus();
}

// Doesn't ask IsDue(), so key Q can open the window while the timer still runs and start the pause
// afresh. When openWindow is set, its result is final: false doesn't fall back to the WinStorage
// window.
void DailyLeagueBonusController::RunDailyBonus() {
  bool opened = false;
  if (openWindow) {
    opened = openWindow();
  } else if (WinStorage::HasWindow(CanvasWins::leagueDailyBonusWindow)) {
    if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leagueDailyBonusWindow)) {
      WindowsManager::instance().CreateWindow(content).Show();
      opened = true;
    }
  }
  // The pause starts only with a window the player saw, so a build without it loses no bonus.
  if (!opened) {
    engine::Log::Warning("DailyLeagueBonus: окна бонуса нет, таймер не запускаем.");
    return;
  }
  if (ITimerManager* timers = LeagueEnv::Current().Timers())
    timers->CreateTimerOrUpdateExists(DailyLeagueBonus::kTimerId, DailyLeagueBonus::kPauseSeconds);
}

void DailyLeagueBonusController::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Q) && DevelopMode::IsDevelopMode()) RunDailyBonus();
}

}  // namespace tg
