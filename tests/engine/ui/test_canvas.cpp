/*
 * Checks how canvases scale to the screen and what the UI traversal gathers for drawing. The tests
 * build small hierarchies under the fixture's canvas, then read the results back from transforms,
 * from CanvasGroup::EffectOn or from the items UiTraversal::Collect returns. Those items carry the
 * outcome of walking the hierarchy: their position in the list, the combined alpha and flags, and
 * the clip rectangle. Settings are changed between reads, and the new results are expected at
 * once, with no frame stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::uitest;

namespace {

TEST(CanvasScale, BlendsWidthAndHeightMatchLogarithmically) {
  // The two ratios are blended as logarithms. For 1080x1080 against 1080x1920 they are 1 and
  // 0.5625, and a match of 0.5 gives sqrt(0.5625) = 0.75, where a plain average would give
  // 0.78125. For 2160x1920 it is sqrt(2 * 1).
  struct Case {
    Vector2 screen;
    float match;
    float scale;
  } cases[] = {
      {{540, 960}, 0, 0.5f},
      {{540, 960}, 1, 0.5f},
      {{1080, 1920}, 0.3f, 1},
      {{1080, 1080}, 0, 1},
      {{1080, 1080}, 1, 0.5625f},
      {{1080, 1080}, 0.5f, 0.75f},
      {{2160, 1920}, 0.5f, 1.41421356f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

struct CanvasTest : UiTest {};

TEST_F(CanvasTest, RootCanvasCoversTheScreenAndFollowsItsSize) {
  // Match 1 scales by height alone, so 1080x1080 gives 1080 / 1920 = 0.5625 and the canvas becomes
  // 1920 units on both sides.
  canvas->matchWidthOrHeight = 1;
  RectTransform& corner = Box("Corner", canvasObject, {100, 50})->transform();
  corner.SetAnchors({1, 1}, {1, 1});
  // With anchors and pivot at (1, 1) and no offset, the box's top-right corner sits on the
  // canvas's own.
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({0, 0});

  struct Case {
    int w, h;
    float scale;
  } cases[] = {{1080, 1920, 1}, {540, 960, 0.5f}, {1080, 1080, 0.5625f}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << what;
    ExpectVec(canvasObject->transform().rect().size(), {c.w / c.scale, c.h / c.scale}, what);
    ExpectVec(Camera::WorldToScreenPoint(canvasObject->transform().position()), {c.w / 2.f, c.h / 2.f}, what);
    // Index 0 is the bottom-left corner and 2 the top-right. At 540x960 the 100x50 box covers
    // 50x25 pixels, so its bottom-left is at (490, 935).
    auto corners = corner.GetWorldCorners();
    ExpectVec(corners[2], {float(c.w), float(c.h)}, what + ": anchored to the top-right of the screen");
    ExpectVec(corners[0], {c.w - 100 * c.scale, c.h - 50 * c.scale}, what + ": canvas units scale");
  }
}

// The draw list as "name alpha" strings, in draw order.
std::vector<std::string> DrawOrder() {
  std::vector<std::string> out;
  for (const UiDrawItem& item : UiTraversal::Collect()) out.push_back(item.object->name());
  return out;
}

TEST_F(CanvasTest, DrawOrderFollowsSortingOrderThenHierarchy) {
  GameObject* back = ImageBox("Back", canvasObject, {10, 10})->gameObject();
  ImageBox("BackChild", back, {10, 10});
  GameObject* popup = Box("Popup", canvasObject, {10, 10});
  Canvas* popupCanvas = popup->AddComponent<Canvas>();
  // Overriding takes the popup's subtree out of its parent's place in the order and sorts it as a
  // canvas of its own, above Front although Front comes later in the hierarchy.
  popupCanvas->overrideSorting = true;
  popupCanvas->sortingOrder = 5;
  ImageBox("PopupImage", popup, {10, 10});
  GameObject* inline_ = Box("Inline", canvasObject, {10, 10});
  inline_->AddComponent<Canvas>();  // nested without override: drawn in place
  ImageBox("InlineImage", inline_, {10, 10});
  ImageBox("Front", canvasObject, {10, 10});
  GameObject* other = GameObject::Create("OtherCanvas");
  other->AddComponent<Canvas>()->sortingOrder = -1;
  ImageBox("Under", other, {10, 10});
  ImageBox("Hidden", canvasObject, {10, 10})->gameObject()->SetActive(false);
  ImageBox("Disabled", canvasObject, {10, 10})->SetEnabled(false);

  using Names = std::vector<std::string>;
  EXPECT_EQ(DrawOrder(), (Names{"Under", "Back", "BackChild", "InlineImage", "Front", "PopupImage"}));
  // Disabling a nested canvas drops the graphics below it from the list. Lowering the popup to -2
  // moves it beneath the other canvas at -1.
  inline_->GetComponent<Canvas>()->SetEnabled(false);
  popupCanvas->sortingOrder = -2;
  EXPECT_EQ(DrawOrder(), (Names{"PopupImage", "Under", "Back", "BackChild", "Front"}));
}

TEST_F(CanvasTest, CanvasGroupsMultiplyAlphaAndAndTheirFlags) {
  GameObject* outer = Box("Outer", canvasObject, {10, 10});
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  outerGroup->blocksRaycasts = false;
  GameObject* inner = Box("Inner", outer, {10, 10});
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.4f;
  Image* image = ImageBox("Image", inner, {10, 10});
  image->color = Color(1, 1, 1, 0.5f);

  // A lambda, so that each check recomputes the effect after the groups have been changed.
  auto Effect = [&] { return CanvasGroup::EffectOn(image->gameObject()); };
  // Alphas multiply: 0.5 * 0.4 = 0.2, and the image's own 0.5 brings the drawn colour to 0.1. A
  // flag stays true only if both groups leave it on.
  EXPECT_FLOAT_EQ(Effect().alpha, 0.2f);
  EXPECT_FALSE(Effect().blocksRaycasts);
  EXPECT_TRUE(Effect().interactable);
  std::vector<UiDrawItem> items = UiTraversal::Collect();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.2f);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.1f);
  EXPECT_FALSE(items[0].blocksRaycasts);

  // Ignoring the parents cuts the outer group off, so only the inner alpha of 0.4 counts and
  // raycasts are blocked again.
  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(Effect().alpha, 0.4f);
  EXPECT_TRUE(Effect().blocksRaycasts);
  innerGroup->interactable = false;
  EXPECT_FALSE(Effect().interactable);
  outerGroup->SetEnabled(false);
  innerGroup->ignoreParentGroups = false;
  EXPECT_FLOAT_EQ(Effect().alpha, 0.4f) << "a disabled group has no effect";
}

TEST_F(CanvasTest, MasksClipTheirChildrenOnScreen) {
  // The canvas centre is at (540, 960) on screen, so the viewport is centred on (640, 960) and
  // spans x from 540 to 740 and y from 910 to 1010.
  GameObject* viewport = Box("Viewport", canvasObject, {200, 100}, {100, 0});
  viewport->AddComponent<RectMask2D>();
  GameObject* panel = ImageBox("Panel", viewport, {80, 120}, {-50, 0})->gameObject();
  panel->AddComponent<Mask>()->showMaskGraphic = false;
  ImageBox("Item", panel, {10, 10});
  std::vector<UiDrawItem> items = UiTraversal::Collect();
  ASSERT_EQ(items.size(), 2u);
  // A hidden mask graphic keeps its place in the list with drawn off, and it still clips its
  // children.
  EXPECT_FALSE(items[0].drawn) << "the mask's own graphic is hidden";
  ExpectRect(items[0].clip, {540, 910, 200, 100}, "the panel is clipped by the viewport");
  EXPECT_TRUE(items[1].clipped);
  // The panel spans x from 550 to 630 and y from 900 to 1020. Cut by the viewport, its height
  // becomes 910 to 1010, which is the item's clip.
  ExpectRect(items[1].clip, {550, 910, 80, 100}, "nested masks intersect");
}

}  // namespace
