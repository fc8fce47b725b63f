// Easing: the standard curves by name, and curves as data.
//
// Evaluate(ease, t) maps progress t in [0, 1] (clamped) to eased progress. Every ease returns exactly 0 at
// t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in between. A tween built without SetEase uses
// kDefaultEase, outQuad: quick to start and gentle to land, right for most interface motion.
//
// An "f(start, end, t)" easing function is start + (end - start) * Evaluate(ease, t).
#pragma once

#include <cstddef>

namespace engine {

// In, Out and InOut of each family, in that order.
// clang-format off
enum class Ease {
  linear,
  inSine, outSine, inOutSine,
  inQuad, outQuad, inOutQuad,
  inCubic, outCubic, inOutCubic,
  inQuart, outQuart, inOutQuart,
  inQuint, outQuint, inOutQuint,
  inExpo, outExpo, inOutExpo,
  inCirc, outCirc, inOutCirc,
  inBack, outBack, inOutBack,
  inElastic, outElastic, inOutElastic,
  inBounce, outBounce, inOutBounce
};
// clang-format on
constexpr size_t kEaseCount = static_cast<size_t>(Ease::inOutBounce) + 1;

constexpr Ease kDefaultEase = Ease::outQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine
