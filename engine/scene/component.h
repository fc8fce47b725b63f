// Behaviour attached to a GameObject.
//
// Callback order for one component: Awake (when its object is first active in the hierarchy, even if the
// component is disabled), OnEnable (each time it becomes active and enabled), Start (once, before its
// first Update), then Update / LateUpdate / FixedUpdate every frame while active and enabled, OnDisable,
// and OnDestroy (only if Awake ran). Routines started by a component stop when it is disabled or
// destroyed. No exception escapes a callback: it is logged and the frame goes on.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class GameObject;
class RectTransform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  GameObject* gameObject() const { return gameObject_; }
  RectTransform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy and enabled: OnEnable has run and OnDisable has not.
  bool isActiveAndEnabled() const { return enabledState_; }
  bool started() const { return started_; }
  bool destroyPending() const { return destroyPending_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs the routine's first segment now; it then resumes from the frame's routine phase. Refused (with
  // a warning) while the component is not active and enabled, as nothing would ever resume it.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class SceneRuntime;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;   // OnDestroy has run
  int updateSlot_ = -1;      // index in the runtime's update list
};

}  // namespace engine
