// What the renderer draws, in the order it draws it: the contract between the UI layer and a backend.
//
//   UiTraversal::Visit([&](const UiDrawItem& item) {
//     if (!item.drawn || item.color.a <= 0 && item.kind == UiDrawKind::Image) return;
//     if (item.clipped) SetClip(item.clip);                   // screen pixels, y up
//     if (item.image) DrawSprite(item.image->sprite, item.corners, item.color, ...);
//     if (item.text) for (const TextLine& l : item.text->Layout().lines)
//       for (const TextRun& r : l.runs) DrawRun(r.text, item.toScreen.Apply({r.x, l.top}), item.RunColor(r));
//   });
//
// Screen coordinates are pixels with the origin at the bottom-left (flip y for a top-left backend). Visit
// first brings the UI up to date (root canvases placed for the current screen, dirty layouts rebuilt), so
// objects made late in the frame (a scene activated in the Scenes phase) are drawn in place.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
struct TextRun;

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Local space of `rect` to world (= screen) space.
  static Affine2 LocalToWorld(const RectTransform& rect);
};

enum class UiDrawKind { Image, Text, Other };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Other;
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // set for kind Image
  const Text* text = nullptr;    // set for kind Text
  const GameObject* object = nullptr;
  const Canvas* canvas = nullptr;  // the sorting canvas it is drawn with
  Rect rect;                       // the graphic's local rect (relative to its pivot)
  Affine2 toScreen;                // local units to screen pixels
  std::array<Vector2, 4> corners;  // the rect on screen: bottom-left, top-left, top-right, bottom-right
  float pixelScale = 1;            // screen pixels per local unit (vertical), for font raster sizes
  float rotation = 0;              // world rotation about z, degrees counter-clockwise
  float alpha = 1;                 // the canvas-group chain's alpha
  Color color;                     // the graphic's colour x tint, alpha x the group alpha: draw with this
  Color multiplier;                // tint with alpha x the group alpha (for rich-text run colours)
  bool drawn = true;               // false: hit by pointers but not drawn (a mask hiding its graphic)
  bool clipped = false;            // clip to `clip` (masks above it)
  Rect clip;                       // screen pixels
  bool blocksRaycasts = true;      // the canvas-group chain lets pointers hit it
  int sortingOrder = 0;
  int depth = 0;  // index in the draw order

  // A text run's colour: its markup colour x multiplier, or the text's colour.
  Color RunColor(const TextRun& run) const;
};

class UiTraversal {
 public:
  // Every active, enabled graphic of every visible canvas, back to front.
  static void Visit(const std::function<void(const UiDrawItem&)>& visit);
  static std::vector<UiDrawItem> Collect();
};

}  // namespace engine
