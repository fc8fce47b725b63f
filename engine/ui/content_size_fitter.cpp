/*
 * Resizes the object's own rect to its minimum or preferred size, one axis per layout pass. Mode
 * changes and enabling or disabling only request a rebuild; the rect changes when the layout pass
 * calls SetLayoutHorizontal or SetLayoutVertical.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/scene/game_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  LayoutRebuilder::SetInput(fit_[0], mode);
}
void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  LayoutRebuilder::SetInput(fit_[1], mode);
}

void ContentSizeFitter::OnEnable() {
  LayoutRebuilder::MarkLayoutForRebuild();
}
void ContentSizeFitter::OnDisable() {
  LayoutRebuilder::MarkLayoutForRebuild();
}

void ContentSizeFitter::SetLayoutHorizontal() {
  Fit(0);
}
void ContentSizeFitter::SetLayoutVertical() {
  Fit(1);
}

// Axis 0 is horizontal and 1 vertical, matching the slots of fit_. An unconstrained axis is left
// untouched, so its size stays under the control of whoever else sets it.
void ContentSizeFitter::Fit(int axis) {
  FitMode mode = fit_[axis];
  if (mode == FitMode::Unconstrained) return;
  RectTransform& rect = transform();
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                        : LayoutUtility::GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 size);
}

}  // namespace engine
