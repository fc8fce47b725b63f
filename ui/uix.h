// Forces the layout of a subtree up to date within the frame (a window that has just popped in may have
// grown its lists while it was hidden).
#pragma once

namespace engine {
class GameObject;
}

namespace tg {

class UIX {
 public:
  // Canvases first, then the subtree children before parents: layout groups recompute their vertical,
  // then horizontal input; content-size fitters apply their vertical, then horizontal layout.
  static void UpdateLayout(engine::GameObject* xform);
  static void UpdateLayout_Internal(engine::GameObject* xform);
};

}  // namespace tg
