// Raises one of two scene events when created: one on the chosen mobile platform, the other on the other
// mobile platform; nothing on the desktop.
#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class TurnByPlatform : public engine::Component {
 public:
  enum class Platform { android = 0, ios = 1 };
  struct TurnSetts {
    Platform platform = Platform::android;
    engine::Event<> onPlatform;
    engine::Event<> onOtherPlatform;
  };

  TurnSetts turnSetts;

  // The mobile platform the game runs on, per context; none on the desktop.
  static std::optional<Platform>& runningPlatform();

  void Awake() override;
};

}  // namespace tg
