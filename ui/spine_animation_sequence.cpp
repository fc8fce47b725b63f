#include "ui/spine_animation_sequence.h"

#include "engine/core/log.h"
#include "ui/spine_animation.h"

namespace tg {

void SpineAnimationSequence::PlayAnimationSequence() {
  StopAllRoutines();
  StartRoutine(Sequence());
}

engine::Routine SpineAnimationSequence::Sequence() {
  const std::vector<SpineAnimationObject> entries = animationSequence;
  for (const SpineAnimationObject& entry : entries) {
    SkeletonGraphic* g = spineGraphics.get();
    if (!g) co_return;
    if (entry.infinityLoop) {
      g->timeScale = entry.timeScale;
      SpineAnimation().Play(g, entry.name, true);
      co_return;
    }
    auto passesLeft = std::make_shared<int>(entry.loopCount);
    while (*passesLeft >= 0) {
      g = spineGraphics.get();
      if (!g) co_return;
      g->timeScale = entry.timeScale;
      auto done = std::make_shared<bool>(false);
      auto event = entry.onComplete;
      SpineAnimation().Play(g, entry.name, false).SetOnComplete([passesLeft, done, event] {
        if (*passesLeft == 0) event->Invoke();
        --*passesLeft;
        *done = true;
      });
      if (!g->AnimationState().GetCurrent(0)) break;  // no such animation: nothing would ever complete
      engine::Ref<SkeletonGraphic> renderer = spineGraphics;
      // A renderer that dies mid-pass never completes: stop instead of waiting forever.
      // Polled by hand: g++ 12 mis-destroys lambda captures held in a co_await operand.
      while (!*done && renderer.get()) co_await engine::NextFrame();
      if (!*done) co_return;
    }
  }
  engine::Log::Info("Stop sequence playing.");
}

}  // namespace tg
