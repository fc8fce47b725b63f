// A throw-away probe of the internet connection: created on a kept object "CheckConnection", it sends
// one HEAD request to the connectivity address, answers once and destroys its object at once.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace tg {

class CheckInternet final : public engine::Component {
 public:
  // Read by the start-up and the purchase rules; nothing sets it.
  static bool lowStartupConnection;

  // A new probe object; its answer comes in a later frame.
  static void Create(int timeOut, std::function<void(bool)> onResult);

  void Awake() override;
  // No answer within `timeOut` seconds counts as unreachable.
  void CheckConnection(int timeOut, std::function<void(bool)> onResult);
};

}  // namespace tg
