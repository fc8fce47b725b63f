/*
 * Computes eased progress in two stages: Evaluate fixes the end points, and EvaluateInside applies
 * one formula per curve to what lies strictly between. The power and bounce families derive from a
 * single helper each by mirroring, where Out(t) is 1 - In(1 - t) and InOut joins two half-size
 * copies at 0.5. The other families are written out in full. Nothing is stored between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

constexpr float kPi = mathf::kPi;
constexpr float kBack = 1.70158f;
// The larger factor makes up for halving the curve: inBack and inOutBack both dip to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. Since n equals d * d, the first reaches 1 at t = 1/d; the
// later ones are centred on 1.5/d, 2.25/d and 2.625/d, with low points 0.75, 0.9375 and 0.984375.
// Changing n or d alone breaks the joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The In form of a power curve; Out and InOut are built from it.
float InPow(float t, int power) {
  float v = 1;
  for (int i = 0; i < power; ++i) v *= t;
  return v;
}
// The In curve turned by half a circle: for t = 0.25 and power 2 it gives 1 - 0.75 * 0.75 =
// 0.4375.
float OutPow(float t, int power) {
  return 1 - InPow(1 - t, power);
}
// Both halves give 0.5 at the middle; t = 0.75 with power 2 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, int power) {
  return t < 0.5f ? InPow(2 * t, power) / 2 : 1 - InPow(2 - 2 * t, power) / 2;
}

float EvaluateInside(Ease ease, float t) {
  switch (ease) {
    case Ease::linear:
      return t;
    case Ease::inSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::outSine:
      return std::sin(t * kPi / 2);
    case Ease::inOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::inQuad:
      return InPow(t, 2);
    case Ease::outQuad:
      return OutPow(t, 2);
    case Ease::inOutQuad:
      return InOutPow(t, 2);
    case Ease::inCubic:
      return InPow(t, 3);
    case Ease::outCubic:
      return OutPow(t, 3);
    case Ease::inOutCubic:
      return InOutPow(t, 3);
    case Ease::inQuart:
      return InPow(t, 4);
    case Ease::outQuart:
      return OutPow(t, 4);
    case Ease::inOutQuart:
      return InOutPow(t, 4);
    case Ease::inQuint:
      return InPow(t, 5);
    case Ease::outQuint:
      return OutPow(t, 5);
    case Ease::inOutQuint:
      return InOutPow(t, 5);
    case Ease::inExpo:
      // Near t = 0 this approaches 2^-10, about 0.001, so the curve makes a tiny jump from the
      // pinned 0.
      return std::pow(2.f, 10 * t - 10);
    case Ease::outExpo:
      return 1 - std::pow(2.f, -10 * t);
    case Ease::inOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::inCirc:
      // The root needs t within -1 to 1, which the caller's end checks ensure.
      return 1 - std::sqrt(1 - t * t);
    case Ease::outCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::inOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::inBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::outBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::inOutBack: {
      constexpr float c = kBackInOut;
      return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
    }
    case Ease::inElastic:
      // A sine of period 0.3 under a growing exponential. The shift of 10.75 makes the sine -1 at
      // t = 1, so the curve arrives at 1.
      return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::outElastic:
      return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::inOutElastic: {
      // Period 0.225 here. At t = 0.5 the sine is -1 in both branches, so each gives 0.5 and the
      // halves join.
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
    }
    case Ease::inBounce:
      return 1 - OutBounce(1 - t);
    case Ease::outBounce:
      return OutBounce(t);
    case Ease::inOutBounce:
      // The first half plays the bounce backwards and the second forwards, each at double speed
      // and half height.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator; it then behaves as linear.
  return t;
}

}  // namespace

// A NaN fails t > 0 and so returns 0, which leaves EvaluateInside with 0 < t < 1.
float Evaluate(Ease ease, float t) {
  // The formulas land near, not on, their end points (expo never reaches 0, elastic wobbles); a tween's last
  // frame must show exactly its end value, so the ends are pinned here.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return EvaluateInside(ease, t);
}

}  // namespace engine
