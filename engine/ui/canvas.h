// Canvases and the one convention of UI space.
//
// World space is screen pixels: origin at the bottom-left of the window, x right, y up, exactly the
// coordinates engine::Input reports. So the "main camera" is the identity: Camera::ScreenToWorldPoint
// and Camera::WorldToScreenPoint only move between 2D and 3D (z = 0).
//
// A root canvas (a Canvas with no Canvas above it) is placed by the UI system whenever the screen or the
// frame changes: its pivot at the screen centre, no rotation, a world scale of scaleFactor, and a rect of
// screen size / scaleFactor canvas units (anchors and pivot at the centre). Inside it positions are canvas
// units: a child at local (0, 0) sits at the screen centre, one anchored to (1, 1) at the top-right corner.
// scaleFactor scales the 1080 x 1920 reference to the screen, blending logarithmically between matching
// the width (match 0) and the height (match 1):
//   scaleFactor = 2 ^ lerp(log2(screen.w / ref.w), log2(screen.h / ref.h), match)
// so a 540 x 960 window shows the reference layout at half size whatever the match.
//
// Draw and raycast order: canvases by sorting order (a nested canvas takes its own only with
// overrideSorting; otherwise it draws inside its parent), equal orders in hierarchy order (the active
// scene's roots first, then the kept objects); within a canvas, hierarchy order (parents before children,
// siblings in order). A disabled canvas draws nothing of its subtree and catches no pointer.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

namespace Camera {
Vector3 ScreenToWorldPoint(Vector2 screen);
Vector2 WorldToScreenPoint(Vector3 world);
}  // namespace Camera

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // A nested canvas sorts on its own sortingOrder only with overrideSorting.
  bool overrideSorting = false;
  int sortingOrder = 0;
  // Used by root canvases only.
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;

  static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
  // Places every root canvas for the current screen and rebuilds dirty layouts now (the frame does it
  // on its own; call this when code needs fresh positions within the same frame).
  static void ForceUpdateCanvases();

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The root's scale factor (screen pixels per canvas unit).
  float scaleFactor() const;
  // The sorting order this canvas draws with: its own when root or overriding, else its parent's.
  int renderOrder() const;
  // This canvas and every canvas above it are enabled and active.
  bool visible() const;

  void Awake() override;
  void OnEnable() override;

  // Root placement for the current screen; only writes the transform when something differs.
  void PlaceRoot();

 private:
  friend class UiSystem;
  uint64_t layoutKey_ = 0;  // the layout state last built, for the per-frame dirty check
};

}  // namespace engine
