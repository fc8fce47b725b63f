/*
 * Advances one body's velocity and transform, and keeps it listed with the physics service while
 * it is enabled.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

namespace engine {

void Rigidbody2D::Sleep() {
  sleeping_ = true;
  velocity = Vector2::zero();
  angularVelocity = 0;
}

void Rigidbody2D::Integrate(Vector2 gravity, float dt) {
  // Velocity changes before position, so it counts in the same step: from rest, with gravity -981,
  // scale 1 and dt 0.02, velocity becomes -19.62 and the body moves -0.3924.
  velocity += gravity * (gravityScale * dt);
  RectTransform& t = transform();
  t.SetPosition(t.position() + Vector3(velocity * dt));
  t.SetWorldRotationZ(t.worldRotationZ() + angularVelocity * dt);
}

void Rigidbody2D::OnEnable() {
  Physics().Add(this);
}

void Rigidbody2D::OnDisable() {
  if (Engine* e = Engine::Find()) {
    if (Physics2D* physics = e->FindService<Physics2D>()) physics->Remove(this);
  }
}

}  // namespace engine
