/*
 * Arranges children in equal cells. The horizontal input pass reports a width from the column
 * count, and the vertical one derives rows, reading the rect's current width when neither count is
 * fixed. Child sizes are set in the horizontal layout pass and positions in the vertical one, so
 * the passes must run in that order.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

void GridLayoutGroup::SetCellSize(Vector2 v) {
  LayoutRebuilder::SetInput(cellSize_, v);
}
void GridLayoutGroup::SetSpacing(Vector2 v) {
  LayoutRebuilder::SetInput(spacing_, v);
}
void GridLayoutGroup::SetStartCorner(Corner v) {
  LayoutRebuilder::SetInput(startCorner_, v);
}
void GridLayoutGroup::SetStartAxis(Axis v) {
  LayoutRebuilder::SetInput(startAxis_, v);
}
void GridLayoutGroup::SetConstraint(Constraint v) {
  LayoutRebuilder::SetInput(constraint_, v);
}

// Clamped to at least 1 because the passes divide by it.
void GridLayoutGroup::SetConstraintCount(int count) {
  LayoutRebuilder::SetInput(constraintCount_, std::max(1, count));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Rounds up, since a partly filled column still takes full width: 7 children in 3 rows need 3
    // columns. Subtracting 0.001 keeps a quotient a hair above a whole number from adding an empty
    // column.
    minColumns = preferredColumns = static_cast<int>(
        std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
  } else {
    // With no fixed count one column is the least that works, and a roughly square grid is
    // preferred: 10 children ask for 4 columns.
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float step = cellSize_.x + spacing_.x;
  // Each column brings one gap, but the last needs none, so one spacing is taken off. Three cells
  // of 100 with spacing 10 and no padding need 330 - 10 = 320.
  SetLayoutInputForAxis(padding_.horizontal() + step * static_cast<float>(minColumns) - spacing_.x,
                        padding_.horizontal() + step * static_cast<float>(preferredColumns) - spacing_.x, -1,
                        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(
        std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // This width must already be final for the row count to match what SetLayoutVertical places.
    float width = transform().rect().width;
    // Adding one spacing makes up for the last column having no gap after it. A width of 320
    // without padding, with cells of 100 and spacing 10, gives 330 / 110 = 3 columns; a rect too
    // narrow for one cell still gets one.
    int columns =
        std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                (cellSize_.x + spacing_.x))));
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
  }
  float space = padding_.vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Sizes only; the vertical pass places the cells (it needs both axes).
  for (RectTransform* child : rectChildren()) {
    // With both anchors at the top-left corner, the size delta is the cell's size itself, whatever
    // the parent measures.
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(cellSize_);
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  const auto& children = rectChildren();
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  Vector2 size = transform().rect().size();
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    // Integer division rounded up: 7 children in 3 columns make 2 full rows and one more. Up to 3
    // children keep the single row.
    if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
  } else {
    auto fit = [](float avail, float cell, float gap) {
      if (cell + gap <= 0) return INT_MAX;
      return std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
    };
    cellsX = fit(size.x - padding_.horizontal(), cellSize_.x, spacing_.x);
    cellsY = fit(size.y - padding_.vertical(), cellSize_.y, spacing_.y);
  }
  // The corner's numeric value is read as two flags: odd values mirror the columns, and values of
  // 2 or more mirror the rows. Reordering the enum would change the layout.
  int cornerX = static_cast<int>(startCorner_) % 2;
  int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    perMainAxis = cellsX;
    // Only cells in use count towards the block, so alignment centres the children and not empty
    // tracks. With 7 children, 3 columns and room for 5 rows, the block is 3 by 3.
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, (count + perMainAxis - 1) / perMainAxis);
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, (count + perMainAxis - 1) / perMainAxis);
  }
  Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                   static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  // The start offset places the whole block within the rect; cells are then stepped from it.
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis_ == Axis::Horizontal) {
      // The main axis fills first. With 3 per row, child 4 lands in column 1 of row 1.
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirroring uses the columns in use, so in a 3-column grid child 0 moves from column 0 to 2
    // and stays inside the block.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                      cellSize_.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                      cellSize_.y);
  }
}

}  // namespace engine
