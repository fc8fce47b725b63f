#include "ui/easing_tools.h"

#include <cmath>

#include "engine/tween/ease.h"

namespace tg {

namespace {

using engine::Ease;

// Table order of EasingFunction; Spring has no engine counterpart.
constexpr Ease kEngineEase[kEasingFunctionCount] = {
    Ease::inQuad,     Ease::outQuad,     Ease::inOutQuad,  Ease::inCubic, Ease::outCubic,  Ease::inOutCubic,
    Ease::inQuart,    Ease::outQuart,    Ease::inOutQuart, Ease::inQuint, Ease::outQuint,  Ease::inOutQuint,
    Ease::inSine,     Ease::outSine,     Ease::inOutSine,  Ease::inExpo,  Ease::outExpo,   Ease::inOutExpo,
    Ease::inCirc,     Ease::outCirc,     Ease::inOutCirc,  Ease::linear,  Ease::linear,    Ease::inBounce,
    Ease::outBounce,  Ease::inOutBounce, Ease::inBack,     Ease::outBack, Ease::inOutBack, Ease::inElastic,
    Ease::outElastic, Ease::inOutElastic};

// Overshoots a few times with a shrinking amplitude; the (1 - t) factors pin both ends exactly.
float SpringProgress(float t) {
  const float pi = 3.14159265358979f;
  float wobble = std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f);
  return (wobble + t) * (1.f + 1.2f * (1.f - t));
}

}  // namespace

namespace EasingTools {

float EaseProgress(EasingFunction func, float t) {
  t = engine::mathf::Clamp01(t);
  int index = static_cast<int>(func);
  if (index < 0 || index >= kEasingFunctionCount) return t;
  if (func == EasingFunction::Spring) return SpringProgress(t);
  return engine::Evaluate(kEngineEase[index], t);
}

float Ease(EasingFunction func, float from, float to, float t) {
  // The end values are written as given, so a finished ease never lands a rounding error away.
  if (t <= 0) return from;
  if (t >= 1) return to;
  return from + (to - from) * EaseProgress(func, t);
}

engine::Vector3 EaseVector(EasingFunction func, engine::Vector3 from, engine::Vector3 to, float t) {
  return {Ease(func, from.x, to.x, t), Ease(func, from.y, to.y, t), Ease(func, from.z, to.z, t)};
}

Quaternion EaseQuaternion(EasingFunction func, Quaternion from, Quaternion to, float t) {
  return {Ease(func, from.x, to.x, t), Ease(func, from.y, to.y, t), Ease(func, from.z, to.z, t),
          Ease(func, from.w, to.w, t)};
}

}  // namespace EasingTools

}  // namespace tg
