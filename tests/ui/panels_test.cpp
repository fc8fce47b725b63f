/*
 * Builds the interface panels inside a simulated engine world and checks what they show and how
 * they close. Nothing moves until a test steps the world, so each expectation sits between two
 * known amounts of stepped time. The window tests register a window, get its content from
 * WinStorage, let WindowsManager or a counter open it, and then look at the live objects. Tests
 * that need the entity library first create the game hub and wait for its proxy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/wallet.h"
#include "core/wallet_listener.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/entity_info_window.h"
#include "ui/game_entities_library.h"
#include "ui/message_window.h"
#include "ui/quit_panel.h"
#include "ui/ui_parts.h"
#include "ui/waiting_animation.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

using namespace engine;
using namespace tg;

namespace {

// Googletest builds a new fixture for each test, so every test starts with its own World.
struct PanelsTest : ::testing::Test {
  engine::testing::World world;

  // Builds a spinner from a template dot that has a CanvasGroup and one Image child. The object
  // stays inactive until dotsNum and the template are in place, so the component starts with both;
  // the final step gives it a frame to make its dots.
  WaitingAnimation* Spinner(int dots) {
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->SetActive(false);
    auto* animation = spinner->AddComponent<WaitingAnimation>();
    animation->dotsNum = dots;
    GameObject* dot = GameObject::Create("Dot", spinner);
    dot->AddComponent<CanvasGroup>();
    GameObject::Create("Point", dot)->AddComponent<Image>();
    spinner->SetActive(true);
    world.Step();
    return animation;
  }
};

// Eight dots share the full turn, 360 / 8 = 45 degrees each, so dot 3 stands at 135. The dot
// itself only rotates; its child sits 44 units up the dot's own y axis, and that offset is what
// puts the points on a ring.
TEST_F(PanelsTest, TheSpinnerPlacesItsDotsEvenlyRoundTheRing) {
  WaitingAnimation* spinner = Spinner(8);
  ASSERT_EQ(spinner->dotList.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    GameObject* dot = spinner->dotList[i]->gameObject();
    EXPECT_FLOAT_EQ(dot->transform().localRotationZ(), 45.f * i);
    EXPECT_FLOAT_EQ(dot->GetChild(0)->transform().localPosition().y, 44);
  }
  EXPECT_FALSE(spinner->gameObject()->GetChild(0)->activeSelf()) << "the template hides";

  // A count of zero must give an empty list, although the angle step would be a division by that
  // count.
  EXPECT_TRUE(Spinner(0)->dotList.empty());
}

// Stops game time before the spinner is built, so any change in alpha can only come from unscaled
// time.
TEST_F(PanelsTest, TheSpinnerWaveRunsOnRealTimeAndNeverGoesBelowTransparent) {
  world.SetTimeScale(0);
  WaitingAnimation* spinner = Spinner(8);
  std::vector<float> before;
  for (CanvasGroup* g : spinner->dotList) before.push_back(g->alpha);
  world.StepFor(0.1);
  // One changed dot is enough: dots in the dark half of the wave can be at 0 in both samples and
  // show no movement.
  bool moved = false;
  for (size_t i = 0; i < before.size(); ++i) {
    float a = spinner->dotList[i]->alpha;
    moved = moved || std::abs(a - before[i]) > 1e-3f;
    EXPECT_GE(a, 0.f);
    EXPECT_LE(a, 1.f);
    // The dot opposite a bright one is dark.
    if (a > 0) {
      // Half of eight is four places, and the modulo wraps the index: for dot 6 the opposite one
      // is (6 + 4) % 8 = 2.
      EXPECT_FLOAT_EQ(spinner->dotList[(i + 4) % 8]->alpha, 0);
    }
  }
  EXPECT_TRUE(moved);
}

// Records the events' names and the flushes.
struct FlushCounting final : IAnalyticsController {
  std::vector<std::string> events;
  int flushes = 0;
  void AddProvider(std::unique_ptr<IAnalyticsProvider>) override {}
  using IAnalyticsController::LogCustomEvent;
  // Keeps the name only; the data and the provider list are dropped. The using declaration above
  // keeps the base class's other overloads of this name visible, which the override would
  // otherwise hide.
  void LogCustomEvent(const std::string& name, AnalyticsData*, const std::vector<ProviderName>*) override {
    events.push_back(name);
  }
  void LogProgressEvent(AnalyticsProgressionStatus, int) override {}
  void InitProviders(bool, std::function<void()>) override {}
  void UpdateProvidersPrivacy() override {}
  void ListenAndLogVideoAd(AnalyticsEventName, AnalyticsData) override {}
  IAnalyticsProvider* GetProviderOrNull(ProviderName) override { return nullptr; }
  void Flush() override { ++flushes; }
};

// Presses Escape twice to show that the second press does not toggle the question away, then
// answers it both ways. No() leaves the confirmation open, so hiding it is not that method's job,
// while Yes() logs, flushes and quits within the call, with no frame needed.
TEST_F(PanelsTest, TheBackButtonAsksOnceAndOnlyYesQuits) {
  GameObject* menu = GameObject::Create("MainMenu");
  QuitPanel* panel = BuildQuitPanel(menu);
  FlushCounting analytics;
  panel->analytics = &analytics;
  GameObject* confirmation = panel->gameObject()->GetChild(0);
  world.Step();
  EXPECT_FALSE(confirmation->activeSelf());

  // Two frames follow each tap so that the panel handles it before the next one, and the taps
  // count as separate presses.
  world.TapKey(KeyCode::Escape);
  world.Step(2);
  world.TapKey(KeyCode::Escape);
  world.Step(2);
  EXPECT_TRUE(confirmation->activeSelf());
  panel->No();
  EXPECT_TRUE(confirmation->activeSelf()) << "No() changes nothing by itself";
  EXPECT_FALSE(Application::isQuitting());

  panel->Yes();
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"quit"}));
  EXPECT_EQ(analytics.flushes, 1);
  EXPECT_TRUE(Application::isQuitting());
}

// Follows a message window from creation to destruction: the text is set while the container is
// hidden and must still be there once it is shown.
TEST_F(PanelsTest, TheMessageWindowShowsItsTextAndGoesWithItsOkButton) {
  RegisterMessageWindow();
  WindowContainer& win =
      WindowsManager::instance().CreateWindow(WinStorage::GetWindowByName(CanvasWins::messageWindow));
  // Taken while the container is still hidden, before Show().
  MessageWindow* message = win.gameObject()->GetComponentInChildren<MessageWindow>(true);
  ASSERT_NE(message, nullptr);
  message->SetMessage("Нет соединения");
  win.Show();
  // Leaves time for the opening to finish; the shorter wait after CloseButton() does the same for
  // the closing, which is not expected to be instant.
  world.StepFor(0.4);
  EXPECT_EQ(message->messageText->text(), "Нет соединения");
  EXPECT_TRUE(message->messageText->gameObject()->activeInHierarchy());

  // The content is destroyed by the close, so a Ref is taken first: it can still be asked whether
  // its object lives, where the plain pointer would dangle.
  Ref<GameObject> content = message->gameObject();
  message->CloseButton();
  world.StepFor(0.3);
  EXPECT_TRUE(WindowsManager::instance().history().empty());
  EXPECT_FALSE(content.alive());
}

// The object held by WinStorage itself goes into the window, not a copy: the button found under
// content closes the window, and content is destroyed with it.
TEST_F(PanelsTest, TheInputWindowIsATitledCardThatItsCloseButtonTakesAway) {
  RegisterInputWindow();
  GameObject* content = WinStorage::GetWindowByName(CanvasWins::inputWindow);
  ASSERT_NE(content, nullptr);
  WindowsManager::instance().CreateWindow(content).Show();
  world.StepFor(0.4);
  ASSERT_NE(content->FindDescendant("Title"), nullptr);
  GameObject* close = content->FindDescendant("CloseButton");
  ASSERT_NE(close, nullptr);
  Ref<GameObject> alive(content);
  // Raises the click event directly, so the test covers the button's wiring and not pointer input.
  close->GetComponent<Button>()->onClick.Invoke();
  world.StepFor(0.3);
  EXPECT_TRUE(WindowsManager::instance().history().empty());
  EXPECT_FALSE(alive.alive());
}

// Fills the content without opening a window: Setup() alone copies the library's icon, background
// colour and texts into the widgets.
TEST_F(PanelsTest, TheInfoWindowShowsTheLibraryEntryOfItsKind) {
  auto& hub = static_cast<GameManager&>(GameManager::Instance());
  hub.Create({});
  // The hub is not ready when Create() returns. Frames are stepped until the proxy exists, and the
  // assertion ends the test if the limit is reached first.
  ASSERT_TRUE(world.StepUntil([&] { return hub.Proxy() != nullptr; }, 20));
  RegisterEntityInfoWindow();
  GameObject* content = WinStorage::GetWindowByName(CanvasWins::infoItemWindow);
  ASSERT_NE(content, nullptr);
  auto* info = content->GetComponent<EntityInfoWindow>();
  info->Setup(GameEntityType::rocket);
  const GameEntitySettings* rocket =
      GameEntitiesLibrary::Instance().GetEntitySettingsByType(GameEntityType::rocket);
  EXPECT_EQ(info->icon->sprite, rocket->icon);
  EXPECT_EQ(info->backImage->color, rocket->backgroundIconColor);
  EXPECT_FALSE(info->titleText->text().empty());
  EXPECT_FALSE(info->descriptionText->text().empty());

  // A kind the library does not list empties the texts and leaves the picture.
  info->Setup(GameEntityType::none);
  EXPECT_EQ(info->titleText->text(), "");
  EXPECT_EQ(info->icon->sprite, rocket->icon);
}

// Goes from a wallet item to its library entity: a counter for Targets has to open the window on
// targetRocket. The counter is given nothing but its item, so it finds the window by itself.
TEST_F(PanelsTest, ACounterOpensTheInfoWindowOfItsWalletItem) {
  GameManager::InstallParts(std::make_unique<UiParts>());
  auto& hub = static_cast<GameManager&>(GameManager::Instance());
  hub.Create({});
  ASSERT_TRUE(world.StepUntil([&] { return hub.Proxy() != nullptr; }, 20));
  RegisterEntityInfoWindow();
  auto* counter = GameObject::Create("Counter")->AddComponent<IntWalletListener>();
  counter->walletItem = WalletItem::Targets;
  counter->ShowInfo();
  world.Step(2);
  GameObject* content = WinStorage::GetWindowByName(CanvasWins::infoItemWindow);
  ASSERT_NE(content, nullptr);
  // Being active in the hierarchy means that the parents are active too, so the window is really
  // open and not merely filled in.
  EXPECT_TRUE(content->activeInHierarchy());
  const GameEntitySettings* target =
      GameEntitiesLibrary::Instance().GetEntitySettingsByType(GameEntityType::targetRocket);
  EXPECT_EQ(content->GetComponent<EntityInfoWindow>()->icon->sprite, target->icon);
}

}  // namespace
