/*
 * Fills the league table, works out how the player's place has moved since the last setup and
 * plays a climb before revealing the button that leads on. Setup leaves the old and new place in
 * the fields, and SwapAnimation works from them, so Setup has to come first. A page or an inner
 * table goes through Prepare and Run, while the separate window is set up by its opener and
 * animates from Show. When the timer runs out, the settled result opens in the end window.
 */
#include "leagues/league_window.h"

#include <algorithm>
#include <utility>

#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/proxy.h"
#include "core/temp_variables.h"
#include "core/timer_listener.h"
#include "engine/art/palette.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "leagues/leaderboard_view.h"
#include "leagues/league_controller.h"
#include "leagues/league_games_window.h"
#include "leagues/league_leaderboard_controller.h"
#include "leagues/league_results.h"
#include "leagues/league_tournament_windows.h"
#include "leagues/scroll_leaderboard.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
namespace pal = engine::palette;

// The table's card stays clear of the level's top bar and of the banner below.
constexpr float kTableHeight = 1520;
// Measured from the card's centre: -1520 / 2 + 110 = -650, which is 110 above the card's lower
// edge.
constexpr float kButtonY = -kTableHeight / 2 + 110;

std::string ReplaceAll(std::string text, const std::string& marker, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that contains the marker is not
  // replaced again. The marker must not be empty.
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
    text.replace(at, marker.size(), with);
  return text;
}

void OpenWindow(CanvasWins id) {
  if (engine::GameObject* content = WinStorage::GetWindowByName(id))
    WindowsManager::instance().CreateWindow(content).Show();
}
}  // namespace

// The climb starts from the base class's completion callback, after the caller's onComplete. That
// call may end the window, so the reference is checked after it.
void LeagueWindow::Show(Action onComplete) {
  engine::Ref<LeagueWindow> self(this);
  Win_Basic::Show([self, onComplete] {
    if (onComplete) onComplete();
    if (LeagueWindow* w = self.get()) w->SwapAnimation();
  });
}

void LeagueWindow::Setup(const LeagueGame& leagueGame, bool simulateBefore) {
  LeagueController* leagues = LeagueController::Find();
  if (!leagues) return;
  if (TimerListener* timer = timerListener.get()) timer->Setup(leagueGame.GetTimerName());
  eventId = leagueGame.id;
  // The simulation runs before the table is read below, so the places compared are the caught-up
  // ones.
  if (simulateBefore) LeagueLifeSim::SimCoreTournament(0, 0);
  GameManager* hub = GameManager::Find();
  if (TempVariables* temp = hub ? hub->TempVariables() : nullptr; temp && temp->showTournamentStart) {
    temp->showTournamentStart = false;
    engine::Log::Info("Показываем старт турнира");
    OpenWindow(CanvasWins::leagueTournamentWelcomeWindow);
  }
  const LeagueSettings& tier = leagues->GetCurrentLeagueSettings();
  SetMessageText(tier);
  if (engine::Text* title = leagueTitle.get()) title->SetText(tier.GetLeagueName());
  LeagueUserList list = leagues->GetLeaderBoardByGameId(eventId);
  const std::string key = LeagueOldPlayerPosKey(eventId);
  oldPlayerPos = engine::PlayerPrefs::GetInt(key, -1);
  engine::Log::Info(engine::Format("OLD SAVED POS:{0}", oldPlayerPos));
  const auto player =
      std::find_if(list.begin(), list.end(), [](const LeagueUserPtr& u) { return u->IsPlayer(); });
  // Places count from 1: index 4 in the list is place 5. If no entry is the player, the result is
  // the list's size plus 1.
  newPlayerPos = static_cast<int>(player - list.begin()) + 1;
  // A stored place outside the table (a smaller table since) counts as none.
  if (oldPlayerPos < 1 || oldPlayerPos > static_cast<int>(list.size())) {
    oldPlayerPos = newPlayerPos;
    engine::PlayerPrefs::SetInt(key, newPlayerPos);
  }
  LeagueLeaderboardController* board = leaderboardController.get();
  // The list is moved away here, so the player's index and the list's size are taken before this.
  if (board) board->Setup(std::move(list), eventId);
  needSwap = oldPlayerPos != newPlayerPos;
  if (needSwap) {
    // Stored now and not when the animation ends, so closing the window early does not bring the
    // same climb back.
    engine::PlayerPrefs::SetInt(key, newPlayerPos);
    // Only a climb exchanges rows. From place 8 to place 5 the list already has the player at
    // index 4, so indexes 4 and 7 are swapped to let the animation start from the old place.
    if (newPlayerPos < oldPlayerPos && board) board->SwapIndexes(newPlayerPos - 1, oldPlayerPos - 1);
  }
  engine::Log::Info(engine::Format("playerOldPos:{0}, playerNewPos:{1}", oldPlayerPos, newPlayerPos));
}

void LeagueWindow::Prepare() {
  if (engine::CanvasGroup* next = nextButton.get()) {
    next->gameObject()->SetActive(false);
    next->alpha = 0;
  }
  LeagueController* leagues = LeagueController::Find();
  LeagueGame* game = leagues ? leagues->GetCoreTournament() : nullptr;
  if (!game) return;
  Setup(*game, simulateCoreTournamentBeforeOpen);
  // The larger number is the lower row: a climb from 8 to 5 opens at 8, where it starts, and a
  // drop from 5 to 8 opens at 8, where the player now is.
  if (LeagueLeaderboardController* board = leaderboardController.get())
    board->SetScrollToPos(std::max(oldPlayerPos, newPlayerPos));
}

void LeagueWindow::Run() {
  SwapAnimation();
}

void LeagueWindow::SwapAnimation() {
  LeagueLeaderboardController* board = leaderboardController.get();
  // A drop has nothing to play, so the button comes at once. A missing board must also reach
  // ShowNext, or the button that Prepare hid would stay hidden.
  if (oldPlayerPos < newPlayerPos || !board) {
    ShowNext();
    return;
  }
  if (board->IsBusy()) return;
  engine::Ref<LeagueWindow> self(this);
  board->SwapAnimation(oldPlayerPos, newPlayerPos, [self] {
    if (LeagueWindow* w = self.get()) w->ShowNext();
  });
}

void LeagueWindow::ShowNext() {
  engine::CanvasGroup* next = nextButton.get();
  if (!next) return;
  next->gameObject()->SetActive(true);
  engine::Fade(next, 1, 1).SetUpdate(true).BindTo(this);
}

// The top tier has no promotion to announce and gets its own text. Elsewhere, with nextCount 5,
// the marker X&X becomes 5.
void LeagueWindow::SetMessageText(const LeagueSettings& tier) {
  engine::Text* text = messageText.get();
  if (!text) return;
  text->SetText(tier.IsMax()
                    ? Translate("leagueGainExp")
                    : ReplaceAll(Translate("leagueHowManyGoNext"), "X&X", std::to_string(tier.nextCount)));
}

void LeagueWindow::OnTimesUp() {
  ShowResultWindow();
}

// Gives null when there is no tournament, its time is not up, the result is not valid or the end
// window did not open. The time is checked before CalcLeagueResults, so an early call settles
// nothing.
LeagueTournamentIsEndWindow* LeagueWindow::ShowResultWindow() {
  LeagueController* leagues = LeagueController::Find();
  LeagueGame* game = leagues ? leagues->GetCoreTournament() : nullptr;
  if (!game || !game->IsTimeUp()) return nullptr;
  const PlayerLeagueFinalInfo info = CalcLeagueResults();
  if (!info.valid) return nullptr;
  LeagueTournamentIsEndWindow* end = ShowLeagueTournamentIsEndWindow(info);
  if (!end) return nullptr;
  engine::Ref<LeagueWindow> self(this);
  end->SetOnCloseButton([self] {
    LeagueWindow* w = self.get();
    if (!w) return;
    if (w->hostNext) w->hostNext();
    // The tournament is looked up again at closing instead of keeping the pointer from above, so
    // the timer follows whichever one is current by then.
    LeagueController* live = LeagueController::Find();
    if (LeagueGame* g = live ? live->GetCoreTournament() : nullptr)
      if (TimerListener* timer = w->timerListener.get()) timer->Setup(g->GetTimerName());
  });
  return end;
}

void LeagueWindow::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::T)) return;
  if (LeagueController* leagues = LeagueController::Find()) leagues->DevRestartTournamentTimer(10);
}

void LeagueCoreLeaderboardWindow::Show(Action onComplete) {
  if (LeagueWindow* w = leagueWindow.get()) {
    w->Prepare();
    w->Run();
  }
  Win_Instant::Show(std::move(onComplete));
}

// ---- templates ----

namespace {

// The table's content: the tier's name, the promotion line, the time left, the list and Next.
LeagueWindow* BuildTable(engine::GameObject* root, engine::Vector2 size, bool page) {
  using namespace ui_build;
  engine::GameObject* card =
      page ? Place("Card", root, {0.5f, 0.5f}, {0, 20}, size) : BuildWindowCard(root, size);
  if (page) Picture(card, "card:0.08", pal::Alpha(pal::deepNavy, 0.96f), true);
  auto* window = root->AddComponent<LeagueWindow>();
  window->scaledRoot = card;
  const float top = size.y / 2;
  window->leagueTitle = Label("LeagueTitle", card, "", top - 90, 60);
  window->messageText = Fit(Label("Message", card, "", top - 170, 36), 24);
  engine::GameObject* timer = Place("Timer", card, {0.5f, 0.5f}, {0, top - 240}, {600, 60});
  engine::Text* timerText = Write(timer, "", 36, pal::goldLight);
  auto* listener = timer->AddComponent<TimerListener>();
  listener->timeFormat = TimeFormat::custom;
  listener->timerText = timerText;
  listener->waitForSetup = true;
  listener->remainingTimeText = [](double seconds) { return GetTournamentRemainingTimeText(seconds); };
  window->timerListener = listener;
  listener->onTimerIsUp.Add(window, [window] { window->OnTimesUp(); });
  // For the 1520 high card, top is 760 and the list is 1520 - 300 - 240 = 980 high. Its centre
  // lies at 760 - 280 - 490 = -10, so it reaches from 480 down to -500, clear of the button at
  // -650.
  const float listHeight = size.y - 300 - 240;
  ScrollLeaderboardWithGap* board =
      BuildLeaderboardView(card, {0, top - 280 - listHeight / 2}, {size.x - 60, listHeight});
  auto* controller = board->gameObject()->AddComponent<LeagueLeaderboardController>();
  controller->scrollLeaderboard = board;
  window->leaderboardController = controller;
  return window;
}

}  // namespace

engine::GameObject* BuildLeaderboardPage(engine::GameObject* parent, const std::string& name,
                                         std::function<void()> onNext) {
  using namespace ui_build;
  RegisterLeagueTournamentWindows();
  engine::GameObject* content = engine::GameObject::Create(name, parent);
  Stretch(content);
  LeagueWindow* window = BuildTable(content, {980, kTableHeight}, true);
  // The host's step is kept twice: the button calls it on a press, and ShowResultWindow's callback
  // calls it when the end window closes.
  window->hostNext = onNext;
  engine::GameObject* next = Button("NextButton", window->scaledRoot, "rewardWindowNext", kButtonY, onNext);
  window->nextButton = next->AddComponent<engine::CanvasGroup>();
  content->SetActive(false);
  return content;
}

void RegisterLeagueWindows() {
  RegisterLeagueTournamentWindows();
  RegisterLeagueGamesWindow();
  engine::Resources::RegisterTemplate("Windows/Wins/leagueWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    root.SetName(ToString(CanvasWins::leagueWindow));
    LeagueWindow* window = BuildTable(&root, {980, kTableHeight}, false);
    window->destroyAfterClose = true;
    engine::GameObject* close = Button("CloseButton", window->scaledRoot, "close", kButtonY,
                                       Call(window, &LeagueWindow::CloseButton));
    // Close takes the Next role here, so ShowNext acts on it. The opener does not call Prepare, so
    // nothing hides it beforehand.
    window->nextButton = close->AddComponent<engine::CanvasGroup>();
  });
  engine::Resources::RegisterTemplate(
      "Windows/Wins/leagueCoreLeaderboardWindow", [](engine::GameObject& root) {
        using namespace ui_build;
        root.SetName(ToString(CanvasWins::leagueCoreLeaderboardWindow));
        ui_build::Stretch(&root);
        auto* host = root.AddComponent<LeagueCoreLeaderboardWindow>();
        host->destroyAfterClose = true;
        engine::GameObject* inner = Cover("LeagueWindow", &root);
        LeagueWindow* window = BuildTable(inner, {980, kTableHeight}, true);
        // Close calls the host and not the inner table, so that the whole window closes. Prepare
        // hides it until ShowNext runs.
        engine::GameObject* close = Button("CloseButton", window->scaledRoot, "close", kButtonY,
                                           Call(host, &LeagueCoreLeaderboardWindow::CloseButton));
        window->nextButton = close->AddComponent<engine::CanvasGroup>();
        host->leagueWindow = window;
      });
}

void ShowLeagueWindowForGame(const LeagueGame& game) {
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leagueWindow);
  auto* window = content ? content->GetComponent<LeagueWindow>() : nullptr;
  if (!window) return;
  // Setup must precede Show, because the animation that Show starts reads the places worked out
  // here.
  window->Setup(game, true);
  WindowsManager::instance().CreateWindow(content).Show();
}

}  // namespace tg
