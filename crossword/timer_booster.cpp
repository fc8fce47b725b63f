/*
 * Shows the countdown of one booster by listening to the timer manager's ticker. A booster start,
 * or a first enable with the booster already active, leads to ShowTimer, which joins the ticker
 * through ConnectCountdown and slides the button in. UpdateListener then writes the time left and,
 * at the end, slides the button out, removes the timer and announces the end. The manager owns the
 * countdown, so the methods look it up by GetId.
 */
#include "crossword/timer_booster.h"

#include "crossword/i_overview_game.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/ui_animator.h"

namespace tg {

namespace {

// Searches the active scene's roots in order and returns the first overview found, or null when
// there is none.
IOverviewGame* FindOverview() {
  for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects())
    if (auto* overview = root->GetComponentInChildren<IOverviewGame>()) return overview;
  return nullptr;
}

}  // namespace

std::string TimerBooster::GetId() const {
  return Boosters::GetBoosterTimerName(boosterType);
}

void TimerBooster::OnEnable() {
  startSub_ = Boosters::OnBoosterStart().Subscribe(this, [this](const Boosters::Booster& booster) {
    if (booster.boosterType == boosterType) ShowTimer();
  });
  // The subscription above is renewed on each enable because OnDisable drops it; the check for an
  // already running booster is made once.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (Boosters::IsBoosterActive(boosterType))
    engine::Tween::DelayedCall(
        1, [this] { ShowTimer(); }, false, this);
}

void TimerBooster::OnDisable() {
  startSub_.reset();
  LeaveTicker();
}

void TimerBooster::ShowTimer() {
  if (engine::PlayerPrefs::GetInt(kOverviewShownKey, 0) == 0) {
    if (IOverviewGame* overview = FindOverview()) {
      overview->ShowHint(IOverviewGame::HintType::boosters, true, 2);
      // Stored only after an overview was found, so a scene without one leaves the hint for a
      // later start.
      engine::PlayerPrefs::SetInt(kOverviewShownKey, 1);
    }
  }
  // A booster with less than a second left ends inside the first update: the button stays hidden.
  const bool running = ConnectCountdown();
  if (UIAnimation::UIMove* mover = buttonMover.get()) {
    // Rewinding first makes a repeated start slide in from the beginning, and also hides the
    // button when no countdown runs.
    mover->SetToStart();
    if (running) mover->Play();
  }
}

bool TimerBooster::ConnectCountdown() {
  ITimerManager* timers = TimerManager::Find();
  Timer* timer = timers ? timers->GetTimerOrNull(GetId()) : nullptr;
  if (!timer || timer->GetLeftTime() <= 0) return false;
  timers->AddTickerListener(this);  // updates at once
  // Looked up again because the immediate update may have ended the booster and removed the timer,
  // which would leave the earlier pointer stale.
  return timers->GetTimerOrNull(GetId()) != nullptr;
}

void TimerBooster::UpdateListener() {
  ITimerManager* timers = TimerManager::Find();
  if (!timers) return;
  const std::string id = GetId();
  timers->GetFormattedTimerByTimerID(
      id, TimeFormat::ms,
      [this](const std::string& text) {
        if (engine::Text* t = timerText.get()) t->SetText(text);
      },
      [this, timers, id] {
        SlideOut();
        timers->RemoveTimer(id);
        LeaveTicker();
        // Announced last: a handler may start the same booster again, and removing the timer or
        // leaving the ticker after that would end the new run.
        Boosters::OnBoosterEnd().Invoke(boosterType);
      },
      {});
}

void TimerBooster::SlideOut() {
  UIAnimation::UIMove* mover = buttonMover.get();
  if (!mover) return;
  // Still at (or sliding away from) the start: the slide-in is cut short instead of replayed.
  if (mover->atTheStart)
    mover->SetToStart();
  else
    mover->Play();
}

void TimerBooster::RemoveListener(const std::string& timerId) {
  // Removals of other timers are ignored, since the id belongs to this booster's timer alone.
  if (timerId == GetId()) LeaveTicker();
}

void TimerBooster::ResetAndHide() {
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTimer(GetId());
  LeaveTicker();
  if (UIAnimation::UIMove* mover = buttonMover.get()) mover->SetToStart();
}

void TimerBooster::LeaveTicker() {
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTickerListener(this);
}

void TimerBooster::ShowHint() {
  engine::CanvasGroup* group = hintCanvasGroup.get();
  if (hintProcess || !group) return;
  hintProcess = true;
  group->alpha = 0;
  group->gameObject()->SetActive(true);
  // Fading in for 0.3 seconds, holding for 2 and fading out for 1 keeps hintProcess set for 3.3
  // seconds.
  engine::Tween::NewSequence()
      .Append(engine::Fade(group, 1, 0.3))
      .AppendInterval(2)
      .Append(engine::Fade(group, 0, 1))
      .AppendCallback([this] {
        if (engine::CanvasGroup* g = hintCanvasGroup.get()) g->gameObject()->SetActive(false);
        hintProcess = false;
      })
      .BindTo(this);
}

}  // namespace tg
