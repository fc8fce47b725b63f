/*
 * Turns an object about z by adding a signed angle to its present world rotation. The overloads
 * taking a transform or an object only read the target's position and pass it to the first one.
 */
#include "ui/extensions.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace tg::Extensions {

void LookAt2D(engine::GameObject* me, engine::Vector3 target, std::optional<engine::Vector2> eye) {
  if (!me) return;
  engine::RectTransform& t = me->transform();
  const float z = t.worldRotationZ() * engine::mathf::kDeg2Rad;
  // Up at the present rotation: 0 degrees gives (0, 1), 90 gives (-1, 0). A supplied eye is used
  // unrotated, in world axes.
  const engine::Vector2 e = eye ? *eye : engine::Vector2(-std::sin(z), std::cos(z));
  const engine::Vector3 to = target - t.position();
  // The signed angle from e to the target; a zero direction turns nothing.
  const float angle = std::atan2(e.x * to.y - e.y * to.x, e.x * to.x + e.y * to.y) * engine::mathf::kRad2Deg;
  if (std::fabs(angle) >= 0.001f) t.SetWorldRotationZ(t.worldRotationZ() + angle);
}

void LookAt2D(engine::GameObject* me, const engine::RectTransform& target,
              std::optional<engine::Vector2> eye) {
  LookAt2D(me, target.position(), eye);
}

void LookAt2D(engine::GameObject* me, const engine::GameObject* target, std::optional<engine::Vector2> eye) {
  if (target) LookAt2D(me, target->transform().position(), eye);
}

}  // namespace tg::Extensions
