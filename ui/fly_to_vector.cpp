/*
 * Computes a landing point from a fixed position, the animator's own position and a random offset.
 */
#include "ui/fly_to_vector.h"

#include "engine/random/random.h"
#include "engine/scene/rect_transform.h"

namespace tg {

engine::Vector3 FlyToVector::GetTargetPos() {
  engine::Vector3 p = targetPos;
  if (useRelativePos) p += transform().position();
  if (useRandom) {
    // Drawn anew on each call, leaving targetPos itself unchanged.
    p.x += engine::Random::Range(-randomZone.x, randomZone.x);
    p.y += engine::Random::Range(-randomZone.y, randomZone.y);
  }
  return p;
}

}  // namespace tg
