// A grid of equal cells: children fill it in child order along startAxis from startCorner. The number of
// columns is fixed (FixedColumnCount), follows from a fixed row count (FixedRowCount), or is as many as
// fit the width (Flexible). The grid block is placed by childAlignment inside the padding.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size);
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing);
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner);
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis);
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint);
  int constraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int count);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
