// Script steps of the leagues:
//   develop-mode on|off          switches developer mode (the league's developer tools need it)
//   league-dev ACTION [N]        a developer tool: player-points N (adds N, may be negative),
//                                bot-points (every bot +0..299), end-timer (the tournament ends in 10 s),
//                                end-now (it ends at once),
//                                add-hours N (the next catch-up simulates N more hours), new-league
//   expect-league-place N        until the player stands at place N of the current table
//   league-pages                 through the league pages of a level's result (points, table, results and
//                                the welcome, end and prize windows over them) to its progress page
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/game_script_host.h"
#include "app/script_driver.h"
#include "core/develop_mode.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "leagues/develop_leagues_window.h"
#include "leagues/league_controller.h"

namespace tg {

namespace {

std::unique_ptr<ScriptStep> DevelopModeStep(const StepArgs& a, std::string& error) {
  if (a.words.size() != 1 || (a.words[0] != "on" && a.words[0] != "off")) {
    error = "expected on or off";
    return nullptr;
  }
  const bool on = a.words[0] == "on";
  return MakeFrameSequence({[on](StepContext&) { DevelopMode::TurnDevelopMode(on); }});
}

std::unique_ptr<ScriptStep> LeagueDev(const StepArgs& a, std::string& error) {
  const std::string action = a.words.empty() ? "" : a.words[0];
  std::optional<double> n = a.words.size() == 2 ? ParseNumber(a.words[1]) : std::nullopt;
  const int amount = n ? static_cast<int>(*n) : 0;
  std::function<void(DevelopLeaguesWindow&)> run;
  if (action == "player-points" && n)
    run = [amount](DevelopLeaguesWindow& dev) { dev.AddPlayerPoints(amount); };
  else if (action == "bot-points" && a.words.size() == 1)
    run = [](DevelopLeaguesWindow& dev) { dev.AddRandomPointsToLeaguePlayers(); };
  else if (action == "end-timer" && a.words.size() == 1)
    run = [](DevelopLeaguesWindow& dev) { dev.SetEndLeagueTimer(); };
  else if (action == "end-now" && a.words.size() == 1)
    run = [](DevelopLeaguesWindow& dev) { dev.EndLeagueNow(); };
  else if (action == "add-hours" && n)
    run = [amount](DevelopLeaguesWindow&) { LeagueDevelopAddTimeButton::AddTime(amount); };
  else if (action == "new-league" && a.words.size() == 1)
    run = [](DevelopLeaguesWindow& dev) { dev.StartNewLeague(); };
  if (!run) {
    error = "expected player-points N, bot-points, end-timer, end-now, add-hours N or new-league";
    return nullptr;
  }
  class Step final : public ScriptStep {
   public:
    explicit Step(std::function<void(DevelopLeaguesWindow&)> run) : run_(std::move(run)) {}
    StepStatus Tick(StepContext& c) override {
      if (!DevelopMode::IsDevelopMode()) {
        c.error = "league-dev needs developer mode (develop-mode on)";
        return StepStatus::Failed;
      }
      DevelopLeaguesWindow tools;
      run_(tools);
      return StepStatus::Done;
    }

   private:
    std::function<void(DevelopLeaguesWindow&)> run_;
  };
  return std::make_unique<Step>(std::move(run));
}

std::unique_ptr<ScriptStep> ExpectLeaguePlace(const StepArgs& a, std::string& error) {
  std::optional<double> n = a.words.size() == 1 ? ParseNumber(a.words[0]) : std::nullopt;
  if (!n) {
    error = "expected a place";
    return nullptr;
  }
  const int place = static_cast<int>(*n);
  return MakeWaitStep(
      [place](StepContext&) {
        LeagueController* leagues = LeagueController::Find();
        return leagues && leagues->GetPlayerPosByGameId(kCoreTournament) == place;
      },
      "the player is not at place " + std::to_string(place));
}

engine::GameObject* FindActive(engine::GameObject* go, std::string_view nameOrPath) {
  if (!go->activeInHierarchy()) return nullptr;
  engine::GameObject* found = MatchesNameOrPath(*go, nameOrPath) ? go : nullptr;
  for (engine::GameObject* child : go->children())
    if (engine::GameObject* deeper = FindActive(child, nameOrPath)) found = deeper;
  return found;
}

engine::GameObject* FindActive(std::string_view nameOrPath) {
  engine::GameObject* found = nullptr;
  for (engine::Scene* scene : {&engine::Scenes().activeScene(), &engine::Scenes().keptScene()})
    for (engine::GameObject* root : scene->rootObjects())
      if (engine::GameObject* go = FindActive(root, nameOrPath)) found = go;
  return found;
}

bool FullyShown(std::string_view nameOrPath) {
  engine::GameObject* go = FindActive(nameOrPath);
  for (engine::GameObject* at = go; at; at = at->parent())
    if (auto* group = at->GetComponent<engine::CanvasGroup>(); group && group->alpha < 1) return false;
  return go != nullptr;
}

// Presses what a player presses on the league pages until the progress page is on: the league windows
// over the pages first, then each page's Next once it shows.
class LeaguePages final : public ScriptStep {
 public:
  StepStatus Tick(StepContext& c) override {
    if (pressed_) {
      c.engine.input().QueuePointer(at_, false);
      pressed_ = false;
      lastPress_ = c.elapsed;
      return StepStatus::Running;
    }
    // The result window refuses a second Next within half a second.
    if (c.elapsed - lastPress_ < 0.7) return StepStatus::Running;
    static const char* const kTargets[] = {"leagueTournamentWelcomeWindow/Card/CloseButton",
                                           "rewardItemsWindow/Card/NextButton",
                                           "leagueTournamentIsEndWindow/Card/CloseButton",
                                           "leaguePoints/Card/NextButton",
                                           "leaderboard/Card/NextButton",
                                           "leagueResults/Card/NextButton"};
    for (const char* target : kTargets) {
      if (!FullyShown(target)) continue;
      std::optional<engine::Vector2> centre = c.host.ObjectScreenCentre(target);
      if (!centre) continue;
      at_ = *centre;
      c.engine.input().QueuePointerMove(at_);
      c.engine.input().QueuePointer(at_, true);
      pressed_ = true;
      return StepStatus::Running;
    }
    if (FindActive("progressBars")) return StepStatus::Done;
    if (c.elapsed < c.timeout * 3) return StepStatus::Running;
    c.error = "the league pages did not lead to the progress page";
    return StepStatus::Failed;
  }

 private:
  bool pressed_ = false;
  engine::Vector2 at_;
  double lastPress_ = -1;
};

std::unique_ptr<ScriptStep> LeaguePagesStep(const StepArgs& a, std::string& error) {
  if (!a.words.empty()) {
    error = "takes no arguments";
    return nullptr;
  }
  return std::make_unique<LeaguePages>();
}

}  // namespace

void RegisterLeaguesSteps(StepRegistry& r) {
  r.Register("league-pages", "league-pages", LeaguePagesStep);
  r.Register("develop-mode", "develop-mode on|off", DevelopModeStep);
  r.Register("league-dev", "league-dev ACTION [N]", LeagueDev);
  r.Register("expect-league-place", "expect-league-place N", ExpectLeaguePlace);
}

}  // namespace tg
