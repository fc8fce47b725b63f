// Layout rebuilds.
//
// A rebuild of a subtree runs four passes over its active objects: horizontal inputs (children first),
// horizontal controllers (parents first), vertical inputs, vertical controllers; so heights can depend on
// the widths just set (wrapped text).
//
// Once a frame (UiSystem's Input and LateUpdate hooks, and before drawing) each root canvas is rebuilt when
// its layout state changed: a layout setter marked layouts dirty, or a controller's rect, its parent's
// rect, or its children (which, active or not, their sizes) differ from the last build.
#pragma once

namespace engine {

class RectTransform;

namespace LayoutRebuilder {
// Rebuilds `rect`'s subtree now.
void ForceRebuildLayoutImmediate(RectTransform& rect);
// Marks every layout dirty: the next per-frame check rebuilds.
void MarkLayoutForRebuild();
// Sets a layout input, marking layouts dirty when it changes; true when it changed.
template <class T>
bool SetInput(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  MarkLayoutForRebuild();
  return true;
}
}  // namespace LayoutRebuilder

}  // namespace engine
