// The interface easing table: curves by a stable numeric id, evaluated as f(start, end, t).
//
// The ids are persisted in scene values, so their order is fixed. Every curve but Spring comes from the
// engine's ease table; Spring (a damped wobble that settles on the end) lives here. All curves return
// exactly `start` at t = 0 and exactly `end` at t = 1; t is clamped to [0, 1].
#pragma once

#include "engine/core/math.h"

namespace tg {

// clang-format off
enum class EasingFunction {
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  Linear, Spring,
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInElastic, EaseOutElastic, EaseInOutElastic
};
// clang-format on
constexpr int kEasingFunctionCount = static_cast<int>(EasingFunction::EaseInOutElastic) + 1;

// A plain rotation record; components are eased one by one and never normalised.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
};

namespace EasingTools {
// Eased progress of `t` for the curve; an id outside the table eases linearly.
float EaseProgress(EasingFunction func, float t);
float Ease(EasingFunction func, float from, float to, float t);
engine::Vector3 EaseVector(EasingFunction func, engine::Vector3 from, engine::Vector3 to, float t);
Quaternion EaseQuaternion(EasingFunction func, Quaternion from, Quaternion to, float t);
}  // namespace EasingTools

}  // namespace tg
