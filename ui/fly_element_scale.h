// Adds a scale tween to every element of one fly animator as the element starts.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/fly.h"

namespace tg {

class FlyElementScale : public engine::Component {
 public:
  engine::Ease ease = engine::Ease::linear;
  float time = 1;
  engine::Vector3 startScale;
  bool useStartScale = false;
  engine::Vector3 finishScale;
  // Take the duration from the decorated animator.
  bool syncrhonizeTime = false;

  // Decorates `fly`; the handler goes away with this component.
  void SetFly(Fly* fly);
  void OnDestroy() override { subscription_.reset(); }

 private:
  engine::Subscription subscription_;
};

}  // namespace tg
