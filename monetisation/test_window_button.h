// A test scene's button that runs the purchase flow with no product: the spinner, the wait for the
// purchase controller's answer and its log line, nothing bought.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class TestWindowButton final : public engine::Component {
 public:
  void TestButton();
};

}  // namespace tg
