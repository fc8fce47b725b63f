/*
 * Runs one offer in rounds. Setup starts a delay, TryToNewOffer waits for a ready video, SetOffer
 * creates the timer and slides the button in, and UpdateListener draws the countdown until a tap,
 * a timeout or, if the settings say so, the win panel ends it. The countdown lives in the timer
 * manager under kOfferTimer, so Setup can pick up an offer still running; the wait between offers
 * lives in intervalTween_.
 */
#include "crossword/rewarded_gift_button.h"

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/rewarded_gift_settings.h"
#include "crossword/cross_controller.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "meta/gift.h"
#include "ui/ui_animator.h"

namespace tg {

void RewardedGiftButton::OnEnable() {
  if (ITimerManager* timers = TimerManager::Find()) timers->AddTickerListener(this);
  if (CrossController* cross = crossController.get()) {
    winPanel_ = cross->onWinPanel.Subscribe(this, [this] { OnWinPanel(); });
    levelStart_ = cross->onStart.Subscribe(this, [this] { OnLevelStart(); });
    // Woken after the scene's first level started: its start is not missed.
    if (cross->started() && !cross->startingProcess) Setup();
  }
}

void RewardedGiftButton::OnDisable() {
  LeaveTicker();
  winPanel_.reset();
  levelStart_.reset();
}

void RewardedGiftButton::OnLevelStart() {
  Setup();
}

// Runs at each level start. Below settings.minLevel it returns before any delay is started, so no
// new offer comes from here.
void RewardedGiftButton::Setup() {
  GameStateTools* tools = GameManager::Instance().GameStateTools();
  const RewardedGiftSettings settings = RewardedGiftSettings::GetSettings();
  if (!tools || tools->GetCurrentLevelId() < settings.minLevel) return;
  ITimerManager* timers = TimerManager::Find();
  Timer* timer = timers ? timers->GetTimerOrNull(kOfferTimer) : nullptr;
  // A countdown with less than 10 seconds left is dropped: at 9 seconds the offer is reset and
  // firstShowDelayInSec starts, at 10 it slides in again.
  if (!timer || timer->IsTimeUp() || timer->GetLeftTime() < 10) {
    ResetAndHide();
    SetTimeInterval(settings.firstShowDelayInSec);
    return;
  }
  // An offer from before with time enough left is shown again with its running countdown.
  ConnectToTimer();
  SlideIn();
}

// Kills the pending try as well, which would otherwise bring the button back. A caller that wants
// another offer must start a new delay afterwards.
void RewardedGiftButton::ResetAndHide() {
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTimer(kOfferTimer);
  LeaveTicker();
  if (UIAnimation::UIMove* mover = buttonMover.get()) mover->SetToStart();
  intervalTween_.Kill();
}

void RewardedGiftButton::SetTimeInterval(double seconds) {
  intervalTween_.Kill();
  // Game time: a frozen game holds the next try back.
  intervalTween_ = engine::Tween::DelayedCall(
      seconds, [this] { TryToNewOffer(); }, false, this);
}

// With no ready video it tries again after intervalBetweenAttempts, 5 seconds by default, until
// one is ready or the tween is killed.
void RewardedGiftButton::TryToNewOffer() {
  IAdController* ads = GameManager::Instance().AdController();
  if (ads && ads->IsRewardedReady())
    SetOffer();
  else
    SetTimeInterval(intervalBetweenAttempts);
}

void RewardedGiftButton::SetOffer() {
  // Lifts the block left by the last tap or timeout; nothing else in the class clears it.
  blocked = false;
  if (ITimerManager* timers = TimerManager::Find())
    timers->CreateTimerOrUpdateExists(kOfferTimer, RewardedGiftSettings::GetSettings().offerTimeInSec);
  ConnectToTimer();
  SlideIn();
}

void RewardedGiftButton::SlideIn() {
  UIAnimation::UIMove* mover = buttonMover.get();
  if (mover && mover->atTheStart) mover->Play();
}

void RewardedGiftButton::ConnectToTimer() {
  if (ITimerManager* timers = TimerManager::Find()) timers->AddTickerListener(this);
}

void RewardedGiftButton::LeaveTicker() {
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTickerListener(this);
}

void RewardedGiftButton::UpdateListener() {
  ITimerManager* timers = TimerManager::Find();
  if (!timers) return;
  timers->GetFormattedTimerByTimerID(
      kOfferTimer, TimeFormat::ms,
      [this](const std::string& text) {
        if (timerText) timerText->SetText(text);
      },
      [this, timers] {
        // Blocked before the button slides away, so a tap during the slide is ignored.
        blocked = true;
        if (UIAnimation::UIMove* mover = buttonMover.get(); mover && !mover->atTheStart) mover->Play();
        timers->RemoveTimer(kOfferTimer);
        LeaveTicker();
        SetInterval();
      },
      [this] { LeaveTicker(); });
}

void RewardedGiftButton::SetInterval() {
  SetTimeInterval(RewardedGiftSettings::GetSettings().intervalTimeInSec);
}

void RewardedGiftButton::OnButtonPressed() {
  if (blocked) return;
  blocked = true;
  ResetAndHide();
  GameStateTools* tools = GameManager::Instance().GameStateTools();
  if (!tools) return SetInterval();
  // The button may be gone when the video ends, so the callback goes through a Ref and not through
  // `this`.
  engine::Ref<RewardedGiftButton> self(this);
  tools->ShowRewarded(AnalyticsPlace::giftLevelButton, tools->GetCurrentLevelId(), [self](bool completed) {
    RewardedGiftButton* button = self.get();
    if (!button) return;
    if (completed) {
      if (Gift* g = button->gift.get()) {
        const RewardedGiftSettings settings = RewardedGiftSettings::GetSettings();
        g->giftType = GiftType::rewarded;
        const int prize = settings.GetCoinsAmountForRewarded();
        engine::Log::Info(engine::Format("Prize:{0}", prize));
        g->coinsAmount = prize;
        engine::PrefsBatch batch;  // the coins and the booster the gift draws: one write
        g->PlayGift();
      }
    }
    // The next wait starts whether or not the video was completed; only the gift depends on
    // `completed`.
    button->SetInterval();
  });
}

void RewardedGiftButton::OnWinPanel() {
  if (RewardedGiftSettings::GetSettings().hideOnWinPanel) ResetAndHide();
}

void RewardedGiftButton::RemoveListener(const std::string& id) {
  if (id == kOfferTimer) LeaveTicker();
}

}  // namespace tg
