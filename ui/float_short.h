// Compact stored numbers: a float kept in tenths, and a 2D position made of two of them. The level map's
// saved sheets hold positions this way: (12.3, -4.5) is {"x":{"f":123},"y":{"f":-45}}.
#pragma once

#include "engine/core/math.h"
#include "engine/json/record.h"

namespace tg {

struct FloatShort {
  int f = 0;  // tenths

  FloatShort() = default;
  // Halves go to the even neighbour: 0.25 keeps 2, 0.75 keeps 8.
  explicit FloatShort(float value) : f(engine::mathf::RoundToInt(static_cast<double>(value) * 10)) {}
  float GetFloat() const { return static_cast<float>(f) / 10; }

  TG_RECORD(f)
};

struct Vector2Short {
  FloatShort x, y;

  Vector2Short() = default;
  // z is dropped.
  explicit Vector2Short(engine::Vector3 vector) : x(vector.x), y(vector.y) {}
  engine::Vector3 GetVector3() const { return {x.GetFloat(), y.GetFloat(), 0}; }

  TG_RECORD(x, y)
};

}  // namespace tg
