// Runs position, scale and transparency animations of interface elements on the easing table.
//
// One animator per scene: the first one created becomes Instance(); another created while it lives
// disables itself. Each animation is a routine of the animator, so it stops with the animator's disable
// or destroy. An animation whose element dies ends silently, without its completion callback.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "ui/easing_tools.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace tg {

class EasingAnimator : public engine::Component {
 public:
  // The scene's animator; null when none lives.
  static EasingAnimator* Instance();

  void Awake() override;

  // From `from` to `to` over `time` seconds of game time after `delay`; world position unless localPos.
  // A time of 0 or less jumps to `to` when the delay is over.
  void MoveElementUI(engine::RectTransform* e, engine::Vector3 from, engine::Vector3 to, float time,
                     EasingFunction func, std::function<void()> onComplete = {}, float delay = 0,
                     bool localPos = false);
  void ScaleElementUI(engine::RectTransform* e, engine::Vector3 from, engine::Vector3 to, float time,
                      EasingFunction func, std::function<void()> onComplete = {}, float delay = 0);
  void AlphaAnimUI(engine::CanvasGroup* canvasGroup, float from, float to, float time, EasingFunction func,
                   std::function<void()> onComplete = {});

 private:
  enum class Channel { position, localPosition, scale };
  engine::Routine Animate(engine::Ref<engine::GameObject> element, Channel channel, engine::Vector3 from,
                          engine::Vector3 to, float time, EasingFunction func,
                          std::function<void()> onComplete, float delay);
  engine::Routine Fade(engine::Ref<engine::CanvasGroup> group, float from, float to, float time,
                       EasingFunction func, std::function<void()> onComplete);
};

}  // namespace tg
