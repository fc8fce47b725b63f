// The panel shown instead of the level-passed sound when the last level of the game is won; the win
// flow goes on to the result window when it is closed.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace tg {

class GameCompletePanel final : public engine::Component {
 public:
  // Set by the crossword controller before Show(); runs once per Show().
  std::function<void()> onClose;

  // Activates the first child, the visible panel.
  void Show();
  // Bound to its close button.
  void Close();
  // Bound to its rate button.
  void RateUsButton();
};

}  // namespace tg
