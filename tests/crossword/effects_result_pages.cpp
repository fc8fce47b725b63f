/*
 * Walks through the result window shown after a won level and checks which pages appear, when a
 * press on Next is refused and when the window closes. The fixture builds the hub objects, swaps
 * in ad rules that a test can switch, and opens the window through the windows manager. Each case
 * then alternates presses with waits, since a press counts only if enough time has passed since
 * the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ad_rules.h"
#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_game_objects.h"
#include "core/temp_variables.h"
#include "crossword/level_complete_results_controller.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "leagues/league_core_scrore_window.h"
#include "tests/core/hub_objects.h"
#include "tests/crossword/crossword_parts.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

// Nothing is due but the no-ads offer, while the test says so.
struct OfferRules final : IAdRules {
  bool offerDue = false;
  bool ItIsTimeToOffer() override { return offerDue; }
  void ShowNoAdsOffer(std::function<void()>) override {}
  bool NeedToShowAlterStoreNotice() override { return false; }
  // Reports at once that no ad was shown, so a flow waiting for the callback goes on without
  // delay.
  void ShowInterstitial(AnalyticsPlace, int, std::function<void(bool)> after, bool) override { after(false); }
};

class ResultPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::InstallCrosswordParts();
    hub = testing::BuildHubObjects(world);
    ASSERT_NE(hub, nullptr);
    auto owned = std::make_unique<OfferRules>();
    // The hub takes ownership of the rules. The raw pointer stays behind so that a test can switch
    // offerDue while the window is open.
    rules = owned.get();
    hub->GameStateTools()->SetAdRules(std::move(owned));
    RegisterLeagueCoreScoreWindow();
  }

  // Opens the result window after the level before `currentLevel` was won.
  void OpenResults(int currentLevel) {
    // The progress names the level to be played next, so 4 here stands for a win on level 3.
    hub->GameObjects()->PlayerProgress()->SetCurrentLevelId(currentLevel);
    engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leagueCoreScoreWindow);
    ASSERT_NE(content, nullptr);
    container = &WindowsManager::instance().CreateWindow(content);
    container->Show();
    results = content->GetComponent<LevelCompleteResultsController>();
    window = content->GetComponent<LeagueCoreScroreWindow>();
    world.StepFor(2.0);
  }
  std::string Page() {
    // Once the window object is gone the Ref is empty and the page name is an empty string, not a
    // crash.
    engine::GameObject* content = window ? window->GetContentOfCurrentPage() : nullptr;
    return content ? content->name() : std::string();
  }
  // A window that has begun to close counts as closed, even while its container is still shown.
  bool Open() const { return container && container->isShown() && !container->isClosing(); }

  engine::testing::World world;
  GameManager* hub = nullptr;
  OfferRules* rules = nullptr;
  engine::Ref<WindowContainer> container;  // a closed window may give its container up
  engine::Ref<LevelCompleteResultsController> results;
  engine::Ref<LeagueCoreScroreWindow> window;
};

// From the third level on the league points page comes first (the tournament starts there), then the
// progress page; before it the progress page is the only one.
TEST_F(ResultPagesTest, TheLeaguePageJoinsFromTheThirdLevelOn) {
  struct Case {
    int currentLevel;
    bool leaguePage;
    std::vector<std::string> pages;
  };
  const Case cases[] = {{3, false, {"progressBars"}}, {4, true, {"leaguePoints", "progressBars"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentLevel);
    // Both cases share one hub, so the flag is cleared first; otherwise an earlier value could
    // pass for one set by OpenResults.
    hub->TempVariables()->showTournamentStart = false;
    OpenResults(c.currentLevel);
    EXPECT_EQ(hub->TempVariables()->showTournamentStart, c.leaguePage);
    std::vector<std::string> shown;
    // The limit of five presses ends the loop even if the window never closes. The 0.6 s wait
    // after each press is longer than the half second in which a further press is refused.
    for (int press = 0; press < 5 && Open(); ++press) {
      shown.push_back(Page());
      results->NextButton();
      world.StepFor(0.6);
    }
    EXPECT_EQ(shown, c.pages);
    EXPECT_FALSE(Open()) << "Next on the last page closes the window";
  }
}

TEST_F(ResultPagesTest, ASecondPressWithinHalfASecondIsRefused) {
  OpenResults(2);
  rules->offerDue = true;  // the first press opens an event window and leaves the result window open
  results->NextButton();
  world.StepFor(0.2);
  // With the offer gone, an accepted press would close the window, so its staying open proves that
  // this one was refused.
  rules->offerDue = false;
  results->NextButton();
  EXPECT_TRUE(world.Logged("NoNextButton"));
  EXPECT_TRUE(Open()) << "the refused press did not close the window";
  // 0.2 + 0.5 = 0.7 s have passed since the first press, so the next one is accepted.
  world.StepFor(0.5);
  results->NextButton();
  world.StepFor(0.6);
  EXPECT_FALSE(Open());
}

TEST_F(ResultPagesTest, AnEventWindowKeepsTheResultWindowOpenUntilTheNextPress) {
  OpenResults(2);
  rules->offerDue = true;
  results->NextButton();
  world.StepFor(0.6);
  EXPECT_TRUE(Open());
  // The offer took up this press, so the controller must not record the window as closed; the same
  // button has to work again.
  EXPECT_FALSE(results->closedWindow);
  rules->offerDue = false;
  results->NextButton();
  world.StepFor(0.6);
  EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace tg
