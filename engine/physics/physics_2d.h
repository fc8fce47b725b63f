// The least 2D physics the game flies things with: bodies with a velocity, an angular velocity and a
// gravity scale, moved in the fixed-update phase, after every component's FixedUpdate of that step (so a
// component that steers its body in FixedUpdate is integrated in the same step). No collisions.
//
// Units are world units (screen pixels, see engine/ui/canvas.h); angles are degrees, counter-clockwise.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class RectTransform;
class Rigidbody2D;

class Physics2D {
 public:
  explicit Physics2D(Engine& engine);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // About 100 pixels a metre.
  Vector2 gravity{0, -981};

  // Moves every awake, enabled body by one step of dt seconds.
  void Step(double dt);

 private:
  friend class Rigidbody2D;
  void Add(Rigidbody2D* body);
  void Remove(Rigidbody2D* body);

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::vector<Ref<Rigidbody2D>> bodies_;
};

// The current context's physics.
Physics2D& Physics();

// The world point lies inside the transform's rectangle (its rotation and scale included); edges count as
// inside.
bool OverlapPoint(const RectTransform& box, Vector2 worldPoint);

}  // namespace engine
