// Script steps of the leagues:
//   develop-mode on|off          switches developer mode (the league's developer tools need it)
//   league-dev ACTION [N]        a developer tool: player-points N (adds N, may be negative),
//                                bot-points (every bot +0..299), end-timer (the tournament ends in 10 s),
//                                end-now (it ends at once),
//                                add-hours N (the next catch-up simulates N more hours), new-league
//   expect-league-place N        until the player stands at place N of the current table
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/script_driver.h"
#include "core/develop_mode.h"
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

}  // namespace

void RegisterLeaguesSteps(StepRegistry& r) {
  r.Register("develop-mode", "develop-mode on|off", DevelopModeStep);
  r.Register("league-dev", "league-dev ACTION [N]", LeagueDev);
  r.Register("expect-league-place", "expect-league-place N", ExpectLeaguePlace);
}

}  // namespace tg
