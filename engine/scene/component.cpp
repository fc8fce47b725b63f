/*
 * Passes a component's enable changes and routine calls on to the engine's runtime and routine
 * services, and takes a freed component out of the update list.
 */
#include "engine/scene/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_runtime.h"

namespace engine {

Component::~Component() {
  // Freed without going through destruction (a throwing builder, teardown): leave no dangling slot.
  if (updateSlot_ >= 0)
    if (Engine* e = Engine::Find()) e->runtime().Forget(this);
}

RectTransform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object the flag is only stored; GameObject::Attach does the first refresh.
  if (gameObject_) Engine::Current().runtime().Refresh(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Tests enabledState_, not enabled_: a component enabled on an inactive object is refused too
  // and gets an empty handle.
  if (!enabledState_) {
    Log::Warning("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  return Engine::Current().routines().Start(std::move(routine), id());
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }
void Component::StopAllRoutines() { Engine::Current().routines().StopOwnedBy(id()); }

}  // namespace engine
