/*
 * Checks the columns and cell size chosen for lists of 0 to 30 words, and that the resulting grid
 * stays inside its area.
 */
#include <gtest/gtest.h>

#include "crossword/found_words_layout.h"

namespace tg {
namespace {

TEST(FoundWordsLayout, EveryListStaysInsideItsArea) {
  struct Case {
    int count;
    int columns;
    float width, height;
  };
  // 740 × 710 with 84-high lines 12 apart: seven full lines a column.
  const Case cases[] = {
      {0, 1, 740, 84},   {1, 1, 740, 84},  {7, 1, 740, 84},  {8, 2, 362, 84},
      {14, 2, 362, 84},  {15, 3, 236, 84}, {21, 3, 236, 84}, {30, 3, 236, 60.2f},
  };
  for (const Case& c : cases) {
    const FoundWordsCells cells = FoundWordsLayout(c.count);
    EXPECT_EQ(cells.columns, c.columns) << c.count;
    EXPECT_NEAR(cells.cell.x, c.width, 0.5f) << c.count;
    EXPECT_NEAR(cells.cell.y, c.height, 0.5f) << c.count;
    const int rows = (c.count + cells.columns - 1) / cells.columns;
    EXPECT_LE(rows * cells.cell.y + (rows - 1) * kFoundWordsSpacing.y, kFoundWordsArea.y + 0.01f) << c.count;
    EXPECT_LE(cells.columns * cells.cell.x + (cells.columns - 1) * kFoundWordsSpacing.x,
              kFoundWordsArea.x + 0.01f)
        << c.count;
  }
}

}  // namespace
}  // namespace tg
