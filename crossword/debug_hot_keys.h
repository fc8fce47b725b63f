// The crossword scene's developer keys, in developer mode only: E shows the level's win panel, W opens a
// random word of the board, S plays the coin effect without the x2 booster.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class DebugHotKeys final : public engine::Component {
 public:
  void Update() override;
};

}  // namespace tg
