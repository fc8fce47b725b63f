/*
 * Decides whether the player may be asked to rate the game, opens the dialog, and turns the answer
 * into the next wait. Services are reached through the functions in host_, so a missing one falls
 * back to a default instead of stopping the check. ShowRateWindow does not check the rules again,
 * so the caller asks CanWeShowRate first. Rate and Later then start the timer that CanWeShowRate
 * looks at on the next attempt.
 */
#include "accounts/rate_window.h"

#include "accounts/rate_win_for_editor.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"

namespace tg {

RateWindow::Host RateWindow::HubHost() {
  // The hub is looked up inside the functions, at call time, so a Host built before the hub exists
  // still works later. anyBoosterActive stays empty here, and CanWeShowRate skips that rule until
  // it is set.
  Host h;
  h.currentLevelId = [] {
    GameManager* hub = GameManager::Find();
    tg::GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
    return tools ? tools->GetCurrentLevelId() : 0;
  };
  h.wallet = []() -> IWallet* {
    GameManager* hub = GameManager::Find();
    return hub ? hub->Wallet() : nullptr;
  };
  h.timers = []() -> ITimerManager* {
    GameManager* hub = GameManager::Find();
    return hub ? hub->TimerManager() : nullptr;
  };
  h.settings = [] { return ReviewSettings::GetSettings(); };
  h.showDialog = [](RatePlace place) { RateWinForEditor::instance().Show(place); };
  return h;
}

RateWindow& RateWindow::Current() {
  return engine::PerContext<RateWindow>();
}

bool RateWindow::CanWeShowRate(bool foundWordsRecord, int foundWordsCount) {
  auto refuse = [](const std::string& line) {
    engine::Log::Info(line);
    return false;
  };
  ReviewSettings settings = host_.settings ? host_.settings() : ReviewSettings{};
  if (host_.anyBoosterActive && host_.anyBoosterActive())
    return refuse("Ревью: не показываем при активном бустере");
  if (!settings.showReview) return refuse("Ревью: отключено в настройках");
  if (settings.showAfterRecord && !foundWordsRecord) return refuse("Ревью: нет рекорда, не показываем");
  if (foundWordsCount < settings.minFoundWords)
    return refuse(engine::Format("Ревью: не найдено [{0}] минимальное кол-во слов {1}, не показываем",
                                 foundWordsCount, settings.minFoundWords));
  int level = host_.currentLevelId ? host_.currentLevelId() : 0;
  if (level < settings.showReviewAfterLevel)
    return refuse(engine::Format("Ревью: не пройден минимальный уровень {0}, текущий: {1}",
                                 settings.showReviewAfterLevel, level));
  IWallet* wallet = host_.wallet ? host_.wallet() : nullptr;
  // Both conditions are needed: 4 stars without UserChoseRate, or UserChoseRate with 3 stars, does
  // not stop the prompt.
  if (wallet && wallet->GetValue<int>(WalletItem::ReviewStars) > 3 && wallet->GetValue<bool>(WalletItem::UserChoseRate))
    return refuse("Пользователь уже оценил игру");
  if (ITimerManager* timers = host_.timers ? host_.timers() : nullptr) {
    if (Timer* timer = timers->GetTimerOrNull(REVIEW_TIMER)) {
      if (!timer->IsTimeUp())
        return refuse(engine::Format("Ревью: review-таймер не истёк, осталось: {0} сек",
                                     static_cast<long long>(timer->GetLeftTime())));
      // An expired timer is dropped, so this check changes state; with no timer the wait rule
      // passes until Later starts a new one.
      timers->RemoveTimer(REVIEW_TIMER);
    }
  }
  return true;
}

void RateWindow::ShowRateWindow(RatePlace place) {
  engine::Log::Info("Try to show Rate Window...");
  if (host_.showDialog) host_.showDialog(place);
}

void RateWindow::Rate() {
  Later(true);
  if (IWallet* wallet = host_.wallet ? host_.wallet() : nullptr) wallet->SetValue(WalletItem::UserChoseRate, true);
}

// Both delays go to the one REVIEW_TIMER, so the latest answer replaces the earlier wait.
void RateWindow::Later(bool afterRate) {
  ReviewSettings settings = host_.settings ? host_.settings() : ReviewSettings{};
  if (ITimerManager* timers = host_.timers ? host_.timers() : nullptr)
    timers->CreateTimerOrUpdateExists(REVIEW_TIMER, afterRate ? settings.reviewDelayInSec : settings.laterDelayInSec);
}

}  // namespace tg
