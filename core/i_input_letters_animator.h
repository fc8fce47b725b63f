// What a user of the letter circle does with a found word's typed letters instead of the circle clearing
// them (the duel flies them away).
#pragma once

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace tg {

class IInputLettersAnimator {
 public:
  virtual ~IInputLettersAnimator() = default;
  // The typed letters, the last typed first; they are the animator's from now on.
  virtual void AnimateOnWordFound(std::vector<engine::GameObject*> letters,
                                  std::function<void()> onComplete) = 0;
};

}  // namespace tg
