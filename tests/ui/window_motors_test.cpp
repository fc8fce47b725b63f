/*
 * Tests how window motors show and hide their content, and when they report it. A motor sits on
 * the content, the manager puts that content in a container, and the container starts the motor
 * one frame after Open; handlers set right after Open are therefore in time. Most timings are
 * measured in unscaled seconds, since windows must move while the game stands still. The tests of
 * the effect and the fitter use plain objects without the manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/ui/windows_fixture.h"
#include "ui/win_basic.h"
#include "ui/win_black_screen.h"
#include "ui/win_side.h"
#include "ui/window_effect.h"
#include "ui/window_fitter.h"

using namespace engine;
using namespace tg;
using Strings = std::vector<std::string>;

namespace {

struct MotorsTest : tg::testing::WindowsFixture {
  // Real seconds from now until `done` holds, stepping frames.
  double SecondsUntil(const std::function<bool()>& done) {
    double start = Time::unscaledTime();
    EXPECT_TRUE(world.StepUntil(done, 600));
    return Time::unscaledTime() - start;
  }
};

struct MotorCase {
  const char* motor;
  // A function and not a ready motor, so each content is created only when its turn in the loop
  // comes.
  std::function<WindowMotor*(MotorsTest&)> make;
  double show;  // seconds from the frame the container shows
  double hide;
  double motorShown;  // Win_Side reports its own show only after the slide
};

TEST_F(MotorsTest, EachMotorShowsAndHidesInItsTimesWithTheGameTimeStopped) {
  const MotorCase cases[] = {
      {"Win_Basic", [](MotorsTest& t) { return t.Content<Win_Basic>("basic"); }, 0.3, 0.15, 0},
      {"Win_Instant", [](MotorsTest& t) { return t.Content<Win_Instant>("instant"); }, 0, 0, 0},
      {"Win_Side",
       [](MotorsTest& t) {
         Win_Side* side = t.Content<Win_Side>("side");
         GameObject::Create("Page", side->gameObject());
         return side;
       },
       0.3, 0, 0.3},
  };
  world.SetTimeScale(0);
  // The end of an animation is seen only on a frame boundary, so the times below may be off by one
  // frame, plus 1% for rounding.
  const double frame = world.dt();
  Open("below");  // keeps the history from emptying, so the closed contents stay to be looked at
  for (const MotorCase& c : cases) {
    SCOPED_TRACE(c.motor);
    Strings order;
    double motorShownAt = -1;
    WindowMotor* motor = c.make(*this);
    motor->SetOnWindowMotorShown([&] {
      order.push_back("motorShown");
      motorShownAt = Time::unscaledTime();
    });
    motor->SetOnWindowMotorHidden([&] { order.push_back("motorHidden"); });
    WindowContainer& win = Open(motor->gameObject());
    win.SetOnShowWindow([&] { order.push_back("showWindow"); });
    win.SetOnHideWindow([&] { order.push_back("hideWindow"); });
    world.Step();  // the container shows
    double showStart = Time::unscaledTime();
    // Two entries mean that both the motor and the container have reported. An instant motor has
    // done so already, which gives a time of 0.
    double shown = SecondsUntil([&] { return order.size() == 2; });
    EXPECT_NEAR(shown, c.show, frame * 1.01);
    EXPECT_NEAR(motorShownAt - showStart, c.motorShown, frame * 1.01);
    EXPECT_EQ(order, (Strings{"motorShown", "showWindow"}));
    EXPECT_FLOAT_EQ(motor->gameObject()->transform().localScale().x, 1);

    order.clear();
    win.Close([&] { order.push_back("complete"); });
    double hidden = SecondsUntil([&] { return order.size() == 3; });
    EXPECT_NEAR(hidden, c.hide, frame * 1.01);
    // The container reports first, then the callback given to Close, and the motor last. Code
    // waiting on the motor can therefore rely on the other two having run.
    EXPECT_EQ(order, (Strings{"hideWindow", "complete", "motorHidden"}));
    EXPECT_FALSE(motor->gameObject()->activeSelf());
    world.Step();
  }
}

TEST_F(MotorsTest, TheInstantWindowCountsAsShownInTheFrameOfItsShow) {
  int shown = 0;
  Open("instant").SetOnShowWindow([&] { ++shown; });
  world.Step();
  EXPECT_EQ(shown, 1);
}

TEST_F(MotorsTest, ThePopSwitchesTheCanvasBelowOffOnlyWhenDoneAndBackOnAsTheHideStarts) {
  WindowContainer& below = Open("below");
  Win_Basic* motor = Content<Win_Basic>("popup");
  motor->hidePreviousWindowCanvas = true;
  WindowContainer& top = Open(motor->gameObject());
  world.Step();
  // The pop takes 0.3 s. At 0.25 s the window below must still be drawn, as the popup does not yet
  // cover it; at 0.35 s its canvas is off.
  world.StepFor(0.25);
  EXPECT_TRUE(below.GetCanvas()->enabled());
  world.StepFor(0.1);
  EXPECT_FALSE(below.GetCanvas()->enabled());
  EXPECT_TRUE(top.GetCanvas()->enabled());
  manager.CloseWindow(top);
  // Checked without a step: the canvas below has to be back in the very call that starts the hide,
  // or a gap would show behind the shrinking popup.
  EXPECT_TRUE(below.GetCanvas()->enabled());
}

TEST_F(MotorsTest, ABasicHideEndsWhereTheScaledRootStoodWhenItBegan) {
  Open("below");  // the closed content stays while a window is left
  Win_Basic* motor = Content<Win_Basic>("basic");
  GameObject* card = GameObject::Create("Card", motor->gameObject());
  motor->scaledRoot = card;
  card->transform().SetLocalPosition({10, 20, 0});
  WindowContainer& win = Open(motor->gameObject());
  world.Step();
  world.StepFor(0.4);
  win.Close();
  // Moved after the hide has begun. The hide lasts 0.15 s and ends on the position it took at its
  // start, so the card is back at (10, 20) and ready for the next show.
  card->transform().SetLocalPosition({300, 400, 0});
  world.StepFor(0.2);
  EXPECT_EQ(card->transform().localPosition(), (Vector3{10, 20, 0}));
  EXPECT_FALSE(motor->gameObject()->activeSelf());
}

TEST_F(MotorsTest, ConfirmKeepsTheWindowOpenAndCloseRaisesItsActionBeforeClosing) {
  Win_Basic* motor = Content<Win_Basic>("offer");
  int confirmed = 0;
  bool openAtCloseButton = false;
  WindowContainer& win = Open(motor->gameObject());
  win.SetOnConfirmButton([&] { ++confirmed; }).SetOnCloseButton([&] {
    // Sampled inside the handler, because after CloseButton returns the window is closing in
    // either case.
    openAtCloseButton = !win.isClosing();
  });
  world.Step();
  world.StepFor(0.4);
  motor->ConfirmButton();
  EXPECT_EQ(confirmed, 1);
  // Twice the 0.15 s hide, so a confirm that closed the window would be noticed here.
  world.StepFor(0.3);
  EXPECT_TRUE(win.isShown());
  motor->CloseButton();
  EXPECT_TRUE(openAtCloseButton);
  EXPECT_TRUE(win.isClosing());
  world.StepFor(0.2);
  EXPECT_TRUE(manager.history().empty());
}

TEST_F(MotorsTest, AHideDuringThePopStillReportsTheShowFirst) {
  Strings order;
  WindowContainer& win = Open<Win_Basic>("basic");
  win.SetOnShowWindow([&] { order.push_back("shown"); }).SetOnHideWindow([&] { order.push_back("hidden"); });
  // Three frames start the pop but do not finish it. Closing now must still give the show report
  // before the hide, so that callers who pair the two stay in step.
  world.Step(3);
  win.Close();
  world.StepFor(0.5);
  EXPECT_EQ(order, (Strings{"shown", "hidden"}));
}

TEST_F(MotorsTest, TheBlackScreenFadesInItsOwnTimesAndReportsNothingOfItsOwn) {
  // Registers the template that Instantiate looks up by path below, so it has to come first.
  RegisterBlackScreen();
  Open("below");
  GameObject* content = Resources::Instantiate("Windows/Wins/blackScreen");
  auto* motor = content->GetComponent<Win_BlackScreen>();
  // The first two values are the seconds of the fade in and the fade out, as the measurements
  // below confirm.
  motor->Setup(0.5f, 0.25f, 3);
  int motorEvents = 0;
  motor->SetOnWindowMotorShown([&] { ++motorEvents; });
  motor->SetOnWindowMotorHidden([&] { ++motorEvents; });
  bool shown = false, hidden = false;
  WindowContainer& win = Open(content);
  win.SetOnShowWindow([&] { shown = true; }).SetOnHideWindow([&] { hidden = true; });
  world.SetTimeScale(0);
  world.Step();
  EXPECT_NEAR(SecondsUntil([&] { return shown; }), 0.5, world.dt() * 1.01);
  EXPECT_FLOAT_EQ(motor->black->alpha, 1);
  EXPECT_TRUE(win.keepAcrossScenes());
  win.Close();
  EXPECT_NEAR(SecondsUntil([&] { return hidden; }), 0.25, world.dt() * 1.01);
  EXPECT_FLOAT_EQ(motor->black->alpha, 0);
  // The container's handlers have both run by now, while the motor's own were never called. Code
  // that waits for a black screen must listen to the container.
  EXPECT_EQ(motorEvents, 0);
}

TEST_F(MotorsTest, TheWindowEffectBlursInOnGameTimeAndBackOutOverItsHide) {
  GameObject* panel = GameObject::Create("Panel");
  // The panel is off while it is put together, so the effect finds its blur object when it is
  // switched on.
  panel->SetActive(false);
  GameObject* blur = GameObject::Create("Blur", panel);
  blur->AddComponent<Image>();
  auto* effect = panel->AddComponent<WindowEffect>();
  effect->blur = blur;
  panel->SetActive(true);
  world.StepFor(0.35);
  EXPECT_FLOAT_EQ(effect->blurSize(), 3.1f);
  EXPECT_FLOAT_EQ(effect->canvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
  EXPECT_NEAR(blur->GetComponent<Image>()->tint.r, effect->blurColor.r, 1e-6);

  effect->Hide();
  // At 0.2 s the hide is still running, with some blur left and the panel active. At 0.45 s the
  // blur is 0 and the panel has switched itself off.
  world.StepFor(0.2);
  EXPECT_GT(effect->blurSize(), 0);
  EXPECT_TRUE(panel->activeSelf());
  world.StepFor(0.25);
  EXPECT_FLOAT_EQ(effect->blurSize(), 0);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MotorsTest, TheFitterCentresThePanelOnItsShareOfTheParent) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* panel = GameObject::Create("Panel", parent);
  panel->transform().SetAnchoredPosition({50, 60});
  panel->AddComponent<WindowFitter>();
  world.Step();
  // The panel takes 0.95 of the parent's width and 0.65 of its height, centred: (1 - 0.95) / 2 =
  // 0.025 and (1 - 0.65) / 2 = 0.175, with the far anchors at 0.975 and 0.825.
  EXPECT_NEAR(panel->transform().anchorMin().x, 0.025f, 1e-6);
  EXPECT_NEAR(panel->transform().anchorMin().y, 0.175f, 1e-6);
  EXPECT_NEAR(panel->transform().anchorMax().x, 0.975f, 1e-6);
  EXPECT_NEAR(panel->transform().anchorMax().y, 0.825f, 1e-6);
  // The offset of (50, 60) set above is cleared, since it would push the panel off the centre of
  // its anchors.
  EXPECT_EQ(panel->transform().anchoredPosition(), (Vector2{0, 0}));
}

}  // namespace
