// A body that Physics2D moves: its object's world position follows the velocity and its world rotation the
// angular velocity, one fixed step at a time, while the component is active, enabled and awake.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody2D final : public Component {
 public:
  Vector2 velocity;           // world units per second
  float angularVelocity = 0;  // degrees per second, counter-clockwise
  float gravityScale = 1;

  // A sleeping body keeps its place until woken; its velocities are cleared.
  void Sleep();
  void WakeUp() { sleeping_ = false; }
  bool IsSleeping() const { return sleeping_; }

  // One step of dt seconds: gravity into the velocity, then the velocities into the transform.
  void Integrate(Vector2 gravity, float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool sleeping_ = false;
};

}  // namespace engine
