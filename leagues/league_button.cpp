/*
 * Runs the league button from its creation to the windows it opens. It stays hidden until the game
 * manager is set up and a tournament exists, then follows the tournament's timer and shows the
 * player's place. A press, the timer's end and, on the main menu, the setup itself can lead to
 * ShowResultWindow, which settles an ended tournament. Windows report back through callbacks that
 * refresh the button.
 */
#include "leagues/league_button.h"

#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/timer_listener.h"
#include "engine/art/palette.h"
#include "engine/core/input.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "leagues/league_art.h"
#include "leagues/league_controller.h"
#include "leagues/league_results.h"
#include "leagues/league_tournament_windows.h"
#include "leagues/league_window.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
namespace pal = engine::palette;

// The visible part has to stay the first child. It is switched on and off in place of the root, so
// the component on the root stays active and can still show it later.
engine::GameObject* Body(engine::GameObject* button) {
  return button->GetChild(0);
}

// Gives null when no window is found under the id, so callers must check before they attach a
// callback.
WindowContainer* Open(CanvasWins id) {
  engine::GameObject* content = WinStorage::GetWindowByName(id);
  return content ? &WindowsManager::instance().CreateWindow(content).Show() : nullptr;
}
}  // namespace

void LeagueButton::Start() {
  if (engine::GameObject* body = Body(gameObject())) body->SetActive(false);
  IGameManager& hub = GameManager::Instance();
  if (hub.IsInitiliazed()) {
    Setup();
    return;
  }
  // Setup waits for the manager, and OnDisable drops this subscription. The callback releases it
  // too, so it runs Setup once.
  setupDone_ = hub.OnSetupCompleted().Subscribe(this, [this] {
    setupDone_.reset();
    Setup();
  });
}

void LeagueButton::Setup() {
  LeagueController* leagues = LeagueController::Find();
  engine::GameObject* body = Body(gameObject());
  // Without a tournament there is no timer to follow and no place to show, so the button hides and
  // stops here.
  if (!leagues || !leagues->GetCoreTournament()) {
    if (body) body->SetActive(false);
    return;
  }
  if (body) body->SetActive(true);
  FollowTimer();
  UpdatePlace();
  if (mainMenu) ShowResultWindow();
}

void LeagueButton::FollowTimer() {
  LeagueController* leagues = LeagueController::Find();
  LeagueGame* game = leagues ? leagues->GetCoreTournament() : nullptr;
  if (TimerListener* timer = timerListener.get(); timer && game) timer->Setup(game->GetTimerName());
}

void LeagueButton::OnPressButton() {
  LeagueController* leagues = LeagueController::Find();
  if (!leagues) return;
  LeagueUserPtr player = leagues->GetPlayer();
  // This test comes before the one for an ended tournament, so a player without points gets the
  // waiting window even when the time is up.
  if (!player || player->GetPointByEvent(kCoreTournament) == 0) {
    Open(CanvasWins::leagueWaitingWindow);
    return;
  }
  if (ShowResultWindow()) return;
  // The window may close after the button is gone, so the callback holds a Ref and checks it
  // instead of using this.
  engine::Ref<LeagueButton> self(this);
  if (WindowContainer* table = Open(CanvasWins::leagueCoreLeaderboardWindow))
    table->SetOnHideWindow([self] {
      if (LeagueButton* button = self.get()) button->UpdatePlace();
    });
}

engine::GameObject* LeagueButton::ShowResultWindow() {
  LeagueController* leagues = LeagueController::Find();
  LeagueGame* game = leagues ? leagues->GetCoreTournament() : nullptr;
  if (!game || !game->IsTimeUp()) return nullptr;
  // The simulation runs before the results are calculated, so that points it hands out can count
  // in them.
  LeagueLifeSim::SimCoreTournament(0, 0);
  const PlayerLeagueFinalInfo info = CalcLeagueResults();
  if (!info.valid) return nullptr;
  LeagueTournamentIsEndWindow* end = ShowLeagueTournamentIsEndWindow(info);
  if (!end) return nullptr;
  engine::Ref<LeagueButton> self(this);
  // Settling may change the tournament and the tier, so closing the window hooks up the timer
  // again and redraws place and badge.
  end->SetOnCloseButton([self] {
    if (LeagueButton* button = self.get()) {
      button->FollowTimer();
      button->UpdatePlace();
    }
  });
  return end->gameObject();
}

// Doesn't look at mainMenu, so a button elsewhere opens the end window too when its timer runs
// out.
void LeagueButton::OnTimesUp() {
  ShowResultWindow();
}

void LeagueButton::UpdatePlace() {
  LeagueController* leagues = LeagueController::Find();
  if (!leagues) return;
  if (engine::Text* text = placeText.get())
    text->SetText(engine::Format("#{0}", leagues->GetPlayerPosByGameId(kCoreTournament)));
  if (engine::Image* icon = tierIcon.get())
    icon->sprite = TierIconSprite(leagues->GetCurrentLeagueSettings().id, true);
}

void LeagueButton::Update() {
  LeagueController* leagues = LeagueController::Find();
  if (!leagues) return;
  // Developer keys; the controller refuses them outside developer mode.
  bool changed = false;
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) changed = leagues->DevAddPlayerPoints(-10);
  if (engine::Input::GetKeyDown(engine::KeyCode::E)) changed = leagues->DevAddPlayerPoints(10);
  // Restarting the timer leaves the points alone, so it needs no new place.
  if (engine::Input::GetKeyDown(engine::KeyCode::T)) leagues->DevRestartTournamentTimer(10);
  if (changed) UpdatePlace();
}

engine::GameObject* BuildLeagueButton(engine::GameObject* parent, engine::Vector2 offset, bool mainMenu) {
  using namespace ui_build;
  // The art is registered before the tier icon below asks for its sprite.
  RegisterLeagueArt();
  engine::GameObject* root = Place("LeagueButton", parent, {1, 1}, offset, {230, 280});
  auto* button = root->AddComponent<LeagueButton>();
  // Created before other children of the root because Body() takes child 0.
  engine::GameObject* body = Cover("Body", root);
  Picture(body, "rounded:0.3", pal::Alpha(pal::deepNavy, 0.9f), true);
  Clickable(body, Call(button, &LeagueButton::OnPressButton));
  LeagueController* leagues = LeagueController::Find();
  // Tier 1 stands in while there is no controller; UpdatePlace sets the real badge later.
  const int tier = leagues ? leagues->GetCurrentLeagueSettings().id : 1;
  button->tierIcon = Picture(Place("Icon", body, {0.5f, 1}, {0, -82}, {150, 150}), TierIconSprite(tier, true),
                             engine::Color::white());
  button->placeText = Write(Place("Place", body, {0.5f, 0}, {0, 92}, {210, 56}), "", 44, pal::goldLight);
  engine::GameObject* timer = Place("Timer", body, {0.5f, 0}, {0, 36}, {220, 48});
  auto* listener = timer->AddComponent<TimerListener>();
  listener->timeFormat = TimeFormat::custom;
  listener->timerText = Fit(Write(timer, "", 30, pal::pearl, false), 18);
  listener->waitForSetup = true;
  listener->remainingTimeText = [](double seconds) { return GetTournamentRemainingTimeText(seconds); };
  listener->onTimerIsUp.Add(button, [button] { button->OnTimesUp(); });
  button->timerListener = listener;
  // The fields are filled after AddComponent, so this relies on Start running later.
  button->mainMenu = mainMenu;
  return root;
}

}  // namespace tg
