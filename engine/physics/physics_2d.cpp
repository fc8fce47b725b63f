/*
 * Keeps handles to the enabled bodies and, in the fixed phase, lets each awake one integrate
 * itself under the shared gravity. Bodies join through Add and leave through Remove, and Step
 * drops the handles of dead ones after its loop. The point test at the end stands apart and uses
 * no bodies.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

namespace engine {

Physics2D::Physics2D(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(Phase::Fixed, [this] { Step(Time::fixedDeltaTime()); });
}

Physics2D::~Physics2D() {
  engine_.RemoveHook(hook_);
}

void Physics2D::Step(double dt) {
  // A body may end another's life while the step runs: work on a snapshot of handles.
  const std::vector<Ref<Rigidbody2D>> bodies = bodies_;
  for (const Ref<Rigidbody2D>& ref : bodies) {
    Rigidbody2D* body = ref.get();
    if (body && body->isActiveAndEnabled() && !body->IsSleeping())
      body->Integrate(gravity, static_cast<float>(dt));
  }
  std::erase_if(bodies_, [](const Ref<Rigidbody2D>& r) { return !r.alive(); });
}

void Physics2D::Add(Rigidbody2D* body) {
  // A body listed twice would be integrated twice in one step.
  if (std::find(bodies_.begin(), bodies_.end(), Ref<Rigidbody2D>(body)) == bodies_.end())
    bodies_.emplace_back(body);
}

void Physics2D::Remove(Rigidbody2D* body) {
  std::erase(bodies_, Ref<Rigidbody2D>(body));
}

Physics2D& Physics() {
  return Engine::Current().Service<Physics2D>();
}

bool OverlapPoint(const RectTransform& box, Vector2 worldPoint) {
  // In the box's own space a rotated or scaled box becomes a plain range test on x and y.
  const Vector3 local = box.InverseTransformPoint(Vector3(worldPoint));
  const Rect r = box.rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
