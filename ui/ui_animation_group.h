// Plays several UI animators together and reports once all of them have finished.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/ui_animator.h"

namespace tg::UIAnimation {

class UIAnimationGroup : public engine::Component {
 public:
  std::vector<engine::Ref<UIAnimator>> animators;
  AnimationSettings forwardSettings;
  AnimationSettings backwardSettings;
  bool atTheStart = false;
  // Impose the group's settings on animators that allow it.
  bool useMainSettings = false;

  void Play(std::function<void()> onComplete = {}) { PlaySwitch(std::move(onComplete)); }
  void PlaySwitch(std::function<void()> onComplete = {}) {
    Play(atTheStart ? forwardSettings : backwardSettings, std::move(onComplete));
  }
  void PlayForward(std::function<void()> onComplete = {}) { Play(forwardSettings, std::move(onComplete)); }
  void PlayBackward(std::function<void()> onComplete = {}) { Play(backwardSettings, std::move(onComplete)); }
  // An empty group never reports and never toggles: nothing will finish.
  void Play(const AnimationSettings& settings, std::function<void()> onComplete);
};

}  // namespace tg::UIAnimation
