// The screen builder where a screen would go wrong unseen: a tap bound to a target that is gone, and
// captions after a language switch.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/proxy.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "tests/core/hub_objects.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

using engine::GameObject;

// A handler's target that counts into the test, so a call that came after its end would show.
class Tally final : public engine::Component {
 public:
  // Points at a counter owned by the test, so the count can still be read after the component is
  // destroyed.
  int* hits = nullptr;
  void Add(int n) { *hits += n; }
};

struct UiBuildTest : ::testing::Test {
  engine::testing::World world;

  // Press and release are queued in separate frames, so the input system sees both edges of the
  // tap. The pointer goes to the target's position on screen, so whatever lies on top there gets
  // the tap.
  void Tap(GameObject* target) {
    engine::Vector2 at = engine::Camera::WorldToScreenPoint(target->transform().position());
    world.engine().input().QueuePointer(at, true);
    world.Step();
    world.engine().input().QueuePointer(at, false);
    world.Step();
  }
};

TEST_F(UiBuildTest, ATapForATargetThatIsGoneIsDropped) {
  GameObject* canvas = ui_build::Canvas("Canvas", 0);
  int hits = 0;
  auto* tally = GameObject::Create("Tally")->AddComponent<Tally>();
  tally->hits = &hits;
  GameObject* ok = ui_build::Button("Ok", canvas, "", 0, ui_build::Call(tally, &Tally::Add, 2));
  GameObject* dot = ui_build::PictureButton("Dot", canvas, {0.5f, 0.5f}, {0, 400}, {100, 100}, "circle",
                                            engine::Color::white(), ui_build::Call(tally, &Tally::Add, 10));
  world.Step();
  Tap(ok);
  Tap(dot);
  // The amounts differ, so two taps can reach 12 only as 2 + 10, one call from each button.
  EXPECT_EQ(hits, 12) << "each tap calls the method with its own argument";

  engine::Destroy(tally->gameObject());
  // The frame lets the destruction take effect before the buttons, which still hold their calls,
  // are tapped again.
  world.Step();
  Tap(ok);
  Tap(dot);
  EXPECT_EQ(hits, 12);
}

TEST_F(UiBuildTest, TranslatedCaptionsFollowALanguageSwitchAndWrittenOnesStay) {
  engine::Application::SetSystemLanguage("ru");
  GameManager* hub = testing::BuildHubObjects(world);
  // The hub is needed before the language can be set, and the next line dereferences it, so a
  // failed build stops the test here.
  ASSERT_NE(hub, nullptr);
  hub->Proxy()->ApplyLanguage("Russian");
  GameObject* canvas = ui_build::Canvas("Canvas", 0);
  engine::Text* title = ui_build::Label("Title", canvas, "close", 600, 64);
  GameObject* button = ui_build::Button("CloseButton", canvas, "close", 0, {});
  engine::Text* caption = button->FindDescendant("Label")->GetComponent<engine::Text>();
  // Label and Button are handed the key "close", while Write is handed the result of Translate.
  // Only the first two can look the word up again.
  engine::Text* written = ui_build::Write(ui_build::Cover("Written", canvas), Translate("close"), 40,
                                          engine::Color::white());
  ASSERT_EQ(title->text(), "Закрыть");

  hub->Proxy()->ApplyLanguage("English");
  // No frame is stepped after the switch, so the captions must change within ApplyLanguage itself.
  EXPECT_EQ(title->text(), "Close");
  EXPECT_EQ(caption->text(), "Close");
  EXPECT_EQ(written->text(), "Закрыть") << "a written text is the caller's to change";
}

}  // namespace
}  // namespace tg
