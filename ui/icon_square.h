// Icon space for sprite recipes: the centred square of the image, 0..1 from its top-left corner.
#pragma once

#include <algorithm>

#include "engine/art/pixmap.h"
#include "engine/core/math.h"

namespace tg {

struct IconSquare {
  float s;
  engine::Vector2 origin;
  explicit IconSquare(const engine::Pixmap& img) {
    float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    s = std::min(w, h);
    origin = {(w - s) / 2, (h - s) / 2};
  }
  engine::Vector2 At(float u, float v) const { return {origin.x + u * s, origin.y + v * s}; }
  float operator()(float k) const { return k * s; }
};

}  // namespace tg
