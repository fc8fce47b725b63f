/*
 * Tests the windows manager: the history of open windows, the pool of containers and the reuse of
 * both. Open puts a content in a container and asks for its show, which runs a frame later and
 * adds it to the history; Close takes it out again at once. Containers stay in the pool while a
 * window is left in the history and go when it empties, so several tests keep one extra window
 * open. The logging windows record refreshes and hides to show their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "tests/ui/windows_fixture.h"

using namespace engine;
using namespace tg;
using tg::testing::LoggingWindow;
using Strings = std::vector<std::string>;

namespace {

struct WindowsTest : tg::testing::WindowsFixture {};

TEST_F(WindowsTest, HistoryAndSortingFollowTheOrderOfShowing) {
  WindowContainer& a = Open("shopWindow");
  WindowContainer& b = Open("leagueWindow");
  EXPECT_EQ(a.sortingOrder(), 100);
  EXPECT_EQ(b.sortingOrder(), 101);
  world.Step();
  EXPECT_EQ(HistoryNames(), (Strings{"shopWindow", "leagueWindow"}));
  // The previous window is the one just below the top of the history, not the one shown last.
  EXPECT_EQ(manager.GetPreviousWindow(), &a);

  // Opening the lower window again raises it above the other and moves it to the top, listed once.
  EXPECT_EQ(&manager.CreateWindow(a.GetContent()), &a);
  // The new order is given by CreateWindow, before Show is called.
  EXPECT_EQ(a.sortingOrder(), 102);
  a.Show();
  world.Step();
  EXPECT_EQ(HistoryNames(), (Strings{"leagueWindow", "shopWindow"}));

  a.Close();
  EXPECT_EQ(HistoryNames(), (Strings{"leagueWindow"}));
  // With one window left there is nothing below the top, so the answer is null.
  EXPECT_EQ(manager.GetPreviousWindow(), nullptr);
  // The numbers keep rising while any window is open: closing the one at 102 does not free its
  // number.
  EXPECT_EQ(Open("messageWindow").sortingOrder(), 103);
  world.Step();
  for (WindowContainer* w : manager.history()) w->Close();
  EXPECT_TRUE(manager.pool().empty());
  // Sorting starts over once the history has emptied.
  EXPECT_EQ(Open("optionsWindow").sortingOrder(), 101);
}

TEST_F(WindowsTest, ShowRunsOneFrameLaterSoSettersAfterItApplyEvenWithTimeStopped) {
  world.SetTimeScale(0);
  int shown = 0;
  WindowContainer& win = Open("shopWindow").SetOnShowWindow([&] { ++shown; });
  // Until the next frame the container is inactive and not in the history, which leaves time for
  // the chained setters.
  EXPECT_FALSE(win.gameObject()->activeSelf());
  EXPECT_TRUE(manager.history().empty());
  world.Step();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(win.GetContent()->activeInHierarchy());
  EXPECT_EQ(HistoryNames(), (Strings{"shopWindow"}));
}

TEST_F(WindowsTest, AWindowClosedBeforeItsShowRanNeverShows) {
  int shown = 0;
  WindowContainer& win = Open("shopWindow").SetOnShowWindow([&] { ++shown; });
  // The close comes before the delayed show and must cancel it. Three frames are more than the
  // one-frame delay, so a show left pending would be counted.
  win.Close();
  world.Step(3);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(manager.history().empty());
}

TEST_F(WindowsTest, FindingByNameMatchesTheWholeId) {
  Open("leagueCoreScoreWindowSide");
  // The longer name begins with this one, so a search by prefix would wrongly find it.
  EXPECT_EQ(manager.FindWindowContainerByWinName("leagueCoreScoreWindow"), nullptr);
  EXPECT_NE(manager.FindWindowContainerByWinName("leagueCoreScoreWindowSide"), nullptr);
}

TEST_F(WindowsTest, ASecondContentOfAHeldNameIsDestroyedAndTheHeldWindowRaised) {
  WindowContainer& held = Open("shopWindow");
  world.Step();
  // The Ref tells whether the object is still alive, which a plain pointer could not do after the
  // destruction.
  Ref<GameObject> duplicate = Content<Win_Instant>("shopWindow")->gameObject();
  EXPECT_EQ(&manager.CreateWindow(duplicate.get()), &held);
  // Up from 100: asking for a name that is already held raises its window, even though the content
  // passed in is thrown away.
  EXPECT_EQ(held.sortingOrder(), 101);
  world.Step();
  EXPECT_FALSE(duplicate.alive());
  EXPECT_EQ(manager.pool().size(), 1u);
  EXPECT_NE(held.GetContent(), nullptr);
}

TEST_F(WindowsTest, AClosedContentIsReusedUntilTheHistoryEmpties) {
  Open("leagueWindow");
  Win_Instant* shop = Content<Win_Instant>("shopWindow");
  Win_Instant* reward = Content<Win_Instant>("rewardItemsWindow");
  // This flag decides what happens to the container: a content destroyed on close frees it, while
  // a kept one goes on occupying it.
  reward->destroyAfterClose = true;
  WindowContainer& shopWin = Open(shop->gameObject());
  WindowContainer& rewardWin = Open(reward->gameObject());
  world.Step();
  shopWin.Close();
  rewardWin.Close();
  world.Step();
  // The kept content waits, inactive, in its container; the other container is free again.
  EXPECT_EQ(manager.FindWindowContainerByWinName("shopWindow"), &shopWin);
  EXPECT_EQ(manager.FindWindowContainerByWinName("rewardItemsWindow"), nullptr);
  EXPECT_EQ(manager.FindFreeWindowContainer(), &rewardWin);
  // The freed container is taken before a new one is made.
  EXPECT_EQ(&Open("messageWindow"), &rewardWin);
  // The closed shop content is still held, so asking for it again gives back its own container.
  EXPECT_EQ(&manager.CreateWindow(shop->gameObject()), &shopWin);

  Ref<GameObject> kept = shop->gameObject();
  for (WindowContainer* w : manager.history()) w->Close();
  world.Step();
  EXPECT_TRUE(manager.pool().empty());
  EXPECT_FALSE(kept.alive());
}

// A freed container given to another window forgets the first opener's handlers, so the second window's
// close cannot end the first one's wait.
TEST_F(WindowsTest, AReusedContainerKeepsNoHandlerOfItsPreviousOpener) {
  Open("leagueWindow");  // keeps the history, and so the pool, alive
  Win_Instant* first = Content<Win_Instant>("rewardItemsWindow");
  // Without this the content would stay in its container, and the container could not go to
  // another window.
  first->destroyAfterClose = true;
  int firstShown = 0, firstHidden = 0;
  WindowContainer& win = Open(first->gameObject());
  win.SetOnShowWindow([&] { ++firstShown; }).SetOnHideWindow([&] { ++firstHidden; });
  world.Step(2);
  win.Close();
  world.Step(2);
  // Proves that the handlers were attached and ran once; otherwise the unchanged counts at the end
  // would mean nothing.
  ASSERT_EQ(std::make_pair(firstShown, firstHidden), std::make_pair(1, 1));

  WindowContainer& reused = Open("messageWindow");
  // The test is about one and the same container, so it stops here if a different one was handed
  // out.
  ASSERT_EQ(&reused, &win);
  world.Step(2);
  reused.Close();
  world.Step(2);
  EXPECT_EQ(std::make_pair(firstShown, firstHidden), std::make_pair(1, 1));
}

TEST_F(WindowsTest, ClosingRefreshesTheEntryBelowTheTopBeforeTheHide) {
  struct Case {
    Strings open;
    std::string close;
    Strings log;
  };
  // The refreshed entry is the second from the top as the history stands before the close,
  // whichever window is closing. In a, b, c that is b when c closes. In a, b it is a, even when a
  // itself closes. A single window has nothing below it, so only the hide is logged.
  const Case cases[] = {
      {{"a", "b", "c"}, "c", {"update:b", "hide:c"}},
      {{"a", "b"}, "a", {"update:a", "hide:a"}},
      {{"a"}, "a", {"hide:a"}},
  };
  for (const Case& c : cases) {
    Strings log;
    for (const std::string& name : c.open) {
      LoggingWindow* w = Content<LoggingWindow>(name);
      w->log = &log;
      Open(w->gameObject());
    }
    world.Step();
    manager.CloseWindow(GameObject::Find(c.close));
    EXPECT_EQ(log, c.log) << "closing " << c.close << " of " << c.open.size();
    // The windows hold a pointer to this round's log, so they are cleared before it goes out of
    // scope and before the next round uses the same names.
    manager.ResetWindows();
    world.Step();
  }
}

TEST_F(WindowsTest, CloseCallbacksRunInOrderAfterTheWindowLeftTheHistory) {
  Strings order;
  Win_Instant* motor = Content<Win_Instant>("shopWindow");
  motor->SetOnWindowMotorHidden([&] { order.push_back("motorHidden"); });
  WindowContainer& win = Open(motor->gameObject()).SetOnHideWindow([&] {
    // The handler looks at the history itself, so the expected "hideWindow" also proves that the
    // window had left it by then.
    order.push_back(manager.history().empty() ? "hideWindow" : "still listed");
  });
  world.Step();
  win.Close([&] { order.push_back("complete"); });
  // No frame is stepped: an instant motor completes its hide, and all three callbacks, within
  // Close.
  EXPECT_EQ(order, (Strings{"hideWindow", "complete", "motorHidden"}));
}

TEST_F(WindowsTest, MisdirectedClosesAreLoggedAndChangeNothing) {
  int done = 0;
  GameObject* stray = GameObject::Create("strayPanel");
  manager.CloseWindow(stray, [&] { ++done; });
  EXPECT_TRUE(world.Logged("Error on CloseWindow: strayPanel"));
  // A rejected close does not run its callback, so a caller waiting for it gets no answer.
  EXPECT_EQ(done, 0);

  WindowContainer& a = Open("shopWindow");
  Open("leagueWindow");
  world.Step();
  manager.RemoveContainerFromHistory(&a);
  // The second removal finds nothing and only logs: index is -1, and lastIndex is 0 because one
  // window, leagueWindow, is left.
  manager.RemoveContainerFromHistory(&a);
  EXPECT_TRUE(world.Logged("Ошибка при удалении из истории! lastIndex=0, index=-1"));
  EXPECT_EQ(HistoryNames(), (Strings{"leagueWindow"}));
}

TEST_F(WindowsTest, ASceneChangeDropsTheWindowsNotKeptWithoutHidingThem) {
  Scenes().Register("Next", [](Scene&) {});
  Strings log;
  LoggingWindow* loading = Content<LoggingWindow>("loadingPanel");
  loading->log = &log;
  // Marks the window that has to survive the change; the shop window keeps the default.
  loading->dontDestroyOnLoadNewScene = true;
  LoggingWindow* shop = Content<LoggingWindow>("shopWindow");
  shop->log = &log;
  int hidden = 0;
  Open(loading->gameObject());
  Open(shop->gameObject()).SetOnHideWindow([&] { ++hidden; });
  world.Step();
  ASSERT_TRUE(Scenes().LoadScene("Next"));
  world.Step(2);
  EXPECT_EQ(HistoryNames(), (Strings{"loadingPanel"}));
  EXPECT_TRUE(loading->gameObject()->activeInHierarchy());
  // Neither a hide nor a refresh was logged, although the shop window has gone. Cleanup placed in
  // a hide handler does not run on a scene change.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(hidden, 0);

  // With none kept, every container goes.
  loading->dontDestroyOnLoadNewScene = false;
  manager.Clean();
  EXPECT_TRUE(manager.pool().empty());
}

TEST_F(WindowsTest, AContentOfAnyRectCoversTheScreenOnceInAWindow) {
  // The default 540 x 960 screen shows the 1080 x 1920 reference at half size.
  GameObject* ownCanvas = GameObject::Create("OwnCanvas");
  ownCanvas->AddComponent<Win_Instant>();
  ownCanvas->AddComponent<Canvas>();  // placed over the screen as a root before it joins the window
  GameObject* small = GameObject::Create("Small");
  small->AddComponent<Win_Instant>();
  // Far smaller than the screen and off its centre, so the content fills the screen only if the
  // window stretches it.
  small->transform().SetSizeDelta({100, 100});
  small->transform().SetAnchoredPosition({300, -200});
  for (GameObject* content : {ownCanvas, small}) {
    GameObject* card = GameObject::Create("Card", content);
    card->transform().SetSizeDelta({960, 900});
    Open(content);
    world.Step(2);
    // Brings the layout up to date before the corners are read. Corner 0 is the lower left and
    // corner 2 the upper right.
    Canvas::ForceUpdateCanvases();
    auto screen = content->transform().GetWorldCorners();
    EXPECT_FLOAT_EQ(screen[0].x, 0) << content->name();
    EXPECT_FLOAT_EQ(screen[0].y, 0) << content->name();
    EXPECT_FLOAT_EQ(screen[2].x, 540) << content->name();
    EXPECT_FLOAT_EQ(screen[2].y, 960) << content->name();
    auto c = card->transform().GetWorldCorners();
    EXPECT_FLOAT_EQ((c[0].x + c[2].x) / 2, 270) << content->name();
    EXPECT_FLOAT_EQ((c[0].y + c[2].y) / 2, 480) << content->name();
    // 960 units at half size are 480 pixels. If the canvas scale were applied twice, the card
    // would be 240 wide.
    EXPECT_FLOAT_EQ(c[2].x - c[0].x, 480) << content->name();
  }
}

}  // namespace
