#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

using namespace engine;

namespace {

Ease EaseAt(size_t i) {
  return static_cast<Ease>(i);
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  for (size_t i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE("ease " + std::to_string(i));
    EXPECT_EQ(Evaluate(EaseAt(i), 0.f), 0.f);
    EXPECT_EQ(Evaluate(EaseAt(i), 1.f), 1.f);
    EXPECT_EQ(Evaluate(EaseAt(i), -0.5f), 0.f);
    EXPECT_EQ(Evaluate(EaseAt(i), 1.5f), 1.f);
    EXPECT_EQ(Evaluate(EaseAt(i), NAN), 0.f);
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::linear, 0.3f, 0.3f},         {Ease::inQuad, 0.5f, 0.25f},
      {Ease::outQuad, 0.5f, 0.75f},       {Ease::inCubic, 0.5f, 0.125f},
      {Ease::inOutCubic, 0.25f, 0.0625f}, {Ease::outBounce, 0.5f, 0.765625f},
      {Ease::inBounce, 0.5f, 0.234375f},  {Ease::outSine, 0.5f, std::sqrt(0.5f)},
      {Ease::inExpo, 0.5f, 0.03125f},     {Ease::outCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::inBack, 0.5f, -0.0876975f},  {Ease::inQuint, 0.5f, 0.03125f},
      {Ease::outElastic, 0.1f, 1.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  EXPECT_EQ(kDefaultEase, Ease::outQuad);
}

// Each family comes as In, Out, InOut in that order after linear: Out mirrors In, and InOut runs In on the
// first half and Out on the second, meeting at one half.
TEST(Ease, OutMirrorsInAndInOutJoinsThem) {
  for (size_t in = 1; in + 2 < kEaseCount; in += 3) {
    SCOPED_TRACE("family starting at " + std::to_string(in));
    Ease inEase = EaseAt(in), outEase = EaseAt(in + 1), inOut = EaseAt(in + 2);
    EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-6f);
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
      EXPECT_NEAR(Evaluate(outEase, t), 1 - Evaluate(inEase, 1 - t), 1e-5f) << "t " << t;
    }
    // The back and elastic in-out forms use constants of their own: their halves are not the In curve halved.
    if (inEase == Ease::inBack || inEase == Ease::inElastic) continue;
    for (float t : {0.1f, 0.3f, 0.45f}) {
      EXPECT_NEAR(Evaluate(inOut, t), Evaluate(inEase, 2 * t) / 2, 1e-5f) << "t " << t;
      EXPECT_NEAR(Evaluate(inOut, 1 - t), 1 - Evaluate(inEase, 2 * t) / 2, 1e-5f) << "t " << t;
    }
  }
}

TEST(AnimationCurve, HermiteSegmentsBetweenKeys) {
  AnimationCurve flat({{1, 1, 0, 0}, {0, 0, 0, 0}});  // unsorted on purpose; flat tangents: smoothstep
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
  AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});  // slope 1 at both ends: a straight line
  EXPECT_FLOAT_EQ(straight.Evaluate(0.25f), 0.25f);

  AnimationCurve punch({{0, 0, 0, 0}, {1, 0, 0, 0}});
  punch.AddKey({0.5f, 1, 0, 0});
  EXPECT_FLOAT_EQ(punch.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(punch.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(punch.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(punch.Evaluate(2), 0);

  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  AnimationCurve sameTime({{0.5f, 2, 0, 0}, {0.5f, 3, 0, 0}});
  EXPECT_FLOAT_EQ(sameTime.Evaluate(0.5f), 2);
  EXPECT_FLOAT_EQ(sameTime.Evaluate(0.6f), 3);
}

}  // namespace
