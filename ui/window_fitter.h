// Sizes a panel to a share of its parent, centred.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

namespace tg {

class WindowFitter final : public engine::Component {
 public:
  float horizontalScreenUsed = 0.95f;
  float verticalScreenUsed = 0.65f;
  engine::RectTransform* myRectTransform = nullptr;

  void Awake() override;
  void Start() override;
  static void ScaleMyRect(engine::RectTransform& myRect, float horizontalSize, float verticalSize);
};

}  // namespace tg
