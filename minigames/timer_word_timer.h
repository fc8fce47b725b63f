// The timer word's countdown label: a small badge by the word's first cell.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace tg {

class TimerWordTimer final : public engine::Component {
 public:
  engine::Ref<engine::Text> timerText;

  void UpdateTimerText(const std::string& text);
  std::string TimerText() const;
};

// The label's template: a pill with a clock and the seconds, child of the cell it marks.
inline constexpr const char* kTimerWordTimerPath = "Minigames/timerWordTimer";

}  // namespace tg
