/*
 * Answers canvas, rect and colour queries afresh on each call, without caching.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Canvas* Graphic::canvas() const {
  return GetComponentInParent<Canvas>();
}

Rect Graphic::rect() const {
  return transform().rect();
}

// Channels multiply, alpha included: 0.5 times 0.5 draws at 0.25.
Color Graphic::drawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace engine
