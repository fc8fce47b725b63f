/*
 * Leads the player through the result pages after a won level. Start fills a stack of page names
 * and puts the top one on the window; each later step takes the name given by the current page or,
 * failing that, the next from the stack. A page is prepared before the window moves to it and run
 * through a callback handed to the window. When no name is left, the level flow decides whether
 * the window closes and the next level starts. The second half builds the window and its pages,
 * whose names must match those used in the stack.
 */
#include "crossword/level_complete_results_controller.h"

#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_mini_window.h"
#include "core/temp_variables.h"
#include "crossword/cross_controller.h"
#include "crossword/find_in_scene.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "leagues/core_tournament.h"
#include "leagues/league_core_scrore_window.h"
#include "leagues/league_points_mini_win.h"
#include "leagues/league_window.h"
#include "meta/achievements_controller.h"
#include "meta/progress_bars_controller.h"
#include "ui/ui_build.h"

namespace tg {

namespace {

// Null content gives null, so callers need only one check for both a missing object and one
// without a mini window.
IMiniWindow* MiniWindowOf(engine::GameObject* content) {
  return content ? content->GetComponent<IMiniWindow>() : nullptr;
}

}  // namespace

void LevelCompleteResultsController::Start() {
  IGameManager& hub = GameManager::Instance();
  // The stack is filled in reverse: with "leaguePoints" pushed on top of "progressBars", the
  // league points come first. Without a tournament, and with a current level of 3 or less, only
  // "progressBars" is left.
  winQueue = {"progressBars"};
  if (FindCoreTournament()) {
    winQueue.push_back("leaguePoints");
  } else {
    engine::Log::Info("Турнир на прохождение неактивен.");
    // The progress already points at the next level, so above 3 means the won level is 3 or later.
    if (hub.GameStateTools() && hub.GameStateTools()->GetCurrentLevelId() > 3) {
      CreateCoreTournament();
      // Set only when the tournament is created here, not when one was already running.
      if (TempVariables* temp = hub.TempVariables()) temp->showTournamentStart = true;
      winQueue.push_back("leaguePoints");
    }
  }
  AchievementsController::CheckAchievement(AchievementName::firstLevel);
  AchievementsController::CheckAchievement(AchievementName::fishSticks);

  // The stack holds at least "progressBars" at this point, so back() is valid.
  const std::string first = winQueue.back();
  winQueue.pop_back();
  LeagueCoreScroreWindow* window = resultWindow.get();
  if (!window) return;
  // The page is laid out now, but its run waits in onWinShown. If the page is missing, the
  // callback already on the window is left as it was.
  if (std::function<void()> run = PreparePage(first, window->currentPage())) window->onWinShown = run;
}

// A press within half a second of an accepted one is dropped, so a double tap does not skip a
// page. The flag is raised before the page changes, and the timer checks that the controller still
// exists before lowering it.
void LevelCompleteResultsController::NextButton() {
  if (noNextButton) {
    engine::Log::Info("NoNextButton");
    return;
  }
  noNextButton = true;
  engine::Ref<LevelCompleteResultsController> self(this);
  engine::Tween::DelayedCall(
      kNextRefusal,
      [self] {
        if (LevelCompleteResultsController* controller = self.get()) controller->noNextButton = false;
      },
      true, this);
  HandOn();
}

void LevelCompleteResultsController::HandOn() {
  engine::Ref<LevelCompleteResultsController> self(this);
  std::string next;
  // A name from the page wins over the stack and leaves it untouched. This is how "leaderboard" or
  // "leagueResults" can come in between: Start does not push them, and the stacked pages follow
  // afterwards.
  if (IMiniWindow* page = CurrentPage()) next = page->GetNameOfNext();
  if (next.empty() && !winQueue.empty()) {
    next = winQueue.back();
    winQueue.pop_back();
  }

  if (next.empty()) {
    GameStateTools* tools = GameManager::Instance().GameStateTools();
    if (!tools) return;
    // The answer may come after the window is gone or closed, so the callback holds a reference
    // and checks both. With startNext false the window stays open and no level starts.
    tools->CheckEventsBeforeNextLevel([self](bool startNext) {
      LevelCompleteResultsController* controller = self.get();
      if (!startNext || !controller || controller->closedWindow) return;
      // Looked up before closing and held as a reference. Closing can destroy this window, so the
      // controller is not used after CloseWindow, and the level is started only if it still
      // exists.
      engine::Ref<CrossController> crossword(FindInActiveScene<CrossController>());
      controller->CloseWindow();
      if (CrossController* level = crossword.get()) level->StartGame();
    });
    return;
  }

  engine::Log::Info("Next content name:" + next);
  LeagueCoreScroreWindow* window = resultWindow.get();
  if (!window) return;
  // The window moves only when there is a page to show; an unknown name has been logged and leaves
  // the current page in place.
  if (std::function<void()> run = PreparePage(next, window->GetNextPage())) window->MoveToTheNextPage(run);
}

std::function<void()> LevelCompleteResultsController::PreparePage(const std::string& name,
                                                                  engine::GameObject* page) {
  engine::GameObject* content = ContentByName(name);
  if (!content) {
    engine::Log::Error("Result window: no page \"" + name + "\".");
    return {};
  }
  // Uses resultWindow without a check, so callers must have made sure that it exists. The content
  // is placed before Prepare is called on it.
  resultWindow->SetContentToPage(page, content);
  if (IMiniWindow* mini = MiniWindowOf(content)) mini->Prepare();
  // The returned function runs later, when the page is shown, and does nothing if the content has
  // been destroyed by then.
  engine::Ref<engine::GameObject> contentRef(content);
  return [contentRef] {
    if (IMiniWindow* shown = MiniWindowOf(contentRef.get())) shown->Run();
  };
}

void LevelCompleteResultsController::CloseWindow() {
  // Passes the close on to the window once; further calls have no effect.
  if (closedWindow) return;
  closedWindow = true;
  if (LeagueCoreScroreWindow* window = resultWindow.get()) window->CloseButton();
}

engine::GameObject* LevelCompleteResultsController::ContentByName(const std::string& name) const {
  // Names are compared exactly and the first match wins. Both an unknown name and an entry whose
  // content is gone give null.
  for (const WindowSettings& entry : windowSettings)
    if (entry.name == name) return entry.content.get();
  return nullptr;
}

IMiniWindow* LevelCompleteResultsController::CurrentPage() const {
  LeagueCoreScroreWindow* window = resultWindow.get();
  return window ? MiniWindowOf(window->GetContentOfCurrentPage()) : nullptr;
}

}  // namespace tg

namespace tg {

namespace {

// The words of the level just won, for its league points: every board word (the level is complete)
// and the extra words found in it.
LevelWordsFound WonLevelWords() {
  LevelWordsFound words;
  // Without a crossword controller in the active scene both lists stay empty.
  if (CrossController* level = FindInActiveScene<CrossController>()) {
    for (const Word& w : level->GetWordsData().words) words.board.push_back(w.text);
    words.extra = level->GetFoundExistWords();
  }
  return words;
}

void BuildLeagueCoreScoreWindow(engine::GameObject& root) {
  root.SetName(ToString(CanvasWins::leagueCoreScoreWindow));
  ui_build::Stretch(&root);
  ui_build::Picture(&root, "", engine::palette::shadow, true);
  auto* window = root.AddComponent<LeagueCoreScroreWindow>();
  // The window goes away after closing, so the references held by delayed callbacks must be
  // checked before use.
  window->destroyAfterClose = true;
  auto* results = root.AddComponent<LevelCompleteResultsController>();
  results->resultWindow = window;

  engine::GameObject* pages = ui_build::Cover("Pages", &root);
  engine::GameObject* start = ui_build::Cover("StartPage", pages);
  ui_build::Cover("Holder", start);
  window->startPage = start;
  // Later pages get the same inner "Holder" as the start page, so the window finds one layout on
  // all of them.
  window->buildPage = [](engine::GameObject& page) { ui_build::Cover("Holder", &page); };

  engine::GameObject* contents = ui_build::Cover("Contents", &root);
  window->contentRoot = contents;
  // One callback serves all four pages, so the half-second refusal is shared between their
  // buttons. The controller has to exist before the pages are built.
  const std::function<void()> next = ui_build::Call(results, &LevelCompleteResultsController::NextButton);
  results->windowSettings = {
      {"leaguePoints", BuildLeaguePointsPage(contents, "leaguePoints", next, &WonLevelWords)},
      {"leaderboard", BuildLeaderboardPage(contents, "leaderboard", next)},
      {"leagueResults", BuildLeagueResultsPage(contents, "leagueResults", next)},
      {"progressBars", BuildProgressBarsPage(contents, "progressBars", next)},
  };
}

}  // namespace

void RegisterLeagueCoreScoreWindow() {
  engine::Resources::RegisterTemplate(kLeagueCoreScoreWindowPath, &BuildLeagueCoreScoreWindow);
}

}  // namespace tg
