/*
 * Checks the numeric results of the easing functions and of keyframed curves against values worked
 * out independently. One group of tests walks the enum by index up to kEaseCount, so a new
 * enumerator is picked up without editing the loops, but it needs a closed form in Reference and a
 * place in the In, Out, InOut order. The engine's float results are compared with double-precision
 * formulas inside the range, and with exact 0 and 1 at its ends. The last test covers
 * AnimationCurve, whose segments are shaped by key values and tangents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

using namespace engine;

namespace {

// The cast does no range check, so callers must keep the index below kEaseCount.
Ease EaseAt(size_t i) {
  return static_cast<Ease>(i);
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  for (size_t i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE("ease " + std::to_string(i));
    EXPECT_EQ(Evaluate(EaseAt(i), 0.f), 0.f);
    EXPECT_EQ(Evaluate(EaseAt(i), 1.f), 1.f);
    // Input outside 0 to 1 is held at the nearer end, and NaN gives 0. The comparisons are exact
    // because a finished animation has to land on its end value with no rounding left over.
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
  // Worked values: outBounce at 0.5 falls in the second piece, 7.5625 * (0.5 - 0.545455)^2 + 0.75
  // = 0.765625, and inBounce is 1 minus that. outElastic at 0.1 is 0.5 * sin(pi / 6) + 1 = 1.25.
  // inBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25, which dips below zero.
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

// The standard closed forms of the easing curves, in double precision, written out on their own: the
// engine's float code must meet each of them wherever it is evaluated.
double RefOutBounce(double x) {
  // n equals d squared, so the first parabola reaches exactly 1 at x = 1 / d. The later pieces
  // have half-widths of 0.5 / d, 0.25 / d and 0.125 / d, and the added constants bring them back
  // to 1 at their edges: 0.25 + 0.75, 0.0625 + 0.9375, 0.015625 + 0.984375.
  const double n = 7.5625, d = 2.75;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
  if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
  return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}

double Reference(Ease ease, double x) {
  const double pi = 3.14159265358979323846;
  const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;
  // Exactly one half takes the second branch of the in-out forms.
  const bool first = x < 0.5;
  switch (ease) {
    case Ease::linear:
      return x;
    case Ease::inSine:
      return 1 - std::cos(x * pi / 2);
    case Ease::outSine:
      return std::sin(x * pi / 2);
    case Ease::inOutSine:
      return -(std::cos(pi * x) - 1) / 2;
    case Ease::inQuad:
      return x * x;
    case Ease::outQuad:
      return 1 - (1 - x) * (1 - x);
    case Ease::inOutQuad:
      return first ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2;
    case Ease::inCubic:
      return x * x * x;
    case Ease::outCubic:
      return 1 - std::pow(1 - x, 3);
    case Ease::inOutCubic:
      return first ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2;
    case Ease::inQuart:
      return std::pow(x, 4);
    case Ease::outQuart:
      return 1 - std::pow(1 - x, 4);
    case Ease::inOutQuart:
      return first ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2;
    case Ease::inQuint:
      return std::pow(x, 5);
    case Ease::outQuint:
      return 1 - std::pow(1 - x, 5);
    case Ease::inOutQuint:
      return first ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2;
    case Ease::inExpo:
      return std::pow(2, 10 * x - 10);
    case Ease::outExpo:
      return 1 - std::pow(2, -10 * x);
    case Ease::inOutExpo:
      return first ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
    case Ease::inCirc:
      return 1 - std::sqrt(1 - x * x);
    case Ease::outCirc:
      return std::sqrt(1 - (x - 1) * (x - 1));
    case Ease::inOutCirc:
      return first ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
    case Ease::inBack:
      return c3 * x * x * x - c1 * x * x;
    case Ease::outBack:
      return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
    case Ease::inOutBack:
      return first ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                   : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
    case Ease::inElastic:
      return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
    case Ease::outElastic:
      return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
    case Ease::inOutElastic:
      return first ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                   : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
    case Ease::inBounce:
      return 1 - RefOutBounce(1 - x);
    case Ease::outBounce:
      return RefOutBounce(x);
    case Ease::inOutBounce:
      return first ? (1 - RefOutBounce(1 - 2 * x)) / 2 : (1 + RefOutBounce(2 * x - 1)) / 2;
  }
  // Reached when an enumerator has no case above. The NaN returned also fails the caller's
  // EXPECT_NEAR, so a missing formula cannot pass unnoticed.
  ADD_FAILURE() << "no closed form for ease " << static_cast<int>(ease);
  return NAN;
}

TEST(Ease, EveryEaseMatchesItsClosedFormAcrossTheRange) {
  // Steps of 0.05, and points inside each piece of the bounce and on both sides of one half.
  std::vector<double> points;
  // The ends 0 and 1 are left out because some closed forms miss them: inExpo at 0 gives 2^-10,
  // about 0.001, while the engine returns exactly 0.
  for (int i = 1; i < 20; ++i) points.push_back(i * 0.05);
  for (double t : {0.01, 0.2, 0.3, 0.49, 0.51, 0.62, 0.8, 0.87, 0.93, 0.97, 0.99}) points.push_back(t);
  for (size_t i = 0; i < kEaseCount; ++i) {
    for (double t : points) {
      // Reference gets the same float-rounded t as the engine, so the tolerance measures the curve
      // and not the rounding of the input.
      EXPECT_NEAR(Evaluate(EaseAt(i), static_cast<float>(t)), Reference(EaseAt(i), static_cast<float>(t)),
                  2e-5)
          << "ease " << i << " at " << t;
    }
  }
}

// Each family comes as In, Out, InOut in that order after linear: Out mirrors In, and InOut runs In on the
// first half and Out on the second, meeting at one half.
TEST(Ease, OutMirrorsInAndInOutJoinsThem) {
  // Index 0 is linear and has no family, hence the start at 1 and the stride of 3. Reordering the
  // enum would pair unrelated curves here.
  for (size_t in = 1; in + 2 < kEaseCount; in += 3) {
    SCOPED_TRACE("family starting at " + std::to_string(in));
    Ease inEase = EaseAt(in), outEase = EaseAt(in + 1), inOut = EaseAt(in + 2);
    EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-6f);
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
      // For the quad family at 0.3: Out gives 1 - 0.7 * 0.7 = 0.51, and 1 minus In at 0.7 gives
      // the same.
      EXPECT_NEAR(Evaluate(outEase, t), 1 - Evaluate(inEase, 1 - t), 1e-5f) << "t " << t;
    }
    // The back and elastic in-out forms use constants of their own: their halves are not the In curve halved.
    if (inEase == Ease::inBack || inEase == Ease::inElastic) continue;
    // The times stay below one half so that 2 * t remains inside In's range. For quad at 0.3,
    // InOut gives 2 * 0.09 = 0.18, which is In at 0.6, 0.36, halved.
    for (float t : {0.1f, 0.3f, 0.45f}) {
      EXPECT_NEAR(Evaluate(inOut, t), Evaluate(inEase, 2 * t) / 2, 1e-5f) << "t " << t;
      EXPECT_NEAR(Evaluate(inOut, 1 - t), 1 - Evaluate(inEase, 2 * t) / 2, 1e-5f) << "t " << t;
    }
  }
}

TEST(AnimationCurve, HermiteSegmentsBetweenKeys) {
  AnimationCurve flat({{1, 1, 0, 0}, {0, 0, 0, 0}});  // unsorted on purpose; flat tangents: smoothstep
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  // Smoothstep is 3t^2 - 2t^3, so at 0.25 it is 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
  AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});  // slope 1 at both ends: a straight line
  EXPECT_FLOAT_EQ(straight.Evaluate(0.25f), 0.25f);

  AnimationCurve punch({{0, 0, 0, 0}, {1, 0, 0, 0}});
  // The new key lands between the two existing ones and splits their segment. At 0.75 the curve is
  // halfway down from 1 to 0, and outside the keys it holds the end values.
  punch.AddKey({0.5f, 1, 0, 0});
  EXPECT_FLOAT_EQ(punch.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(punch.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(punch.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(punch.Evaluate(2), 0);

  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  // Two keys at one time form a step with a segment of zero length: the first key's value holds at
  // that time, the second's after it.
  AnimationCurve sameTime({{0.5f, 2, 0, 0}, {0.5f, 3, 0, 0}});
  EXPECT_FLOAT_EQ(sameTime.Evaluate(0.5f), 2);
  EXPECT_FLOAT_EQ(sameTime.Evaluate(0.6f), 3);
}

}  // namespace
