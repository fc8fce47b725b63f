/*
 * Tests the small interface helpers one by one: coordinates stored in tenths, hover queries, the
 * button cooldown, platform events, 2D aiming, and the home, version and time scale components.
 * The storage tests need no world; the others build their objects in a fresh one and step it when
 * input or time has to take effect. Taps go through the input queue, so they pass the same hit
 * test as a real pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/json/record.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/button_cooldown.h"
#include "ui/click_event.h"
#include "ui/extensions.h"
#include "ui/float_short.h"
#include "ui/home_button.h"
#include "ui/loader.h"
#include "ui/time_scale_controller.h"
#include "ui/turn_by_platform.h"
#include "ui/ui_build.h"
#include "ui/version_ui.h"

using namespace engine;
using namespace tg;

namespace {

struct WidgetsTest : ::testing::Test {
  engine::testing::World world;

  // The position is read when Tap is called, so the target must have been laid out by an earlier
  // step. Each tap takes two frames, one for the press and one for the release.
  void Tap(GameObject* target) {
    Vector2 at = Camera::WorldToScreenPoint(target->transform().position());
    world.engine().input().QueuePointer(at, true);
    world.Step();
    world.engine().input().QueuePointer(at, false);
    world.Step();
  }
};

// Stored values are whole tenths. 0.25 and 0.75 are exact in binary, so times ten they are true
// ties: 2.5 goes to the even 2 and 7.5 to the even 8. -2.06 becomes -20.6 and so -21, rounded to
// the nearest and not cut off.
TEST(FloatShortTest, TenthsRoundHalvesToEven) {
  struct Case {
    float value;
    int stored;
    float read;
  };
  for (const Case& c :
       std::vector<Case>{{12.34f, 123, 12.3f}, {0.25f, 2, 0.2f}, {0.75f, 8, 0.8f}, {-2.06f, -21, -2.1f}}) {
    FloatShort f(c.value);
    EXPECT_EQ(f.f, c.stored) << c.value;
    EXPECT_FLOAT_EQ(f.GetFloat(), c.read) << c.value;
  }
  // Only x and y are kept: the 7 in z is dropped and comes back as 0.
  Vector2Short v(Vector3(1.04f, -2.06f, 7));
  EXPECT_EQ(v.x.f, 10);
  EXPECT_EQ(v.y.f, -21);
  EXPECT_EQ(v.GetVector3(), Vector3(1.0f, -2.1f, 0));
}

TEST(FloatShortTest, APositionIsStoredAsTwoObjectsOfTenths) {
  // This text is the saved form: x and y are objects, each with its whole tenths under "f".
  // Changing the names or the nesting would leave positions already saved in this form unreadable.
  EXPECT_EQ(ToJson(Vector2Short(Vector3(12.3f, -4.5f, 0))), R"({"x":{"f":123},"y":{"f":-45}})");
  auto read = FromJson<Vector2Short>(R"({"x":{"f":123},"y":{"f":-45}})");
  // Reading gives an optional result, which must hold a value before it is dereferenced.
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetVector3(), Vector3(12.3f, -4.5f, 0));
}

TEST_F(WidgetsTest, HoverListsEveryElementUnderThePointerNearestFirst) {
  GameObject* canvas = ui_build::Canvas("Canvas", 0);
  GameObject* back = ui_build::Panel("Back", canvas, Color::black(), true);
  GameObject* card = GameObject::Create("Card", back);
  // The image is what makes the card a raycast target, as the canvas without one is not listed
  // below.
  card->AddComponent<Image>();
  card->transform().SetSizeDelta({200, 200});
  world.Step();
  Vector2 onCard = Camera::WorldToScreenPoint(card->transform().position());
  // Only a move is queued and no button goes down, so IsGUIPress answers for a pointer that merely
  // rests on an element.
  world.engine().input().QueuePointerMove(onCard);
  world.Step();
  std::vector<RaycastResult> hits = ClickEvent::GetHoverUI();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), card);
  EXPECT_EQ(hits[1].gameObject.get(), back);
  EXPECT_TRUE(ClickEvent::IsGUIPress());
  EXPECT_TRUE(ClickEvent::IsUIHover(back));
  EXPECT_FALSE(ClickEvent::IsUIHover(canvas)) << "the canvas itself is no raycast target";

  // Switching the parent off takes the card with it. No frame follows, so the hover queries must
  // see the change at once and not answer from the last frame.
  back->SetActive(false);
  EXPECT_FALSE(ClickEvent::IsGUIPress());
  EXPECT_FALSE(ClickEvent::IsUIHover(card));
}

TEST_F(WidgetsTest, ACooledButtonSwallowsAQuickSecondPressAndComesBackOnRealTime) {
  GameObject* canvas = ui_build::Canvas("Canvas", 0);
  int clicks = 0;
  GameObject* ok = ui_build::Button("Ok", canvas, "ok", 0, [&] { ++clicks; });
  auto* cooldown = ok->AddComponent<ButtonCooldown>();
  world.Step();
  // With game time stopped, the cooldown can end only if it counts unscaled time.
  world.SetTimeScale(0);
  Tap(ok);
  EXPECT_EQ(clicks, 1) << "the other handlers run on the accepted click";
  EXPECT_TRUE(cooldown->cooldown);
  Tap(ok);
  EXPECT_EQ(clicks, 1);
  // After half a real second the button accepts presses again, and the third tap raises the count
  // to 2.
  world.StepFor(0.5);
  EXPECT_FALSE(cooldown->cooldown);
  Tap(ok);
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, PlatformEventsFireOnceOnMobileAndNotOnTheDesktop) {
  int on = 0, other = 0;
  auto build = [&] {
    GameObject* go = GameObject::Create("Switch");
    // Both handlers are added while the scope is open, so they are attached before the component
    // gets to choose between them at the end of its construction.
    ConstructionScope scope(go);
    auto* turn = go->AddComponent<TurnByPlatform>();
    turn->turnSetts.platform = TurnByPlatform::Platform::ios;
    turn->turnSetts.onPlatform.Add([&] { ++on; });
    turn->turnSetts.onOtherPlatform.Add([&] { ++other; });
  };
  build();
  EXPECT_EQ(on + other, 0) << "the desktop";
  TurnByPlatform::runningPlatform() = TurnByPlatform::Platform::android;
  build();
  world.Step(3);
  EXPECT_EQ(on, 0);
  // The first Switch is still in the world during these three frames. A count of 1 shows that it
  // does not fire late under the new platform and that the second fires just once.
  EXPECT_EQ(other, 1);
}

TEST_F(WidgetsTest, LookAt2DTurnsTheUpDirectionOntoTheTarget) {
  GameObject* arrow = GameObject::Create("Arrow");
  arrow->transform().SetPosition({10, 10, 0});
  arrow->transform().SetLocalRotationZ(30);
  // Turned by 30 degrees, the up direction is (-sin 30, cos 30) = (-0.5, 0.866), so the point
  // (9.5, 10.866) lies straight ahead of the arrow.
  Extensions::LookAt2D(arrow,
                       Vector3(10 - std::sin(30 * mathf::kDeg2Rad), 10 + std::cos(30 * mathf::kDeg2Rad), 0));
  EXPECT_FLOAT_EQ(arrow->transform().worldRotationZ(), 30) << "already looking at it";
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition({20, 10, 0});
  Extensions::LookAt2D(arrow, target);
  // The target lies along +x. Turning up (+y) onto +x is a clockwise quarter turn, which is -90
  // about z.
  EXPECT_NEAR(arrow->transform().worldRotationZ(), -90, 1e-3);
  Extensions::LookAt2D(arrow, Vector3(10, 20, 0), Vector2(1, 0));
  EXPECT_NEAR(arrow->transform().worldRotationZ(), 0, 1e-3) << "with an eye: from the eye to the target";
  Extensions::LookAt2D(arrow, Vector3(10, 10, 0));
  EXPECT_NEAR(arrow->transform().worldRotationZ(), 0, 1e-3) << "a target at the object turns nothing";
}

// Records only LoadScene; the other loading calls do nothing and never run the callbacks they are
// given. The three room events share one object, as do the two curtain events, so a handler added
// to one is added to its siblings too.
struct RecordingLoader final : ILoader {
  std::vector<std::string> loads;
  RoomType room = RoomType::none;
  Event<RoomType> roomEvent;
  Event<> plainEvent;
  Event<RoomType>& OnStartNewLoadingProcess() override { return roomEvent; }
  Event<RoomType>& OnLoaded() override { return roomEvent; }
  Event<>& OnCurtainsOpened() override { return plainEvent; }
  Event<>& OnCurtainsClosed() override { return plainEvent; }
  Event<RoomType>& OnSceneChanged() override { return roomEvent; }
  void LoadSceneWithBlackScreen(const std::string&, RoomType, float, float, std::function<void()>) override {}
  void LoadSceneWithCurtains(const std::string&, RoomType) override {}
  void ShowCurtains(std::function<void()>, std::function<void()>) override {}
  void LoadScene(const std::string& scene, RoomType newRoom) override {
    loads.push_back(scene);
    room = newRoom;
  }
  bool IsCurtainsActive() const override { return false; }
};

TEST_F(WidgetsTest, TheHomeButtonVersionLabelAndTimeScaleControl) {
  RecordingLoader loader;
  auto* home = GameObject::Create("Home")->AddComponent<HomeButton>();
  home->loader = &loader;
  home->PressHomeButton();
  // Comparing the whole list also proves that one press loads one scene.
  EXPECT_EQ(loader.loads, std::vector<std::string>{"AquariumScene"});
  EXPECT_EQ(loader.room, RoomType::aquarium);

  GameObject* label = GameObject::Create("Version");
  {
    ConstructionScope scope(label);
    label->AddComponent<VersionUI>()->versionText = label->AddComponent<Text>();
  }
  // Read without stepping a frame, so the label must be filled by the time the scope closes, after
  // versionText was assigned.
  EXPECT_EQ(label->GetComponent<Text>()->text(), Application::version());
  EXPECT_FALSE(Application::version().empty());

  GameObject::Create("Speed")->AddComponent<TimeScaleController>()->SetTimeScale(0.25f);
  // The component changes the global time scale. 0.25 has an exact binary form, so float and
  // double compare equal.
  EXPECT_DOUBLE_EQ(Time::timeScale(), 0.25);
}

}  // namespace
