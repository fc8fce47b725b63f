/*
 * Computes the column count and cell size of the found-words list from the word count and the
 * card's measures.
 */
#include "crossword/found_words_layout.h"

#include <algorithm>

namespace tg {

FoundWordsCells FoundWordsLayout(int count, engine::Vector2 area, engine::Vector2 line,
                                 engine::Vector2 spacing) {
  constexpr int kMostColumns = 3;
  const int n = std::max(count, 1);
  // Rows have one gap fewer than lines, hence the added spacing: (710 + 12) / (84 + 12) = 7.5, so
  // 7 rows fit.
  const int rowsThatFit = std::max(1, static_cast<int>((area.y + spacing.y) / (line.y + spacing.y)));
  FoundWordsCells cells;
  cells.columns = std::clamp((n + rowsThatFit - 1) / rowsThatFit, 1, kMostColumns);
  const int rows = (n + cells.columns - 1) / cells.columns;
  const float columns = static_cast<float>(cells.columns), lines = static_cast<float>(rows);
  cells.cell.x = (area.x - spacing.x * (columns - 1)) / columns;
  // With the defaults, 22 words would need 4 columns but get 3, so 8 rows of (710 - 12 * 7) / 8 =
  // 78.25.
  cells.cell.y = rows <= rowsThatFit ? line.y : (area.y - spacing.y * (lines - 1)) / lines;
  return cells;
}

}  // namespace tg
