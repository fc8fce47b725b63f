// Flying tokens: animators that move a list of objects one after another to a target.
//
// Fly is the straight flight to GetTargetPos(); subclasses choose the target (a transform, a point, an
// arc). Every flight is a tween of the animator itself that writes the object while it lives, so an
// object destroyed in flight only stops moving: the arrival bookkeeping still runs and the animator's
// completion is reported exactly once, by the last object. An empty list reports completion at once.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace tg {

class IFly {
 public:
  // Code-side per-element callbacks; several listeners may add to them.
  using ElementEvent = engine::Event<engine::RectTransform*>;
  virtual ~IFly() = default;
  virtual ElementEvent& OnElementStart() = 0;
  virtual ElementEvent& OnElementFinish() = 0;
  // The list belongs to the caller; it is reversed in place when the animator says so.
  virtual void Animate(std::vector<engine::RectTransform*>& objs, std::function<void()> onComplete) = 0;
  virtual void SetTargetTransform(engine::RectTransform* target) = 0;
};

class Fly : public engine::Component, public IFly {
 public:
  engine::Ease tweenType = engine::Ease::linear;
  float time = 1;
  float pauseStep = 0.2f;
  bool reverseObjectsList = false;
  // Each arriving object's FlyingObject is told, the last one as the finish.
  bool sendCompleteToFlyingObjects = false;
  engine::Event<> onElementStart;
  engine::Event<> onElementComplete;
  engine::Event<> onComplete;

  ElementEvent& OnElementStart() override { return onElementStartFn_; }
  ElementEvent& OnElementFinish() override { return onElementFinishFn_; }
  virtual engine::Vector3 GetTargetPos() { return engine::Vector3::zero(); }
  void Animate(std::vector<engine::RectTransform*>& objs, std::function<void()> onComplete) override;
  void SetTargetTransform(engine::RectTransform*) override {}

  void SetComplete(engine::GameObject* obj, int index, int count, const std::function<void()>& onComplete);
  float GetTime() const { return time; }

 protected:
  // Offset from the straight line at eased progress v; straight flights have none.
  virtual engine::Vector3 ArcOffset(float /*v*/) const { return engine::Vector3::zero(); }
  // Arcs fix their start when the list is handed over; straight flights when their own delay ends.
  virtual bool StartsAtAnimate() const { return false; }

 private:
  ElementEvent onElementStartFn_;
  ElementEvent onElementFinishFn_;
};

}  // namespace tg
