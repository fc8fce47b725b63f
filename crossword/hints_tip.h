// The one-level tip that points at the hints: it opens at each start of the tip level, once no swipe is in
// progress, and cannot be closed until it has faded in.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace tg {

class CrossController;

class HintsTip final : public engine::Component {
 public:
  engine::Ref<CrossController> crossController;  // found in the scene when first enabled, unless set
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::CanvasGroup> mainTipCanvasGroup;
  bool blocked = false;

  void CloseButton();

  void OnEnable() override;

 private:
  void OnLevelStart();
  engine::Routine ShowAfterSwipe();

  engine::Subscription started_;
};

// The tip panel (hidden) on `canvas`.
HintsTip* BuildHintsTip(engine::GameObject* canvas);

}  // namespace tg
