/*
 * Drives the offer window, the battle window and the menu button around two stored facts: the
 * first-battle flag and the cooldown timer. The menu button opens the offer; the offer picks a
 * panel from the timer and opens the battle, then closes itself. A timer of zero length means
 * ready, which is how both the first offer and a watched video lift the wait. The hub and its
 * managers are looked up at each use and may be null, in which case the step is skipped.
 */
#include "minigames/pirates_windows.h"

#include <algorithm>

#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/proxy.h"
#include "core/settings_controller.h"
#include "core/temp_variables.h"
#include "core/timer.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "minigames/pirates_settings.h"
#include "ui/message_window.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

ITimerManager* Timers() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->TimerManager() : nullptr;
}

Timer* PiratesTimer() {
  ITimerManager* timers = Timers();
  return timers ? timers->GetTimerOrNull(PiratesSettings::PIRATES_TIMER) : nullptr;
}

void Turn(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* o = object.get()) o->SetActive(show);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

}  // namespace

// ---- PiratesWindow ----

void PiratesWindow::OnEnable() {
  Win_Basic::OnEnable();
  // The state is chosen only the first time the window is enabled; a later enabling must not run
  // the first-battle branch or reset the panels.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (PiratesSettings::IsTheFirstBattle()) {
    engine::Log::Info("Here");
    // A timer of zero seconds is up at once, so the next time the offer opens, UpdateWindowState
    // finds a timer and shows the battle panel. The flag is cleared right after, so the first
    // offer appears once.
    if (ITimerManager* timers = Timers())
      timers->CreateTimerOrUpdateExists(PiratesSettings::PIRATES_TIMER, 0);
    PiratesSettings::DisableFirstBattleFlag();
    Turn(timePanel, false);
    Turn(battlePanel, false);
    Turn(firstPanel, true);
    if (GameManager* hub = GameManager::Find())
      if (TempVariables* temp = hub->TempVariables()) temp->piratesFirst = true;
    return;
  }
  UpdateWindowState();
}

void PiratesWindow::UpdateWindowState() {
  engine::Log::Info("UpdateWindowState");
  Timer* timer = PiratesTimer();
  if (!timer) return;
  Turn(firstPanel, false);
  const bool up = timer->IsTimeUp();
  Turn(timePanel, !up);
  Turn(battlePanel, up);
  timesUp = up;
}

// Does work only while the time panel is shown. When the time runs out it hands over to
// UpdateWindowState, which hides that panel and so ends the polling.
void PiratesWindow::Update() {
  engine::GameObject* time = timePanel.get();
  if (!time || !time->activeSelf()) return;
  Timer* timer = PiratesTimer();
  if (!timer) return;
  if (timer->IsTimeUp()) {
    UpdateWindowState();
    return;
  }
  SetLabel(timeText, TimerManager::GetFormatTime(timer->GetLeftTime(), TimeFormat::hms));
}

void PiratesWindow::StartBattle() {
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::sharkGameWindow);
  if (!content) return;
  // The offer closes only once the battle window has been shown, so the menu does not appear
  // between them. The Ref guards against the offer being gone by then.
  engine::Ref<PiratesWindow> self(this);
  WindowsManager::instance().CreateWindow(content).Show().SetOnShowWindow([self] {
    if (PiratesWindow* me = self.get()) me->Close();
  });
}

void PiratesWindow::VideoAdForTime() {
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  // Ignores further presses until the running video has reported back; the callback clears the
  // flag whether or not the reward was earned.
  if (!tools || adRunning_) return;
  adRunning_ = true;
  engine::Ref<PiratesWindow> self(this);
  tools->ShowRewarded(AnalyticsPlace::piratesSpeedUp, tools->GetCurrentLevelId(), [self](bool rewarded) {
    PiratesWindow* me = self.get();
    if (me) me->adRunning_ = false;
    if (!rewarded) {
      engine::Log::Info("Пираты: видео не досмотрено, ожидание не сокращено");
      return;
    }
    // Stored, so that a restart does not bring the cooldown back.
    if (PiratesTimer())
      if (ITimerManager* timers = Timers())
        timers->CreateTimerOrUpdateExists(PiratesSettings::PIRATES_TIMER, 0);
    engine::Log::Info("Пираты: ожидание снято видео");
    // The window may have been closed during the video. The timer is reset above in either case,
    // so the reward is not lost, and only refreshing the panels needs the window.
    if (me) me->UpdateWindowState();
  });
}

// ---- SharkGameWindow ----

void SharkGameWindow::Show(Action onComplete) {
  // The template is laid out at 1080 x 1920, so it must be stretched over its container before the
  // show animation starts.
  ui_build::Stretch(gameObject());
  engine::Ref<SharkGameWindow> self(this);
  // The scene's canvases go off only after the window is fully shown, and Hide brings them back
  // before it starts, so there is a picture behind the window during both animations.
  Win_Basic::Show([self, onComplete = std::move(onComplete)] {
    if (SharkGameWindow* me = self.get()) me->TurnSceneCanvas(false);
    if (onComplete) onComplete();
  });
}

void SharkGameWindow::Hide(Action onComplete) {
  TurnSceneCanvas(true);
  Win_Basic::Hide(std::move(onComplete));
}

void SharkGameWindow::TurnSceneCanvas(bool turn) {
  sceneCanvases_.Turn(turn);
}

// ---- PiratesButton ----

void PiratesButton::Start() {
  // The remote settings may turn the game on after the menu is built (the hub starts without them when
  // they are slow): decide once the hub is set up, and again when they arrive.
  settingsUpdated_ = SettingsController::Current().onUpdateCompleted.Subscribe(this, [this](bool) {
    // Before the first Setup there is nothing to redo, as Setup will read the settings itself.
    // Later the button is switched on first, since an earlier Setup may have hidden it, and Setup
    // hides it again if the game is still off.
    if (!started_) return;
    gameObject()->SetActive(true);
    Setup();
  });
  GameManager* hub = GameManager::Find();
  // Until the hub is ready the button stays hidden and waits for a single event. With no hub at
  // all, Setup runs at once.
  if (hub && !hub->IsInitiliazed()) {
    gameObject()->SetActive(false);
    setupCompleted_ = hub->OnSetupCompleted().Subscribe(this, [this] {
      setupCompleted_.reset();
      gameObject()->SetActive(true);
      Setup();
    });
    return;
  }
  Setup();
}

void PiratesButton::Setup() {
  started_ = true;
  const PiratesSettings settings = PiratesSettings::GetSettings();
  GameManager* hub = GameManager::Find();
  TempVariables* temp = hub ? hub->TempVariables() : nullptr;
  if (settings.off || (settings.hideInFirstSession && temp && temp->firstRun)) {
    gameObject()->SetActive(false);
    return;
  }
  if (PiratesSettings::IsTheFirstBattle()) {
    SetLabel(label, Translate("pirates!"));
    return;
  }
  if (ITimerManager* timers = Timers())
    newTimer_ = timers->OnNewTimer().Subscribe(this, [this](Timer& timer) {
      if (timer.ID != PiratesSettings::PIRATES_TIMER) return;
      gameObject()->SetActive(true);
      UpdateButton();
    });
  UpdateButton();
}

void PiratesButton::OnEnable() {
  // Enabling can come before Start, when the settings have not been looked at yet.
  if (started_) UpdateButton();
}

// A finished timer gives the ready text. A running one only registers for ticks, and
// UpdateListener then writes the time. Without a timer the label stays as it is.
void PiratesButton::UpdateButton() {
  if (Timer* timer = PiratesTimer()) {
    if (timer->IsTimeUp()) {
      SetLabel(label, Translate("pirates!"));
    } else if (ITimerManager* timers = Timers()) {
      listening_ = true;
      timers->AddTickerListener(this);
    }
    return;
  }
  if (PiratesSettings::GetSettings().off) gameObject()->SetActive(false);
}

void PiratesButton::UpdateListener() {
  Timer* timer = PiratesTimer();
  if (!timer) return;
  const double left = timer->GetLeftTime();
  SetLabel(label, TimerManager::GetFormatTime(left, TimeFormat::hms));
  if (left <= 0) {
    SetLabel(label, Translate("pirates!"));
    Unregister();
  }
}

// Called on disabling and again on destruction; the flag makes the second call do nothing.
void PiratesButton::Unregister() {
  if (!listening_) return;
  listening_ = false;
  if (ITimerManager* timers = Timers()) timers->RemoveTickerListener(this);
}

void PiratesButton::OnDisable() {
  Unregister();
}

void PiratesButton::OnDestroy() {
  Unregister();
  newTimer_.reset();
  settingsUpdated_.reset();
}

void PiratesButton::PressButton() {
  const PiratesSettings settings = PiratesSettings::GetSettings();
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  if (tools && tools->GetCurrentLevelId() < settings.minLevel) {
    std::string message = Translate("piratesLockMessage");
    const std::string mark = "X&X";
    // Puts the required level in place of each mark, so with a minLevel of 34 "X&X" becomes "34".
    // The loop ends because a number cannot contain the mark.
    for (size_t at = message.find(mark); at != std::string::npos; at = message.find(mark))
      message.replace(at, mark.size(), std::to_string(settings.minLevel));
    engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::messageWindow);
    if (auto* window = content ? content->GetComponent<MessageWindow>() : nullptr) {
      // The text is set on the content before the window is created from it.
      window->SetMessage(message);
      WindowsManager::instance().CreateWindow(content).Show();
    }
    return;
  }
  if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::piratesWindow))
    WindowsManager::instance().CreateWindow(content).Show();
}

}  // namespace tg
