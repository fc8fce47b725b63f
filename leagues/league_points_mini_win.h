// The league pages after a level: the points page ("leaguePoints"), whose blocks count up the level's
// progress, letters and extra-word parts and then the total "+ N", and the results page
// ("leagueResults"), which settles an ended tournament and opens the end window over the chain.
//
// The level's points are awarded when the page is prepared, as soon as the level is won: the counting
// only shows them, so a stop during it loses nothing, and the award's token keeps a page that comes back
// from awarding the level twice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/i_mini_window.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class LeagueLeaderboardController;
class SkeletonGraphic;

class PointsBlock final : public engine::Component {
 public:
  engine::Ref<engine::Text> titleText, pointsText;
  int points = 0;

  void OnEnable() override;
  void SetPoints(int value) { points = value; }
  void AnimateBlock(std::function<void()> onComplete);
  void AnimatePoints(std::function<void(int)> onComplete);
};

// The words of the level just won: the board's and the extra ones.
struct LevelWordsFound {
  std::vector<std::string> board;
  std::vector<std::string> extra;
};

class LeaguePointsMiniWin final : public engine::Component, public IMiniWindow {
 public:
  static constexpr const char* kAnimIdKey = "PLCAnimId";

  engine::Ref<SkeletonGraphic> crab;
  engine::Ref<engine::Text> messageText, totalPointsText, totalTitle;
  engine::Ref<engine::CanvasGroup> nextButton, pointsRoot;
  engine::Ref<PointsBlock> pointsBlockProgress, pointsBlockDifficult, pointsBlockExtra;
  int progress = 100;
  int letters = 0;
  int extra = 0;
  int addPoints = 30;
  std::string nextWinName;
  int animationId = 2;
  int maxAnimationIndex = 18;
  // The words of the won level; the level's host sets it.
  std::function<LevelWordsFound()> levelWords;

  void Prepare() override;
  void Run() override;
  std::string GetNameOfNext() override { return nextWinName; }
  void AnimateTotalPoints(int total);
  int GetAnimationId();

 private:
  void RunBlocks(std::vector<PointsBlock*> blocks, size_t at, int total);
  void ShowNext();
};

class LeagueResultsWindow final : public engine::Component, public IMiniWindow {
 public:
  engine::Ref<LeagueLeaderboardController> leaderboardController;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::CanvasGroup> nextButton;

  void Prepare() override;
  void CalcResults();
  void Run() override {}
  std::string GetNameOfNext() override { return {}; }
};

engine::GameObject* BuildLeaguePointsPage(engine::GameObject* parent, const std::string& name,
                                          std::function<void()> onNext,
                                          std::function<LevelWordsFound()> words);
engine::GameObject* BuildLeagueResultsPage(engine::GameObject* parent, const std::string& name,
                                           std::function<void()> onNext);

}  // namespace tg
