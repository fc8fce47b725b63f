// The event-based letter circle as a screen shows it: the wheel with its letters, the typed row over it
// with its strip, and the blockers of a swipe.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace tg {

class InputCircleManager;

// Canvas units of the 1080 x 1920 reference, above the parent's bottom edge.
struct LetterCircleLayout {
  std::string name;  // the wheel's object
  float wheelY = 0;
  float wheelSize = 0;
  float wordRowY = 0;
};

// Built after the screen's buttons: its swipe blocker lies over them and under the circle.
InputCircleManager* BuildLetterCircle(engine::GameObject* parent, const LetterCircleLayout& layout);

}  // namespace tg
