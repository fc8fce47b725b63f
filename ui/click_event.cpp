/*
 * Casts a fresh ray at the current mouse position for each query and answers from the hit list.
 */
#include "ui/click_event.h"

#include <algorithm>

#include "engine/core/input.h"

namespace tg {

std::vector<engine::RaycastResult> ClickEvent::GetHoverUI() {
  return engine::EventSystem::Current().RaycastAll(engine::Input::mousePosition());
}

bool ClickEvent::IsGUIPress() {
  return !GetHoverUI().empty();
}

// Only the exact object counts, not its children. Null is refused first, so it cannot match a hit
// whose object reference is empty.
bool ClickEvent::IsUIHover(const engine::GameObject* obj) {
  if (!obj) return false;
  std::vector<engine::RaycastResult> hits = GetHoverUI();
  return std::any_of(hits.begin(), hits.end(),
                     [obj](const engine::RaycastResult& hit) { return hit.gameObject.get() == obj; });
}

}  // namespace tg
