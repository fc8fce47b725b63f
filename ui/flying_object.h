// The hook on one flying element: the flight tells it when it has arrived.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class FlyingObject : public engine::Component {
 public:
  engine::Event<> onComplete;
  engine::Event<> onFinish;  // the last element of its flight only

  void SetComplete(bool finish) {
    onComplete.Invoke();
    if (finish) onFinish.Invoke();
  }
};

}  // namespace tg
