// What the letter-circle modes' dictionary panel needs of the mode's controller.
#pragma once

#include <string>

#include "engine/core/event.h"

namespace tg {

class IGameController {
 public:
  virtual ~IGameController() = default;
  // Raised for every newly accepted word.
  virtual engine::Event<std::string>& OnNewWord() = 0;
};

}  // namespace tg
