/*
 * Runs small screen effects frame by frame: floating, ripples under a touch, shaking, a pulsing
 * arrow, and scale and rotation helpers. Most of the effects change a transform or an alpha over
 * time, so the tests step to just before and just after an expected moment and compare. The ripple
 * tests add queued pointer input, a clone-counting template and the log of played sounds, which
 * together tell a new ripple from a reused or refused one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/options.h"
#include "engine/audio/audio_system.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas_group.h"
#include "ui/arrow_animation.h"
#include "ui/ripple_on_screen.h"
#include "ui/scale_tween.h"
#include "ui/set_rotate.h"
#include "ui/set_scale.h"
#include "ui/shake_cam.h"
#include "ui/simple_floating.h"
#include "ui/sound_manager.h"
#include "ui/ui_particles.h"

using namespace engine;
using namespace tg;

namespace {

struct EffectsTest : ::testing::Test {
  engine::testing::World world;
};

TEST_F(EffectsTest, FloatingSwingsAboutTheCreationValuesAndResetRestartsThePhase) {
  GameObject* text = GameObject::Create("Combo");
  text->transform().SetLocalPosition({100, 50, 0});
  text->transform().SetLocalRotationZ(30);
  text->transform().SetLocalScale({2, 2, 1});
  auto* floating = text->AddComponent<SimpleFloating>();
  EXPECT_GE(floating->startAnimOffset, 0);
  EXPECT_LE(floating->startAnimOffset, 540);
  floating->animScale = true;
  floating->posAmplitude = {10, 0, 0};
  // The random start offset is replaced by 0, so the swing begins at a known phase.
  floating->SetAnimOffset(0);

  // The extremes start at the centre values and only widen. With the amplitudes in force they
  // should reach 100 ± 10 for x, 30 ± 20 degrees and 2 ± 0.2 for scale. The run must be long
  // enough to cover a full swing, since both ends are checked.
  float lowX = 100, highX = 100, lowZ = 30, highZ = 30, lowS = 2, highS = 2;
  for (int i = 0; i < 600; ++i) {
    world.Step();
    const RectTransform& t = text->transform();
    lowX = std::min(lowX, t.localPosition().x), highX = std::max(highX, t.localPosition().x);
    lowZ = std::min(lowZ, t.worldRotationZ()), highZ = std::max(highZ, t.worldRotationZ());
    lowS = std::min(lowS, t.localScale().x), highS = std::max(highS, t.localScale().x);
    EXPECT_FLOAT_EQ(t.localPosition().y, 50) << "a zero amplitude keeps the axis still";
  }
  EXPECT_NEAR(lowX, 90, 0.1);
  EXPECT_NEAR(highX, 110, 0.1);
  EXPECT_NEAR(lowZ, 10, 0.2);
  EXPECT_NEAR(highZ, 50, 0.2);
  EXPECT_NEAR(lowS, 1.8, 0.01);
  EXPECT_NEAR(highS, 2.2, 0.01);

  floating->Reset();
  floating->animRot = floating->animScale = false;
  // With time stopped, the step applies the pose for phase 0 without moving on, so the sine term
  // is zero and x is exactly the creation value.
  world.SetTimeScale(0);
  world.Step();
  EXPECT_FLOAT_EQ(text->transform().localPosition().x, 100) << "time 0, phase 0: back at the origin";
}

TEST_F(EffectsTest, FloatingObjectsStartOutOfStep) {
  auto* a = GameObject::Create("A")->AddComponent<SimpleFloating>();
  auto* b = GameObject::Create("B")->AddComponent<SimpleFloating>();
  EXPECT_NE(a->startAnimOffset, b->startAnimOffset);
}

// A ripple layer with a sound player, the "Sound" option on; the ripple template counts its clones.
struct RippleTest : EffectsTest {
  tg::Options options;
  RippleOnScreen* ripples = nullptr;
  int clones = 0;

  void SetUp() override {
    options.SetValue(OptionName::Sound, true);
    auto* player = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    player->options = &options;
    player->soundList = DefaultSoundList();
    ripples = GameObject::Create("Ripples")->AddComponent<RippleOnScreen>();
    ripples->rippleTime = 0.5f;
    // The factory returns a parent with the particles on a child, which is why the tests go from a
    // ripple's ps up to its parent to reach the clone.
    ripples->ps = [this] {
      ++clones;
      GameObject* ripple = GameObject::Create("Ripple");
      GameObject::Create("Particles", ripple)->AddComponent<UIParticles>();
      return ripple;
    };
  }
  // Input is only queued here; the step makes the engine take it in, so each helper costs one
  // frame of time.
  void Press(Vector2 at) {
    world.engine().input().QueuePointer(at, true);
    world.Step();
  }
  void Release(Vector2 at) {
    world.engine().input().QueuePointer(at, false);
    world.Step();
  }
  void Move(Vector2 to) {
    world.engine().input().QueuePointerMove(to);
    world.Step();
  }
  int Active() const {
    return static_cast<int>(
        std::count_if(ripples->pool.begin(), ripples->pool.end(), [](auto& r) { return r->isActive; }));
  }
  // The list of played sounds is never cleared in these tests, so this is a running total and not
  // the number sounding now.
  int Pops() const {
    return static_cast<int>(std::count(Audio().played().begin(), Audio().played().end(), "sfx/blop"));
  }
};

TEST_F(RippleTest, APressRipplesWithOnePopAndASecondPressWithinTheBlockIsSwallowed) {
  Press({500, 500});
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(Pops(), 1);
  EXPECT_EQ(ripples->pool[0]->material.bumpAmt, 50);
  GameObject* clone = ripples->pool[0]->ps->gameObject()->parent();
  EXPECT_EQ(clone->transform().position(), Vector3(500, 500, 0));

  Release({500, 500});
  Press({520, 520});  // about 0.03 s later
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(Pops(), 1);

  // 0.6 s is longer than the 0.5 s ripple time, so the ripple ends. Its clone is switched off but
  // stays in the pool for the next press.
  world.StepFor(0.6);
  EXPECT_EQ(Active(), 0);
  EXPECT_FALSE(clone->activeSelf());
  EXPECT_EQ(ripples->pool[0]->material.bumpAmt, 0);
  Release({520, 520});
  Press({100, 100});
  EXPECT_EQ(clones, 1) << "a faded ripple is reused";
  EXPECT_EQ(Pops(), 2);
}

TEST_F(RippleTest, AHeldTouchRipplesEveryDeltaOfTravelAfterTheBlock) {
  // The whole gesture takes a little under 0.5 s, so the first ripple is still active at the end.
  // Longer waits would let it fade, and both the active count and the number of clones would
  // change.
  Press({100, 100});
  world.StepFor(0.2);
  Move({350, 100});  // 250 pixels in one frame
  EXPECT_EQ(Active(), 2) << "one ripple for the jump, not two";
  Move({420, 100});  // blocked: recorded, no ripple
  world.StepFor(0.2);
  // Only 80 pixels from 420, too short for a ripple. Measured from the last ripple at 350 it would
  // be 150, so the test fails if the blocked position isn't recorded. The next move makes it 110,
  // which is enough.
  Move({500, 100});  // 80 pixels from the position recorded while blocked
  EXPECT_EQ(Active(), 2);
  Move({530, 100});
  EXPECT_EQ(Active(), 3);
  EXPECT_EQ(Pops(), 1) << "only presses pop";
  EXPECT_EQ(clones, 3) << "the pool grows while every ripple is busy";
}

TEST_F(EffectsTest, ShakeJittersWithinItsIntensityAndRestoresTheRotationExactly) {
  GameObject* boat = GameObject::Create("Boat");
  boat->transform().SetLocalRotationZ(10);
  auto* shake = boat->AddComponent<ShakeCam>();
  shake->Shake(0.2f, 0.1f);
  // Components moved by at most 0.02 bend the angle by at most 2 * atan(0.02 / 0.98), about 2.34 degrees.
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    widest = std::max(widest, std::fabs(boat->transform().worldRotationZ() - 10));
  }
  EXPECT_GT(widest, 0.1);
  EXPECT_LT(widest, 2.4);
  // The loop above used about 1 s, so this stops near 1.9 s, still shaking; the last 0.15 s goes
  // past the 2 s end.
  world.StepFor(0.9);
  EXPECT_TRUE(shake->isShake) << "0.2 at 0.1 a second lasts 2 seconds";
  world.StepFor(0.15);
  EXPECT_FALSE(shake->isShake);
  EXPECT_FLOAT_EQ(boat->transform().worldRotationZ(), 10);
}

TEST_F(EffectsTest, ArrowPulsesThreeTimesThenReportsOnceAlsoWithZeroTime) {
  GameObject* trail = GameObject::Create("Trail");
  auto* group = trail->AddComponent<CanvasGroup>();
  auto* arrow = GameObject::Create("Arrow")->AddComponent<ArrowAnimation>();
  arrow->whiteTrail = group;
  int done = 0;
  arrow->Animate([&] { ++done; });
  EXPECT_FLOAT_EQ(group->alpha, 0.8f);
  world.StepFor(1.4);
  EXPECT_EQ(done, 0) << "three pulses of 0.5 s";
  world.StepFor(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_NEAR(trail->transform().localScale().x, 1.2f, 1e-4);

  // With a zero time the three pulses must still end and report once; three frames are allowed for
  // them.
  arrow->time = 0;
  arrow->Animate([&] { ++done; });
  world.Step(3);
  EXPECT_EQ(done, 2);
}

TEST_F(EffectsTest, ScaleTweenReachesItsScaleAndReportsAndTheSettersKeepTheOtherAxes) {
  GameObject* card = GameObject::Create("Card");
  card->transform().SetLocalScale({1, 3, 4});
  card->transform().SetLocalEulerAngles({5, 6, 7});
  auto* scale = card->AddComponent<ScaleTween>();
  scale->scaledObject = card;
  scale->time = 0.5f;
  int done = 0;
  scale->onComplete.Add([&] { ++done; });
  // No target scale was set, so the tween runs to its default of zero. At 0.3 s it is under way,
  // at 0.6 s it is past its 0.5 s.
  scale->Scale();
  world.StepFor(0.3);
  EXPECT_EQ(done, 0);
  world.StepFor(0.3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(card->transform().localScale(), Vector3::zero());

  auto* setScale = card->AddComponent<SetScale>();
  setScale->target = card;
  // The tween left the scale at zero, so distinct axis values are put back first; otherwise a
  // setter that wiped y and z would go unnoticed.
  card->transform().SetLocalScale({1, 3, 4});
  setScale->SetScaleX(2);
  EXPECT_EQ(card->transform().localScale(), Vector3(2, 3, 4));
  auto* setRotate = card->AddComponent<SetRotate>();
  setRotate->target = card;
  setRotate->SetRotateAngleZ(45);
  EXPECT_EQ(card->transform().localEulerAngles(), Vector3(5, 6, 45));
}

}  // namespace
