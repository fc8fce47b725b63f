// An image: a sprite (by id; the renderer's recipe table draws it) over the rect, with fills.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// fillOrigin values per method.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

class Image : public Graphic {
 public:
  // Empty: a plain rect of the colour.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1, for Filled
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The rect a sprite of `spriteAspect` (width / height) covers: the whole rect, or with preserveAspect
  // the largest rect of that aspect centred in it.
  Rect DrawRect(float spriteAspect) const;
  static Rect FitAspect(const Rect& rect, float aspect);
};

}  // namespace engine
