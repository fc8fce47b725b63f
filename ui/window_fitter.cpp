/*
 * Awake caches the transform, and Start writes its anchors once from the two share fields.
 */
#include "ui/window_fitter.h"

#include "engine/scene/rect_transform.h"

namespace tg {

void WindowFitter::Awake() {
  myRectTransform = &transform();
}

void WindowFitter::Start() {
  if (myRectTransform) ScaleMyRect(*myRectTransform, horizontalScreenUsed, verticalScreenUsed);
}

void WindowFitter::ScaleMyRect(engine::RectTransform& myRect, float horizontalSize, float verticalSize) {
  // Shares of 0.95 by 0.65 give anchors from (0.025, 0.175) to (0.975, 0.825).
  myRect.SetAnchors({0.5f - horizontalSize / 2, 0.5f - verticalSize / 2},
                    {0.5f + horizontalSize / 2, 0.5f + verticalSize / 2});
  myRect.SetSizeDelta({0, 0});
  myRect.SetAnchoredPosition({0, 0});
}

}  // namespace tg
