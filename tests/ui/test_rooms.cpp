/*
 * Checks how the room history, the windows and the scene loader move together. SetCurrentRoom adds
 * to the history, CloseRoom takes the last entry off, and a scene change starts it again with the
 * scene's room. Windows are made from templates registered by name, appear a frame after Show and
 * go with the scene unless marked to stay. Frames and time advance through the world's step calls,
 * so a check placed between two of them sees the state halfway. The final test runs the same
 * history through the game's hub and listeners placed on windows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/room_controller.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"
#include "ui/loader.h"
#include "ui/room_listener.h"
#include "ui/win_black_screen.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

class RoomsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* go = engine::GameObject::Create("Hub");
    // The loader and the room controller sit on this object, so it has to outlive the scene change
    // that they carry out and report.
    engine::DontDestroyOnLoad(go);
    loader = go->AddComponent<Loader>();
    rooms = go->AddComponent<RoomController>();
    rooms->SetLoader(loader);
    // Finding Board is how the tests know that the scene has been built.
    engine::Scenes().Register("GameScene", [](engine::Scene&) { engine::GameObject::Create("Board"); });
    changes = rooms->onChangeCurrentRoom().Subscribe(
        [this](RoomType previous, RoomType current) { seen.emplace_back(previous, current); });
  }

  // Declared first and so destroyed last, after the subscription whose callback writes to seen.
  engine::testing::World world;
  Loader* loader = nullptr;
  RoomController* rooms = nullptr;
  std::vector<std::pair<RoomType, RoomType>> seen;
  engine::Subscription changes;
};

// The history aquarium, map becomes gameScene alone, and the change is reported once more from the
// old current room, map. The extra step after Board appears gives the room controller a frame to
// follow.
TEST_F(RoomsTest, ASceneChangeRestartsTheHistoryWithTheScenesRoom) {
  rooms->SetCurrentRoom(RoomType::aquarium);
  rooms->SetCurrentRoom(RoomType::map);
  loader->LoadScene("GameScene", RoomType::gameScene);
  ASSERT_TRUE(world.StepUntil([&] { return engine::GameObject::Find("Board") != nullptr; }, 10));
  world.Step();
  EXPECT_EQ(rooms->history(), std::vector<RoomType>{RoomType::gameScene});
  EXPECT_EQ(rooms->GetRootRoom(), RoomType::gameScene);
  EXPECT_EQ(seen.back(), std::make_pair(RoomType::map, RoomType::gameScene));
}

// From aquarium, map, gameScene the first close takes off gameScene although it names map, so map
// is now current. The event gives map as the previous room too: the room named in the call, not
// the one that was current.
TEST_F(RoomsTest, ClosingARoomPopsTheLastEntryWhateverItNames) {
  rooms->SetCurrentRoom(RoomType::aquarium);
  rooms->SetCurrentRoom(RoomType::map);        // window A
  rooms->SetCurrentRoom(RoomType::gameScene);  // window B
  rooms->CloseRoom(RoomType::map);             // A closes first
  EXPECT_EQ(rooms->GetCurrentRoom(), RoomType::map);
  EXPECT_EQ(seen.back(), std::make_pair(RoomType::map, RoomType::map));
  EXPECT_EQ(rooms->GetRootRoom(), RoomType::aquarium);
  // Takes off map, then aquarium; the third close finds nothing to remove, and both getters answer
  // none.
  rooms->CloseRoom(RoomType::gameScene);
  rooms->CloseRoom(RoomType::aquarium);
  rooms->CloseRoom(RoomType::aquarium);  // an empty history stays empty
  EXPECT_EQ(rooms->GetCurrentRoom(), RoomType::none);
  EXPECT_EQ(rooms->GetRootRoom(), RoomType::none);
}

TEST_F(RoomsTest, AnOpenWindowIsHandedOutAgainNotMadeTwice) {
  engine::Resources::RegisterTemplate("Windows/Wins/messageWindow", [](engine::GameObject& root) {
    engine::GameObject::Create("Ok", &root);
  });
  engine::GameObject* first = WinStorage::GetWindowByName(CanvasWins::messageWindow);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "messageWindow");
  // While the window is open, asking for it by name gives the same object, and CreateWindow on
  // that object gives the same container, so the pool stays at one. A name without a template
  // gives null.
  WindowContainer& win = WindowsManager::instance().CreateWindow(first);
  win.Show();
  engine::GameObject* again = WinStorage::GetWindowByName(CanvasWins::messageWindow);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(world.Logged("Такое окно уже есть: messageWindow"));
  EXPECT_EQ(&WindowsManager::instance().CreateWindow(again), &win);
  EXPECT_EQ(WindowsManager::instance().pool().size(), 1u);
  EXPECT_EQ(WinStorage::GetWindowByName(CanvasWins::shopWindow), nullptr);  // no template
}

TEST_F(RoomsTest, AWindowShowsOneFrameAfterShowSoLaterSettersApply) {
  engine::Resources::RegisterTemplate("Windows/Wins/gdprPanel", [](engine::GameObject&) {});
  WindowContainer& win =
      WindowsManager::instance().CreateWindow(WinStorage::GetWindowByName(CanvasWins::gdprPanel));
  int shown = 0, hidden = 0;
  // Show returns the container, so callbacks added in the same chain are in place before the
  // content turns active on the next step. On closing, the hide callback runs at once, while the
  // container is looked up as gone after a further step.
  win.Show().SetOnShowWindow([&] { ++shown; }).SetOnHideWindow([&] { ++hidden; });
  EXPECT_FALSE(win.GetContent()->activeInHierarchy());
  world.Step();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(win.GetContent()->activeInHierarchy());
  win.Close();
  EXPECT_EQ(hidden, 1);
  world.Step();
  EXPECT_EQ(WindowsManager::instance().FindWindowContainerByWinName("gdprPanel"), nullptr);
}

TEST_F(RoomsTest, ASceneChangeDropsTheWindowsThatAreNotKept) {
  engine::Resources::RegisterTemplate("Windows/Wins/shopWindow", [](engine::GameObject&) {});
  engine::Resources::RegisterTemplate("Windows/Wins/loadingPanel", [](engine::GameObject&) {});
  WindowsManager::instance().CreateWindow(WinStorage::GetWindowByName(CanvasWins::shopWindow)).Show();
  WindowsManager::instance()
      .CreateWindow(WinStorage::GetWindowByName(CanvasWins::loadingPanel))
      .SetKeepAcrossScenes(true)
      .Show();
  // Both windows must be really open before the load starts, so that the one missing afterwards
  // was dropped by the scene change.
  world.Step();
  loader->LoadScene("GameScene", RoomType::gameScene);
  world.Step(4);
  std::vector<WindowContainer*> open = WindowsManager::instance().history();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->GetContent()->name(), "loadingPanel");
}

TEST_F(RoomsTest, ACoveredLoadClosesItsCurtainOnceTheSceneIsActive) {
  engine::Resources::RegisterTemplate("Windows/Wins/loadingPanel", [](engine::GameObject&) {});
  std::vector<const char*> order;
  auto a = loader->OnCurtainsClosed().Subscribe([&] { order.push_back("closed"); });
  auto b = loader->OnCurtainsOpened().Subscribe([&] { order.push_back("opened"); });
  auto c = loader->OnSceneChanged().Subscribe([&](RoomType) { order.push_back("scene"); });
  // The cover counts as active as soon as the call returns, before a frame has passed. The scene
  // event comes last, after the cover has opened again.
  loader->LoadSceneWithCurtains("GameScene", RoomType::gameScene);
  EXPECT_TRUE(loader->IsCurtainsActive());
  ASSERT_TRUE(world.StepUntil([&] { return !loader->IsCurtainsActive(); }, 30));
  EXPECT_EQ(order, (std::vector<const char*>{"closed", "opened", "scene"}));
  EXPECT_NE(engine::GameObject::Find("Board"), nullptr);
}

// The game's two covers: each is fully shown only after its fade in, and gone only after its fade out.
TEST_F(RoomsTest, ACoveredLoadTakesItsCoversFadeTimes) {
  struct Case {
    const char* name;
    std::function<void(Loader&)> load;
    double fadeIn, fadeOut;
  };
  const Case cases[] = {
      {"black screen",
       [](Loader& l) { l.LoadSceneWithBlackScreen("GameScene", RoomType::gameScene, 0.5f, 2.f, {}); }, 0.5,
       2},
      {"curtains", [](Loader& l) { l.LoadSceneWithCurtains("GameScene", RoomType::gameScene); }, 1, 1}};
  RegisterBlackScreen();
  RegisterLoadingPanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool closed = false, opened = false;
    auto a = loader->OnCurtainsClosed().Subscribe([&] { closed = true; });
    auto b = loader->OnCurtainsOpened().Subscribe([&] { opened = true; });
    c.load(*loader);
    // Checks just before and just after each fade ends. For the black screen that is 0.4 s and 0.6
    // s for the fade in of 0.5, then 1.8 s and 2.1 s after Board is found for the fade out of 2.
    world.StepFor(c.fadeIn - 0.1);
    EXPECT_FALSE(closed);
    world.StepFor(0.2);
    EXPECT_TRUE(closed);
    ASSERT_TRUE(world.StepUntil([] { return engine::GameObject::Find("Board") != nullptr; }, 30));
    world.StepFor(c.fadeOut - 0.2);
    EXPECT_FALSE(opened);
    world.StepFor(0.3);
    EXPECT_TRUE(opened);
  }
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

TEST(RoomListenerTest, WindowsPushTheirRoomsWhileShown) {
  engine::testing::World world;
  auto& hub = static_cast<GameManager&>(GameManager::Instance());
  hub.Create({});
  world.Step(2);  // the room controller exists from step 1
  IRoomController& rooms = *hub.RoomController();
  rooms.SetCurrentRoom(RoomType::aquarium);
  // Makes a template builder that puts a listener for the given room on the window. The room is
  // captured by value because the builder runs later, when the window is asked for, and this
  // parameter is gone by then.
  auto roomWindow = [](RoomType room) {
    return [room](engine::GameObject& root) { root.AddComponent<RoomListener>()->room = room; };
  };
  engine::Resources::RegisterTemplate("Windows/Wins/leagueWindow", roomWindow(RoomType::map));
  engine::Resources::RegisterTemplate("Windows/Wins/shopWindow", roomWindow(RoomType::gameScene));
  WindowContainer& a =
      WindowsManager::instance().CreateWindow(WinStorage::GetWindowByName(CanvasWins::leagueWindow));
  a.Show();
  world.Step();
  EXPECT_EQ(rooms.GetCurrentRoom(), RoomType::map);
  WindowContainer& b =
      WindowsManager::instance().CreateWindow(WinStorage::GetWindowByName(CanvasWins::shopWindow));
  b.Show();
  world.Step();
  EXPECT_EQ(rooms.GetCurrentRoom(), RoomType::gameScene);
  a.Close();  // closing A first pops B's entry
  EXPECT_EQ(rooms.GetCurrentRoom(), RoomType::map);
  EXPECT_EQ(rooms.GetRootRoom(), RoomType::aquarium);
  // The history went from aquarium, map, gameScene to aquarium, map and now to aquarium, so with
  // both windows closed the room beneath them is back, whichever was closed first.
  b.Close();
  EXPECT_EQ(rooms.GetCurrentRoom(), RoomType::aquarium);
}

}  // namespace
}  // namespace tg
