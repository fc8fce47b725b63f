// The column of plain-captioned buttons of the developers' panels.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace tg {

struct DeveloperButton {
  std::string name;   // the object's, for scripts
  std::string label;  // not translated: the panels are the developers'
  std::function<void()> onClick;
};

// Teal buttons of 560 x 110 down the panel's centre, the first `top` above it, each `step` below the last.
void DeveloperButtons(engine::GameObject* panel, const std::vector<DeveloperButton>& buttons, float top,
                      float step);

}  // namespace tg
