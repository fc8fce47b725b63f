/*
 * Flies the tiles of a found word from their row to the points marker, shrinking each one, then
 * returns them to the pool or destroys them. The row is taken from the first letter's parent, and
 * the row's children are what flies, not the passed list. One delayed call after the last flight
 * reports completion and cleans up.
 */
#include "duels/crab_game_input_letter_animator.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "ui/pool.h"
#include "ui/sound_manager.h"

namespace tg {

void CrabGameInputLetterAnimator::AnimateOnWordFound(std::vector<engine::GameObject*> letters,
                                                     std::function<void()> onComplete) {
  engine::GameObject* row = letters.empty() || !letters.front() ? nullptr : letters.front()->parent();
  if (!row) {
    if (onComplete) onComplete();
    return;
  }
  engine::GameObject* above = row->parent();
  engine::GameObject* target = playerPointsCenter.get();
  const int c = static_cast<int>(row->childCount());
  std::vector<engine::Ref<engine::GameObject>> flying;
  // Reparenting takes a child out of the row, so walking from the last index keeps the lower ones
  // valid.
  for (int index = c - 1; index >= 0; --index) {
    engine::GameObject* letter = row->GetChild(static_cast<size_t>(index));
    flying.emplace_back(letter);
    letter->SetParent(above, true);
    const double delay = index * kStep;
    engine::Tween::Scale(letter, 0, kFlyTime).SetDelay(delay).SetEase(engine::Ease::inBack).SetUpdate(true);
    if (target)
      engine::Tween::Move(letter, target->transform().position(), kFlyTime)
          .SetDelay(delay)
          .SetEase(engine::Ease::inBack)
          .SetUpdate(true)
          .OnComplete([] {
            if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
          });
  }
  // With 5 tiles the last flight starts at 0.2 s and ends at 0.7 s, and this runs at 0.75 s.
  engine::Tween::DelayedCall(
      c * kStep + kFlyTime,
      [flying, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        for (const auto& ref : flying)
          if (engine::GameObject* letter = ref.get()) {
            // The flight shrank the tile to 0, and that scale would otherwise go into the pool
            // with it.
            letter->transform().SetLocalScale({1, 1, 1});
            if (auto* pooled = letter->GetComponent<PoolObject>())
              pooled->GoToPool();
            else
              engine::Destroy(letter);
          }
      },
      true);
}

}  // namespace tg
