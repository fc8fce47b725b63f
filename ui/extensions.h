// Turns an object about z so that its up direction (or `eye`) points at a target in the xy plane.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace tg::Extensions {

void LookAt2D(engine::GameObject* me, engine::Vector3 target,
              std::optional<engine::Vector2> eye = std::nullopt);
void LookAt2D(engine::GameObject* me, const engine::RectTransform& target,
              std::optional<engine::Vector2> eye = std::nullopt);
void LookAt2D(engine::GameObject* me, const engine::GameObject* target,
              std::optional<engine::Vector2> eye = std::nullopt);

}  // namespace tg::Extensions
