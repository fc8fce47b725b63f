/*
 * Starts a set of animators and counts their completions down in state shared by one-shot
 * handlers, so the group's flag flips and the callback runs when the last one finishes.
 */
#include "ui/ui_animation_group.h"

#include <memory>

namespace tg::UIAnimation {

void UIAnimationGroup::Play(const AnimationSettings& settings, std::function<void()> onComplete) {
  auto counter = std::make_shared<int>(static_cast<int>(animators.size()));
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  engine::Ref<UIAnimationGroup> self(this);
  for (const engine::Ref<UIAnimator>& ref : animators) {
    UIAnimator* animator = ref.get();
    if (!animator) {
      --*counter;  // a lost animator will never report
      continue;
    }
    // Add returns the id only after the lambda is made, so the handler reads it from a shared box
    // to remove itself.
    auto id = std::make_shared<engine::HandlerId>(0);
    *id = animator->onComplete.Add(this, [ref, id, counter, done, self] {
      if (UIAnimator* a = ref.get()) a->onComplete.Remove(*id);
      if (--*counter != 0) return;
      if (UIAnimationGroup* group = self.get()) group->atTheStart = !group->atTheStart;
      if (*done) (*done)();
    });
  }
  // A second pass, so that every handler is registered and every lost animator counted off before
  // any can finish.
  for (const engine::Ref<UIAnimator>& ref : animators) {
    UIAnimator* animator = ref.get();
    if (!animator) continue;
    if (!useMainSettings || animator->doNotOverrideSettings) {
      animator->Play();
    } else {
      animator->Play(settings);
    }
  }
}

}  // namespace tg::UIAnimation
