/*
 * Runs the way into a duel, from the button or the invitation to the start of the round.
 * OpenDuelWindow hands the league game to the window, whose Show puts the rival search on top and
 * subscribes to its two outcomes. A found rival goes to the round controller and the round starts
 * after the search closes; a cancel closes the duel window. The flag crabGameActive in
 * TempVariables, reached through the hub, keeps the button from opening a second duel while it is
 * set.
 */
#include "duels/crab_game_window.h"

#include "core/ad_rules.h"
#include "core/analytics_controller.h"
#include "core/canvas_wins.h"
#include "core/crab_game_settings.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/proxy.h"
#include "core/temp_variables.h"
#include "duels/crab_game_controller.h"
#include "duels/random_rival_window.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "leagues/league_controller.h"
#include "ui/message_window.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"
#include "ui/waiting_panel.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

TempVariables* Temp() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->TempVariables() : nullptr;
}

void ShowMessage(const std::string& key) {
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::messageWindow);
  MessageWindow* message = content ? content->GetComponent<MessageWindow>() : nullptr;
  if (!message) {
    engine::Log::Error("Нет окна сообщения для " + key);
    return;
  }
  message->SetMessage(Translate(key));
  WindowsManager::instance().CreateWindow(content).Show();
}

const LeagueGame* CoreTournament() {
  LeagueController* leagues = LeagueController::Find();
  return leagues ? leagues->GetCoreTournament() : nullptr;
}

}  // namespace

// Setup comes before Show because Show falls back to another league game only when none is set. On
// a false return onHidden is dropped without being run.
bool OpenDuelWindow(std::function<void()> onHidden) {
  const LeagueGame* game = CoreTournament();
  if (!game) {
    engine::Log::Info("Пройдите уровень, чтобы присоединиться к лиге");
    ShowMessage("duelNeedLeague");
    return false;
  }
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::crabGameWindow);
  CrabGameWindow* window = content ? content->GetComponent<CrabGameWindow>() : nullptr;
  if (!window) return false;
  window->Setup(*game);
  WindowContainer& container = WindowsManager::instance().CreateWindow(content);
  if (onHidden) container.SetOnHideWindow(std::move(onHidden));
  container.Show();
  return true;
}

// ---- CrabGameWindow ----

void CrabGameWindow::OnEnable() {
  Win_Instant::OnEnable();
  if (engine::CanvasGroup* group = crabPanelAlphaGroup.get()) group->alpha = 0;
}

void CrabGameWindow::Show(Action onComplete) {
  ui_build::Stretch(gameObject());
  // The id left in TempVariables is used once: it is cleared even when the game is not found or
  // the window already has one, so it can't carry over into a later duel.
  if (TempVariables* temp = Temp(); temp && !temp->duelLeagueGameId.empty()) {
    LeagueController* leagues = LeagueController::Find();
    const LeagueGame* game =
        leagues ? leagues->GetGamesController().GetGameById(temp->duelLeagueGameId) : nullptr;
    if (!leagueGame && game) leagueGame = *game;
    temp->duelLeagueGameId.clear();
  }
  if (engine::CanvasGroup* group = crabPanelAlphaGroup.get()) group->alpha = 0;
  TurnSceneCanvas(false);
  Win_Instant::Show(std::move(onComplete));
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::randomRivalWindow);
  RandomRivalWindow* search = content ? content->GetComponent<RandomRivalWindow>() : nullptr;
  if (!search) {
    engine::Log::Error("Нет окна поиска соперника");
    Close();
    return;
  }
  randomRivalWindow = search;
  search->wordList = wordList;
  search->Setup(leagueGame.value_or(LeagueGame{kCoreTournament, kCoreTournamentTitle}), true);
  WindowsManager::instance().CreateWindow(content).Show();
  if (GetRandomRivalIcon* card = search->RivalCard())
    rivalFound_ = card->OnRivalFound.Subscribe(this, [this](const LeagueUser& u) { OnRivalFound(u); });
  cancel_ = search->OnCancel.Subscribe(this, [this] { OnCancel(); });
}

// Both subscriptions go first, so one search gives one result and a cancel during the following
// second no longer reaches OnCancel.
void CrabGameWindow::OnRivalFound(const LeagueUser& rival) {
  engine::Log::Info("OnRivalFound");
  rivalFound_.reset();
  cancel_.reset();
  if (CrabGameController* round = crabGameController.get()) round->SetRival(rival);
  engine::Ref<CrabGameWindow> self(this);
  engine::Tween::DelayedCall(
      1,
      [self] {
        CrabGameWindow* me = self.get();
        RandomRivalWindow* search = me ? me->randomRivalWindow.get() : nullptr;
        // Runs once the search window has closed, or directly when there is none, and checks the
        // ref again because this window may be gone by then. The panel stays at alpha 0 until
        // here, which hides the round during the search.
        auto start = [self] {
          CrabGameWindow* w = self.get();
          if (!w) return;
          if (CrabGameController* round = w->crabGameController.get())
            round->StartGame(w->leagueGame.value_or(LeagueGame{kCoreTournament, kCoreTournamentTitle}));
          if (engine::CanvasGroup* group = w->crabPanelAlphaGroup.get()) group->alpha = 1;
        };
        if (!search) return start();
        WindowsManager::instance().CloseWindow(search->gameObject(), start);
      },
      true, this);
}

// The window closes at once, but crabGameActive is cleared only 3 seconds later, and while it is
// set a press of the button opens nothing. The delayed call captures no window, so it works after
// this one is gone.
void CrabGameWindow::OnCancel() {
  rivalFound_.reset();
  cancel_.reset();
  Close();
  engine::Tween::DelayedCall(
      3,
      [] {
        if (TempVariables* temp = Temp()) temp->crabGameActive = false;
      },
      true);
}

// Gives back the scene canvases that Show turned off.
void CrabGameWindow::Hide(Action onComplete) {
  TurnSceneCanvas(true);
  Win_Instant::Hide(std::move(onComplete));
}

// ---- TryDuelWindow ----

void TryDuelWindow::Show(Action onComplete) {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::level_start);
  Win_Instant::Show(std::move(onComplete));
}

void TryDuelWindow::AcceptButton() {
  LogGameEvent(AnalyticsEventName::duelTryAccept);
  engine::Ref<TryDuelWindow> self(this);
  // The invitation stays open during the duel and closes when the duel window hides; if no duel
  // opens, it stays.
  OpenDuelWindow([self] {
    if (TryDuelWindow* me = self.get()) me->Close();
  });
}

void TryDuelWindow::DeclineButton() {
  LogGameEvent(AnalyticsEventName::duelTryDecline);
  Close();
}

// ---- CrabGameButton ----

void CrabGameButton::Start() {
  bool show = CrabGameSettings::GetSettings().IsDuelModeAvailable();
  if (hideIfNeedLeague && !CoreTournament()) show = false;
  gameObject()->SetActive(show);
}

void CrabGameButton::OnPressButton() {
  if (blocked) return;
  blocked = true;
  WaitingPanel::instance().Turn(true, 5.f);
  engine::Ref<CrabGameButton> self(this);
  // Each path of a press has to end here, or blocked stays true and the button ignores later
  // presses.
  auto done = [self] {
    WaitingPanel::instance().Turn(false);
    if (CrabGameButton* me = self.get()) me->blocked = false;
  };
  GameManager* hub = GameManager::Find();
  if (!CrabGameSettings::GetSettings().checkInternet || !hub) {
    RunGame();
    done();
    return;
  }
  hub->CheckInternetConnection(3, [self, done](bool online) {
    if (!online)
      ShowMessage("networkError");
    else if (CrabGameButton* me = self.get())
      me->RunGame();
    done();
  });
}

// The league is checked before the ad, so a player without one gets the message and no
// interstitial. crabGameActive is checked after the ad, at the moment of opening, because it may
// have changed in between.
void CrabGameButton::RunGame() {
  if (!CoreTournament()) {
    engine::Log::Info("Пройдите уровень, чтобы присоединиться к лиге");
    ShowMessage("duelNeedLeague");
    return;
  }
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  auto open = [] {
    TempVariables* temp = Temp();
    if (temp && temp->crabGameActive) {
      engine::Log::Info("crabGameActive is true");
      return;
    }
    if (temp) temp->crabGameActive = true;
    OpenDuelWindow();
  };
  if (!tools) return open();
  // With interstitialStartDuelTimes at 3, a GetDuelTimes of 2 passes skip as true and 3 passes it
  // as false. The duel opens from the ad's callback whatever result that brings.
  const bool skip = tools->GetDuelTimes() < CrabGameSettings::GetSettings().interstitialStartDuelTimes;
  tools->AdRules().ShowInterstitial(
      AnalyticsPlace::duelButton, tools->GetCurrentLevelId(), [open](bool) { open(); }, skip);
}

}  // namespace tg
