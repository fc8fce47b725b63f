/*
 * Checks how anchors, pivot, size and anchored position turn into rects, offsets and world
 * corners, and how they react when the parent changes. The tests run on a plain parent of 200 x
 * 100 without a canvas. None of them steps the world: each getter is read straight after the
 * setters and has to be up to date. InParent shifts a rect, which is relative to its own pivot,
 * into the parent's space.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "ui_fixture.h"

using namespace engine;
using engine::uitest::ExpectRect;
using engine::uitest::ExpectVec;
using engine::uitest::InParent;

namespace {

// The fields before localPosition are inputs, and the results start there. For the top-right
// corner the anchor is at (100, 50) in the parent, so anchored (-5, -5) gives position (95, 45); a
// pivot of (1, 1) puts the 40 x 30 rect at (-40, -30), and its lower-left corner lies (-45, -35)
// from the anchor. sizeDelta is added to the anchor span: with full stretch the width is 200 - 20
// = 180.
struct AnchorCase {
  const char* what;
  Vector2 parentPivot;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Vector2 localPosition;
  Rect rect;
  Vector2 offsetMin, offsetMax;
};

class RectTransformTest : public ::testing::Test {
 protected:
  engine::testing::World world;
  GameObject* parent = nullptr;
  void SetUp() override {
    parent = GameObject::Create("Parent");
    parent->transform().SetSizeDelta({200, 100});
  }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectPositionAndOffsets) {
  const AnchorCase cases[] = {
      {"centre point",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {50, 20},
       {10, 5},
       {10, 5},
       {-25, -10, 50, 20},
       {-15, -5},
       {35, 15}},
      {"full stretch with margins",
       {0.5f, 0.5f},
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -10},
       {0, 0},
       {0, 0},
       {-90, -45, 180, 90},
       {10, 5},
       {-10, -5}},
      {"top-right corner",
       {0.5f, 0.5f},
       {1, 1},
       {1, 1},
       {1, 1},
       {40, 30},
       {-5, -5},
       {95, 45},
       {-40, -30, 40, 30},
       {-45, -35},
       {-5, -5}},
      {"top strip",
       {0.5f, 0.5f},
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 40},
       {0, 0},
       {0, 50},
       {-100, -40, 200, 40},
       {0, -40},
       {0, 0}},
      {"parent pivot at its corner",
       {0, 0},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {20, 20},
       {1, 2},
       {101, 52},
       {0, 0, 20, 20},
       {1, 2},
       {21, 22}},
  };
  for (const AnchorCase& c : cases) {
    // Moves the parent's rect as well: with pivot (0, 0) its centre is at (100, 50), not at the
    // origin.
    parent->transform().SetPivot(c.parentPivot);
    GameObject* child = GameObject::Create(c.what, parent);
    RectTransform& t = child->transform();
    t.SetAnchors(c.anchorMin, c.anchorMax);
    t.SetPivot(c.pivot);
    t.SetSizeDelta(c.sizeDelta);
    t.SetAnchoredPosition(c.anchored);
    ExpectVec(t.localPosition(), c.localPosition, c.what);
    ExpectRect(t.rect(), c.rect, c.what);
    ExpectVec(t.offsetMin(), c.offsetMin, c.what);
    ExpectVec(t.offsetMax(), c.offsetMax, c.what);
    ExpectVec(t.anchoredPosition(), c.anchored, c.what);
    DestroyImmediate(child);
  }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform& t = GameObject::Create("C", parent)->transform();
  t.SetAnchors({0, 0}, {1, 1});
  // An off-centre pivot shows that the offsets place the corners whatever the pivot is.
  t.SetPivot({0.2f, 0.7f});
  // The lower-left corner goes to (-90, -30) and the upper-right to (70, 10), which makes 160 x
  // 40.
  t.SetOffsetMin({10, 20});
  t.SetOffsetMax({-30, -40});
  // Parent rect is (-100, -50, 200, 100).
  ExpectRect(InParent(t), {-90, -30, 160, 40});
  t.SetOffsetMin({0, 0});
  ExpectRect(InParent(t), {-100, -50, 170, 60}, "upper-right corner stays");
  ExpectVec(t.offsetMax(), {-30, -40});
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentChanges) {
  RectTransform& corner = GameObject::Create("Corner", parent)->transform();
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetSizeDelta({20, 20});
  corner.SetAnchoredPosition({-10, -10});
  RectTransform& fill = GameObject::Create("Fill", parent)->transform();
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetSizeDelta({-10, -10});
  RectTransform& inFill = GameObject::Create("InFill", &fill.gameObject())->transform();
  inFill.SetAnchors({0, 0}, {0, 0});
  inFill.SetSizeDelta({4, 4});
  inFill.SetAnchoredPosition({2, 2});

  parent->transform().SetSizeDelta({400, 300});
  // The parent now reaches (200, 150), so the centre is at (190, 140).
  ExpectRect(InParent(corner), {180, 130, 20, 20}, "its centre still 10 in from the top-right");
  ExpectRect(InParent(fill), {-195, -145, 390, 290}, "stretched with the parent");
  ExpectRect(InParent(inFill), {-195, -145, 4, 4}, "grandchild follows the stretched child");

  parent->transform().SetPivot({0, 0});  // the parent's rect moves; anchored positions stay
  ExpectVec(corner.anchoredPosition(), {-10, -10});
  // The parent's rect now starts at its origin and reaches (400, 300): 390 - 10 = 380 and 290 - 10
  // = 280.
  ExpectRect(InParent(corner), {380, 280, 20, 20});
}

TEST_F(RectTransformTest, InsetFromParentEdgeAnchorsToThatEdge) {
  RectTransform& t = GameObject::Create("C", parent)->transform();
  t.SetPivot({0.5f, 0.5f});
  t.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
  // Sets the horizontal axis and leaves the vertical one from the call above. The right edge is at
  // 100 - 5 = 95 and the left at 45; the top is at 50 - 10 = 40 and the bottom at 10.
  t.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 50);
  ExpectRect(InParent(t), {45, 10, 50, 30});
  t.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 80);
  EXPECT_FLOAT_EQ(t.rect().width, 80);
}

TEST_F(RectTransformTest, WorldCornersUnderScaleAndRotation) {
  RectTransform& p = parent->transform();
  p.SetLocalPosition({100, 100, 0});
  p.SetLocalScale({2, 2, 1});
  p.SetLocalRotationZ(90);
  RectTransform& t = GameObject::Create("C", parent)->transform();
  t.SetSizeDelta({10, 20});
  t.SetLocalPosition({5, 0, 0});
  // The order is lower-left, upper-left, upper-right, lower-right; in the parent's space these are
  // (0, -10), (0, 10), (10, 10) and (10, -10).
  auto corners = t.GetWorldCorners();
  // Local corner (x, y) lands at (100 - 2y, 100 + 2x).
  const Vector2 expected[] = {{120, 100}, {80, 100}, {80, 120}, {120, 120}};
  for (int i = 0; i < 4; ++i) ExpectVec(corners[i], expected[i], "corner " + std::to_string(i));
  EXPECT_FLOAT_EQ(t.lossyScale().x, 2);
  ExpectVec(t.InverseTransformPoint(corners[2]), {5, 10}, "round trip");
}

TEST_F(RectTransformTest, SetParentKeepsWorldPlacementOrLocalPlacement) {
  RectTransform& p = parent->transform();
  p.SetLocalPosition({50, -20, 0});
  p.SetLocalScale({0.5f, 0.5f, 1});
  p.SetLocalRotationZ(30);
  GameObject* other = GameObject::Create("Other");
  RectTransform& t = GameObject::Create("C", other)->transform();
  t.SetLocalPosition({7, 9, 0});
  auto before = t.GetWorldCorners();
  t.SetParent(&p, true);
  auto after = t.GetWorldCorners();
  for (int i = 0; i < 4; ++i) ExpectVec(after[i], before[i], "corner " + std::to_string(i));
  // Passing false keeps the local values, so the child moves in the world.
  t.SetParent(nullptr, false);
  ExpectVec(t.localPosition(), t.position(), "a root's local space is world space");
  EXPECT_EQ(t.parent(), nullptr);
}

}  // namespace
