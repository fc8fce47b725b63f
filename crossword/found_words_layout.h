// The found-words list in its card: one column of full lines while they fit, then up to three columns,
// then lower lines, so that no word runs past the card and its Close button.
#pragma once

#include "engine/core/math.h"

namespace tg {

inline constexpr engine::Vector2 kFoundWordsArea{740, 710};
inline constexpr engine::Vector2 kFoundWordsLine{740, 84};
inline constexpr engine::Vector2 kFoundWordsSpacing{16, 12};

struct FoundWordsCells {
  int columns = 1;
  engine::Vector2 cell;
};

FoundWordsCells FoundWordsLayout(int count, engine::Vector2 area = kFoundWordsArea,
                                 engine::Vector2 line = kFoundWordsLine,
                                 engine::Vector2 spacing = kFoundWordsSpacing);

}  // namespace tg
