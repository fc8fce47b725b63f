// The "Combo! xN" caption over the board: pops in when a run of words grows, then fades out.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace tg {

class ComboController;
class SimpleFloating;

class ComboText final : public engine::Component {
 public:
  engine::Ref<ComboController> comboController;
  engine::Ref<engine::Text> comboText;
  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<SimpleFloating> simpleFloating;  // optional
  // The running tweens, so that a new combo cancels the previous animation.
  int tweenId0 = 0;
  int tweenId1 = 0;
  int tweenId2 = 0;

  void ShowCombo(int count);

  void Awake() override;
  void Update() override;

 private:
  engine::Subscription combo_;
};

}  // namespace tg
