// The league table window: the tournament's table under the tier's name, how many go up, the time left,
// and a Next button shown once the player's climb has been played as the card swap. It remembers the
// player's place from the last time it was set up ("LeagueOldPlayerPos_" + event), so a climb plays
// once. The same component is the window leagueWindow (a league game's chart), the inside of
// leagueCoreLeaderboardWindow (the league button's table) and the page "leaderboard" after a level.
#pragma once

#include <functional>
#include <string>

#include "core/i_mini_window.h"
#include "engine/core/object.h"
#include "leagues/league_model.h"
#include "ui/win_basic.h"
#include "ui/win_instant.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class LeagueLeaderboardController;
class LeagueTournamentIsEndWindow;
class TimerListener;
struct LeagueSettings;

class LeagueWindow final : public Win_Basic, public IMiniWindow {
 public:
  engine::Ref<engine::Text> leagueTitle, messageText;
  engine::Ref<LeagueLeaderboardController> leaderboardController;
  engine::Ref<engine::CanvasGroup> nextButton;
  engine::Ref<TimerListener> timerListener;
  // The page host's Next, when shown as a page.
  std::function<void()> hostNext;
  int oldPlayerPos = -1;
  int newPlayerPos = -1;
  bool needSwap = false;
  std::string eventId = "eloBattle";
  // The page that follows. None: after the table the chain takes its queue ("progressBars"); the points
  // page here would come back and award the level again.
  std::string nextWindowName;
  bool simulateCoreTournamentBeforeOpen = false;

  void Show(Action onComplete) override;
  void Setup(const LeagueGame& leagueGame, bool simulateBefore);
  void Prepare() override;
  void Run() override;
  std::string GetNameOfNext() override { return nextWindowName; }
  void SwapAnimation();
  void SetMessageText(const LeagueSettings& tier);
  void OnTimesUp();
  LeagueTournamentIsEndWindow* ShowResultWindow();
  void Update() override;

 private:
  void ShowNext();
};

class LeagueCoreLeaderboardWindow final : public Win_Instant {
 public:
  engine::Ref<LeagueWindow> leagueWindow;
  void Show(Action onComplete) override;
};

void RegisterLeagueWindows();
// The page "leaderboard" of the level-result window, under `parent`; `onNext` is the host's Next.
engine::GameObject* BuildLeaderboardPage(engine::GameObject* parent, const std::string& name,
                                         std::function<void()> onNext);
// Opens leagueWindow for a league game, caught up first.
void ShowLeagueWindowForGame(const LeagueGame& game);

}  // namespace tg
