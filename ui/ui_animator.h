// Two-state interface animators: an element is at its start or its finish state, and Play tweens it to
// the other one with the forward settings from the start and the backward settings from the finish.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace engine {
class GameObject;
}

namespace tg::UIAnimation {

enum class TransformType { move, scale };

struct AnimationSettings {
  engine::Ease ease = engine::Ease::linear;
  float time = 1;
  float delay = 0;
  bool unscaledTime = true;
};

class UIAnimator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> animatedTransform;
  TransformType transformType = TransformType::move;
  AnimationSettings forwardSettings;
  AnimationSettings backwardSettings;
  bool atTheStart = false;
  // Raised after every finished play.
  engine::Event<> onComplete;
  // A group must not impose its settings on this animator.
  bool doNotOverrideSettings = false;

  void Play() { Play(atTheStart ? forwardSettings : backwardSettings); }
  virtual void Play(const AnimationSettings& settings) = 0;
  virtual void SetToStart() = 0;
  virtual void SetToFinish() = 0;

 protected:
  void Finished() {
    atTheStart = !atTheStart;
    onComplete.Invoke();
  }
};

class UIMove : public UIAnimator {
 public:
  engine::Vector3 translateVector;
  engine::Vector3 initPos;
  int tweenId = 0;

  void OnEnable() override;
  using UIAnimator::Play;
  void Play(const AnimationSettings& settings) override;
  void SetToStart() override;
  void SetToFinish() override;
  engine::Vector3 GetTranslateVector() const {
    return atTheStart ? engine::Vector3::zero() : translateVector;
  }

 private:
  void Cancel();
  bool captured_ = false;
};

class UIScale : public UIAnimator {
 public:
  engine::Vector3 from;
  engine::Vector3 to;

  using UIAnimator::Play;
  void Play(const AnimationSettings& settings) override;
  void SetToStart() override;
  void SetToFinish() override;
};

}  // namespace tg::UIAnimation
