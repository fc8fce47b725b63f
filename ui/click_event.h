// Hit tests of the interface at the pointer: is it over any element, and which ones.
#pragma once

#include <vector>

#include "engine/ui/event_system.h"

namespace tg {

class ClickEvent {
 public:
  // An interface element is under the pointer.
  static bool IsGUIPress();
  // Every interface element under the pointer, nearest first.
  static std::vector<engine::RaycastResult> GetHoverUI();
  static bool IsUIHover(const engine::GameObject* obj);
};

}  // namespace tg
