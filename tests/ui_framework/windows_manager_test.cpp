/*
 * Drives the WindowsManager through GameObjects and a test world to pin down sorting numbers,
 * history, name lookup, duplicates and scene changes. Open creates and shows a window, world.Step
 * lets the deferred showing happen, and HistoryNames turns the manager's history into names that
 * compare easily. The manager is one shared instance, and several tests expect numbering to begin
 * at 100, so it has to be empty when a test starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "ui/windows_manager.h"

using namespace engine;
using namespace tg;

namespace {

struct WindowsTest : ::testing::Test {
  engine::testing::World world;
  WindowsManager& manager = WindowsManager::instance();

  WindowContainer& Open(const std::string& name) {
    return manager.CreateWindow(GameObject::Create(name)).Show();
  }
  std::vector<std::string> HistoryNames() const {
    std::vector<std::string> out;
    for (WindowContainer* w : manager.history()) out.push_back(w->winName());
    return out;
  }
};

TEST_F(WindowsTest, HistoryAndSortingFollowTheOrderOfShowing) {
  WindowContainer& a = Open("shopWindow");
  WindowContainer& b = Open("leagueWindow");
  EXPECT_EQ(a.sortingOrder(), 100);
  EXPECT_EQ(b.sortingOrder(), 101);
  // Sorting numbers are given out by CreateWindow, so they could be checked at once; the history
  // fills only in the next frame.
  world.Step();
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"shopWindow", "leagueWindow"}));
  EXPECT_EQ(manager.GetPreviousWindow(), &a);

  // Showing the lower window again raises it above the other and moves it to the top, listed once.
  EXPECT_EQ(&manager.CreateWindow(a.content()), &a);
  EXPECT_EQ(a.sortingOrder(), 102);
  a.Show();
  world.Step();
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"leagueWindow", "shopWindow"}));

  a.Close();
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"leagueWindow"}));
  EXPECT_EQ(manager.GetPreviousWindow(), nullptr);
  // A window placed while another is still open sorts above everything given out so far.
  EXPECT_EQ(Open("messageWindow").sortingOrder(), 103);
}

TEST_F(WindowsTest, SortingStartsOverOnlyWhenNoWindowIsLeft) {
  WindowContainer& a = Open("shopWindow");
  WindowContainer& pending = manager.CreateWindow(GameObject::Create("leagueWindow"));
  world.Step();
  a.Close();  // the history is empty, but a placed window still has to sort below newer ones
  // shopWindow took 100 and the pending window 101, so this one gets 102.
  EXPECT_EQ(Open("messageWindow").sortingOrder(), 102);
  pending.Close();
  world.Step();
  for (WindowContainer* w : manager.windows()) w->Close();
  // With the windows closed the numbering restarts, and the next window is expected at 101 rather
  // than 103.
  EXPECT_EQ(Open("optionsWindow").sortingOrder(), 101);
}

TEST_F(WindowsTest, HidePreviousSwitchesTheWindowBelowOffWhileShown) {
  WindowContainer& a = Open("shopWindow");
  world.Step();
  // The flag is set after Show and still counts, because showing takes effect only in the next
  // Step.
  WindowContainer& b = Open("leagueWindow").SetHidePreviousWindow(true);
  world.Step();
  EXPECT_FALSE(a.canvas()->enabled());
  EXPECT_TRUE(b.canvas()->enabled());
  b.Close();
  // Close switches the lower canvas back on at once, without a Step.
  EXPECT_TRUE(a.canvas()->enabled());
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"shopWindow"}));
}

TEST_F(WindowsTest, ShowRunsOneFrameLaterEvenWithTimeStopped) {
  world.SetTimeScale(0);
  int shown = 0;
  WindowContainer& win = Open("shopWindow");
  win.OnShown([&] { ++shown; });
  EXPECT_FALSE(win.content()->activeSelf());
  EXPECT_TRUE(manager.history().empty());
  world.Step();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(win.isShown());
  EXPECT_TRUE(win.content()->activeInHierarchy());
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"shopWindow"}));
}

TEST_F(WindowsTest, FindingByNameMatchesTheWholeId) {
  Open("leagueCoreScoreWindowSide");
  // A search by prefix would return the open window here.
  EXPECT_EQ(manager.FindWindowContainerByWinName("leagueCoreScoreWindow"), nullptr);
  EXPECT_NE(manager.FindWindowContainerByWinName("leagueCoreScoreWindowSide"), nullptr);
}

TEST_F(WindowsTest, ASecondContentOfAHeldNameIsDestroyedAndTheHeldWindowRaised) {
  WindowContainer& held = Open("shopWindow");
  world.Step();
  // The Ref lets the test ask alive() after the object is destroyed, which is checked one Step
  // later.
  Ref<GameObject> duplicate = GameObject::Create("shopWindow");
  EXPECT_EQ(&manager.CreateWindow(duplicate.get()), &held);
  EXPECT_EQ(held.sortingOrder(), 101);
  world.Step();
  EXPECT_FALSE(duplicate.alive());
  EXPECT_EQ(manager.windows().size(), 1u);
  EXPECT_NE(held.content(), nullptr);
}

TEST_F(WindowsTest, ASceneChangeDropsAllButTheKeptWindows) {
  Scenes().Register("Next", [](Scene&) {});
  int hiddenKept = 0;
  WindowContainer& kept = Open("loadingPanel").SetKeepAcrossScenes(true);
  kept.OnHidden([&] { ++hiddenKept; });
  Open("shopWindow");
  world.Step();
  // Stops the test if loading is refused, since the later checks would otherwise describe the old
  // scene.
  ASSERT_TRUE(Scenes().LoadScene("Next"));
  world.Step(2);
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"loadingPanel"}));
  EXPECT_EQ(manager.FindWindowContainerByWinName("shopWindow"), nullptr);
  EXPECT_TRUE(kept.content()->activeInHierarchy());
  // The kept window has to survive the change without its hidden callback running.
  EXPECT_EQ(hiddenKept, 0);
}

}  // namespace
