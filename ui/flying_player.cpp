#include "ui/flying_player.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "ui/fly.h"
#include "ui/flying_object_gen.h"

namespace tg {

void FlyingPlayer::Play() {
  onPreStart.Invoke();
  StartRoutine(Sequence());
}

void FlyingPlayer::SetGenObjectsAmount(int amount) {
  if (auto* gen = GetComponentInChildren<FlyingObjectGen>())
    gen->SetGenObjectsAmount(amount);
  else
    engine::Log::Warning("FlyingPlayer: no generator of flying objects");
}

void FlyingPlayer::GenObjects(int amount) {
  SetGenObjectsAmount(amount);
  if (auto* gen = GetComponentInChildren<FlyingObjectGen>()) gen->GenObjects(amount);
}

engine::Routine FlyingPlayer::Sequence() {
  std::vector<engine::RectTransform*> list;
  if (engine::GameObject* root = objectsRoot.get()) {
    for (size_t i = 0; i < root->transform().childCount(); ++i) list.push_back(root->transform().GetChild(i));
  }
  // Copied: the entries may be edited while the effect plays.
  std::vector<FlyingAnimator> entries = flyingAnimators;
  for (FlyingAnimator& entry : entries) {
    engine::GameObject* object = entry.animatorObject.get();
    IFly* fly = object ? object->GetComponent<IFly>() : nullptr;
    if (!fly) {
      engine::Log::Warning("FlyingPlayer: an animator object carries no fly animator");
      continue;
    }
    if (entry.delayBeforeStart > 0) co_await engine::Seconds(entry.delayBeforeStart);
    auto done = std::make_shared<bool>(false);
    auto event = entry.onComplete;
    fly->Animate(list, [done, event] {
      event->Invoke();
      *done = true;
    });
    // An animator destroyed mid-flight never reports; go on without it rather than hang.
    engine::Ref<engine::GameObject> alive = entry.animatorObject;
    // Polled by hand: g++ 12 mis-destroys lambda captures held in a co_await operand.
    while (!*done && alive.get()) co_await engine::NextFrame();
  }
  onFinish.Invoke();
  if (OnComplete) OnComplete();
}

}  // namespace tg
