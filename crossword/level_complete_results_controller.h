// Runs the pages of the level-result window: "leaguePoints" (while the core tournament runs), then
// "progressBars"; after the last page Next asks the level flow for due events and starts the next level.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class IMiniWindow;
class LeagueCoreScroreWindow;

struct WindowSettings {
  std::string name;
  engine::Ref<engine::GameObject> content;
};

class LevelCompleteResultsController final : public engine::Component {
 public:
  // Set by the window template.
  engine::Ref<LeagueCoreScroreWindow> resultWindow;
  std::vector<WindowSettings> windowSettings;

  std::vector<std::string> winQueue;  // a stack: the back is the top
  bool noNextButton = false;
  bool closedWindow = false;

  static constexpr float kNextRefusal = 0.5f;

  // Builds the page stack and puts its first page on the window.
  void Start() override;
  // Bound to every page's Next button.
  void NextButton();
  // Goes on to the next page, or past the last to the level flow, without the refusal of a Next press:
  // for a page that hands on by itself.
  void HandOn();
  void CloseWindow();

 private:
  engine::GameObject* ContentByName(const std::string& name) const;
  // Puts the named page's content on `page` and prepares it; gives the page's run, or none (logged) when
  // the window has no such page.
  std::function<void()> PreparePage(const std::string& name, engine::GameObject* page);
  IMiniWindow* CurrentPage() const;
};

inline constexpr const char* kLeagueCoreScoreWindowPath = "Windows/Wins/leagueCoreScoreWindow";

// Registers the template of window leagueCoreScoreWindow: the sliding host, this controller and the
// pages "leaguePoints", "leaderboard", "leagueResults" and "progressBars", each with its Next button.
// Calling it again changes nothing.
void RegisterLeagueCoreScoreWindow();

}  // namespace tg
