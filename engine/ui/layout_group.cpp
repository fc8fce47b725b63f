/*
 * Measures the children and then places them, one axis at a time (0 horizontal, 1 vertical). The
 * horizontal input pass gathers the children taking part, and the later passes reuse that list, so
 * it has to run first. CalcAlongAxis stores the totals that a parent reads as this group's own
 * wishes, and SetChildrenAlongAxis uses the same totals to share out the size the group really
 * got.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

namespace {
float At(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

void LayoutGroup::SetPadding(RectOffset padding) {
  LayoutRebuilder::SetInput(padding_, padding);
}
void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  LayoutRebuilder::SetInput(childAlignment_, alignment);
}

void LayoutGroup::OnEnable() {
  LayoutRebuilder::MarkLayoutForRebuild();
}
void LayoutGroup::OnDisable() {
  LayoutRebuilder::MarkLayoutForRebuild();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The pointers are not owned and are refreshed only here, so a child added, removed or switched
  // off later goes unnoticed until the next horizontal input pass.
  rectChildren_.clear();
  RectTransform& self = transform();
  for (size_t i = 0; i < self.childCount(); ++i) {
    RectTransform* c = self.GetChild(i);
    if (LayoutUtility::TakesPartInLayout(*c)) rectChildren_.push_back(c);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment_);
  // Relies on TextAnchor running row by row with three columns: value 5 is column 2 of row 1,
  // which gives 1 horizontally and 0.5 vertically.
  return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = At(transform().rect().size(), axis);
  float surplus = available - required;
  // With 100 available, padding 10 on both sides and content of 40, the surplus is 40 and centred
  // content starts at 10 + 20 = 30. Content that is too long makes the surplus negative, so
  // centring lets it stick out on both sides.
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
  // Passing the child's own sizeDelta back as the size makes this a pure move.
  SetChildAlongAxis(child, axis, pos, At(child.sizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                      size);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float v) {
  LayoutRebuilder::SetInput(spacing_, v);
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
  LayoutRebuilder::SetInput(forceExpand_[0], v);
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
  LayoutRebuilder::SetInput(forceExpand_[1], v);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
  LayoutRebuilder::SetInput(control_[0], v);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
  LayoutRebuilder::SetInput(control_[1], v);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
  if (control_[axis]) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // Equal min and preferred keep the child's cell from shrinking below its sizeDelta. A forced
    // flexible share below can still widen the cell, and the child is then aligned inside it.
    min = preferred = At(child.sizeDelta(), axis);
    flexible = 0;
  }
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True when this axis runs across the line of children: the width of a column or the height of a
  // row. Across, the largest child counts; along, the children add up.
  bool across = isVertical != (axis == 1);
  for (RectTransform* child : rectChildren()) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    if (across) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop adds a spacing after each child, one more than there are gaps: three children of 20
  // with spacing 5 reach 75, and 70 is right. Without children nothing was added, so nothing is
  // taken off.
  if (!across && !rectChildren().empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = At(transform().rect().size(), axis);
  float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
  float alignment = GetAlignmentOnAxis(axis);
  bool across = isVertical != (axis == 1);
  if (across) {
    float inner = size - padding;
    for (RectTransform* child : rectChildren()) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      // A flexible child may fill the inner size, others stop at preferred: with size 100, inner
      // 80, min 20 and preferred 50 they get 80 and 50. The std::max keeps the upper bound from
      // dropping below min, which std::clamp requires.
      float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      float start = GetStartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float offsetInCell = (required - At(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding_.left : padding_.top;
  float flexibleMultiplier = 0;
  float surplus = size - totalPreferred(axis);
  if (surplus > 0) {
    if (totalFlexible(axis) == 0) {
      // The stored total includes the padding and GetStartOffset adds it again, so it is taken off
      // here. With any flexible child the surplus is used up by growth instead, and pos stays at
      // the padding.
      pos = GetStartOffset(axis, totalPreferred(axis) - padding);
    } else if (totalFlexible(axis) > 0) {
      // A surplus of 60 over flexible sizes 1 and 2 gives 20 per unit, so the children grow by 20
      // and 40.
      flexibleMultiplier = surplus / totalFlexible(axis);
    }
  }
  float minMaxLerp = 0;
  // Equal totals would divide by zero. Otherwise each child goes the same fraction of its way from
  // min to preferred: totals 100 and 200 in a size of 150 give 0.5, so a child with 20 and 60 gets
  // 40. Below the total min the clamp holds children at min and they overflow.
  if (totalMin(axis) != totalPreferred(axis))
    minMaxLerp = mathf::Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
  for (RectTransform* child : rectChildren()) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    float childSize = mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - At(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the cell, not by the child's own size, so an uncontrolled child still takes up
    // its full share.
    pos += childSize + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call must come first, since CalcAlongAxis reads the list it fills.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, vertical_);
}
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
  CalcAlongAxis(1, vertical_);
}
void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
  SetChildrenAlongAxis(0, vertical_);
}
void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
  SetChildrenAlongAxis(1, vertical_);
}

}  // namespace engine
