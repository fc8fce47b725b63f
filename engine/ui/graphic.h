// Something a canvas draws and a pointer can hit: a rect with a colour. No materials; how a graphic looks
// is up to the renderer (sprite recipes, fonts).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

class Graphic : public Component {
 public:
  Color color = Color::white();
  // false: pointers pass through it.
  bool raycastTarget = true;
  // Multiplies color when drawn; widget transitions (tint, toggle marks) write it so that `color`
  // stays what the caller set.
  Color tint = Color::white();

  // The nearest canvas at or above this object; null outside any canvas.
  Canvas* canvas() const;
  Rect rect() const;
  // The colour drawn: color x tint.
  Color drawColor() const;
};

}  // namespace engine
