// The waiting spinner: a ring of dots with a bright wave running round it on real time, so it turns while
// the game's time scale is 0. Its first child is the dot template: an object with a canvas group whose
// own first child is the visible dot.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace tg {

class WaitingAnimation final : public engine::Component {
 public:
  int dotsNum = 8;
  float radius = 44;
  float animSpeed = 10;
  float scaleInputRange = 6.2831855f;
  std::vector<engine::CanvasGroup*> dotList;

  void Start() override;
  void Update() override;

 private:
  void CreateDots();
  void Animation();
  double startTime_ = 0;
};

// A spinner `offset` from the centre of `parent`, with its dot template in `dotColor`.
engine::GameObject* BuildSpinner(engine::GameObject* parent, engine::Vector2 offset, engine::Color dotColor);

}  // namespace tg
