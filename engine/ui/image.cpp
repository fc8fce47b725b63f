/*
 * Centres the largest rect of the asked aspect by cutting the longer side and halving the leftover
 * into margins.
 */
#include "engine/ui/image.h"

namespace engine {

Rect Image::FitAspect(const Rect& rect, float aspect) {
  if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  // A 200 by 100 rect with aspect 1 becomes 100 by 100, moved 50 right.
  if (rect.width / rect.height > aspect) {
    float w = rect.height * aspect;
    return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
  }
  float h = rect.width / aspect;
  return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
}

Rect Image::DrawRect(float spriteAspect) const {
  return preserveAspect ? FitAspect(rect(), spriteAspect) : rect();
}

}  // namespace engine
