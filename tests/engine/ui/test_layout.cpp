/*
 * Checks where layout groups and content size fitters put their children, using a headless canvas
 * and fixed expected rects. Each test builds a small tree, sets sizes through LayoutElement or
 * Text, and then either steps the world or forces a rebuild before it reads any rect. Rect y
 * values are bottom edges with y pointing up, so a list that runs downwards has falling y.
 * Expected numbers follow from padding, spacing and preferred sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::uitest;

namespace {

struct LayoutTest : UiTest {
  // The 40 x 40 box is the size a child keeps on an axis the group does not control. Passing -1
  // states no preference for that axis.
  GameObject* Child(GameObject* parent, const std::string& name, float prefW, float prefH, float minW = -1) {
    GameObject* g = Box(name, parent, {40, 40});
    auto* e = g->AddComponent<LayoutElement>();
    e->SetPreferredWidth(prefW);
    e->SetPreferredHeight(prefH);
    e->SetMinWidth(minW);
    return g;
  }
};

TEST_F(LayoutTest, VerticalGroupPadsSpacesAlignsAndSkipsInactiveChildren) {
  // The panel spans (-100, -250) to (100, 250). From the top, A starts at 250 - 20 - 50 = 180, B
  // at 180 - 5 - 100 = 75 and D at 75 - 5 - 30 = 40. Lower-right stacks up from -250 + 20 = -230.
  // Forced expansion has 460 inside the padding, needs 190, and gives each child a third of the
  // remaining 270: A becomes 50 + 90 = 140.
  struct Case {
    const char* what;
    TextAnchor alignment;
    bool controlWidth, forceWidth, forceHeight;
    Rect a, b, d;
  } cases[] = {
      {"preferred heights from the top",
       TextAnchor::UpperLeft,
       true,
       true,
       false,
       {-90, 180, 180, 50},
       {-90, 75, 180, 100},
       {-90, 40, 180, 30}},
      {"kept widths, lower-right",
       TextAnchor::LowerRight,
       false,
       false,
       false,
       {50, -90, 40, 50},
       {50, -195, 40, 100},
       {50, -230, 40, 30}},
      {"forced expansion shares the surplus",
       TextAnchor::UpperLeft,
       true,
       true,
       true,
       {-90, 90, 180, 140},
       {-90, -105, 180, 190},
       {-90, -230, 180, 120}},
  };
  for (const Case& c : cases) {
    GameObject* panel = Box("Panel", canvasObject, {200, 500});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(5);
    group->SetChildAlignment(c.alignment);
    group->SetChildControlWidth(c.controlWidth);
    group->SetChildForceExpandWidth(c.forceWidth);
    group->SetChildForceExpandHeight(c.forceHeight);
    GameObject* a = Child(panel, "A", -1, 50);
    GameObject* b = Child(panel, "B", -1, 100);
    // An inactive child takes neither height nor spacing, so D follows B directly.
    Child(panel, "C", -1, 70)->SetActive(false);
    GameObject* d = Child(panel, "D", -1, 30);
    world.Step();
    ExpectRect(InParent(a->transform()), c.a, std::string(c.what) + ": A");
    ExpectRect(InParent(b->transform()), c.b, std::string(c.what) + ": B");
    ExpectRect(InParent(d->transform()), c.d, std::string(c.what) + ": D");
    DestroyImmediate(panel);
  }
}

TEST_F(LayoutTest, HorizontalGroupShrinksChildrenBetweenMinAndPreferred) {
  GameObject* row = Box("Row", canvasObject, {200, 100});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildForceExpandWidth(false);
  std::vector<GameObject*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(Child(row, "Cell" + std::to_string(i), 100, -1, 20));
  LayoutRebuilder::ForceRebuildLayoutImmediate(row->transform());
  // 80 is the least the row needs and 320 what it asks for; 200 is half way, so each cell gets 60.
  for (int i = 0; i < 3; ++i)
    ExpectRect(InParent(cells[i]->transform()), {-100.f + 70 * i, -50, 60, 100}, "cell " + std::to_string(i));
  EXPECT_FLOAT_EQ(group->minWidth(), 80);
  EXPECT_FLOAT_EQ(group->preferredWidth(), 320);
}

TEST_F(LayoutTest, GridPlacesCellsByCornerAndAlignment) {
  // start is the top-left of the block of cells, measured from the board's top-left corner. The
  // block is 340 x 125 with padding, so centring it gives (400 - 340) / 2 + 10 = 40 and (300 -
  // 125) / 2 + 10 = 97.5. The start corner changes the filling order, not the block's place: from
  // the lower-right, the gap left by five cells falls at the upper-left.
  struct Case {
    const char* what;
    GridLayoutGroup::Corner corner;
    TextAnchor alignment;
    Vector2 start;
    std::vector<Vector2> cells;  // column, row of each active child
  } cases[] = {
      {"upper-left",
       GridLayoutGroup::Corner::UpperLeft,
       TextAnchor::UpperLeft,
       {10, 10},
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {"centred block",
       GridLayoutGroup::Corner::UpperLeft,
       TextAnchor::MiddleCenter,
       {40, 97.5f},
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {"from the lower-right",
       GridLayoutGroup::Corner::LowerRight,
       TextAnchor::UpperLeft,
       {10, 10},
       {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    GameObject* board = Box("Board", canvasObject, {400, 300});
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->SetPadding({10, 10, 10, 10});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetStartCorner(c.corner);
    grid->SetChildAlignment(c.alignment);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 6; ++i) {
      GameObject* cell = Box(std::to_string(i) + "-0", board, {1, 1});
      if (i == 2) {
        cell->SetActive(false);
      } else {
        cells.push_back(cell);
      }
    }
    world.Step();
    for (size_t i = 0; i < cells.size(); ++i) {
      // Columns are 100 + 10 apart and rows 50 + 5; -200 and 150 are the board's left and top
      // edges.
      float x = -200 + c.start.x + 110 * c.cells[i].x;
      float top = 150 - c.start.y - 55 * c.cells[i].y;
      ExpectRect(InParent(cells[i]->transform()), {x, top - 50, 100, 50},
                 std::string(c.what) + " cell " + std::to_string(i));
    }
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 340);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 125);
    DestroyImmediate(board);
  }
}

TEST_F(LayoutTest, ContentSizeFitterFollowsItsContentFrameByFrame) {
  GameObject* list = Box("List", canvasObject, {300, 10});
  // Anchor and pivot at the top edge keep that edge in place while the height changes.
  list->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
  list->transform().SetPivot({0.5f, 1});
  list->transform().SetAnchoredPosition({0, 0});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({0, 0, 5, 5});
  group->SetSpacing(10);
  group->SetChildForceExpandHeight(false);
  list->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Child(list, "A", -1, 50);
  GameObject* b = Child(list, "B", -1, 100);
  world.Step();
  // 5 + 50 + 10 + 100 + 5 = 170, and the canvas top is at 960, so the bottom lands at 790.
  EXPECT_FLOAT_EQ(list->transform().rect().height, 170);
  ExpectRect(InParent(list->transform()), {-150, 790, 300, 170}, "grows down from the top edge");

  GameObject* c = Child(list, "C", -1, 20);
  world.Step();
  EXPECT_FLOAT_EQ(list->transform().rect().height, 200) << "a new child is laid out next frame";
  b->SetActive(false);
  world.Step();
  // Without B one gap goes as well: 5 + 50 + 10 + 20 + 5 = 90.
  EXPECT_FLOAT_EQ(list->transform().rect().height, 90);
  c->GetComponent<LayoutElement>()->SetPreferredHeight(60);
  world.Step();
  EXPECT_FLOAT_EQ(list->transform().rect().height, 130);
}

TEST_F(LayoutTest, FitterSizesTextToItsPreferredSize) {
  GameObject* label = Box("Label", canvasObject, {10, 10});
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("Hello <b>world</b>");
  auto* fitter = label->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  world.Step();
  // The headless measurer: 0.55 em a glyph, 0.6 em bold, 1.15 em a line; markup takes no room.
  EXPECT_NEAR(label->transform().rect().width, 6 * 11 + 5 * 12, 1e-3);
  EXPECT_NEAR(label->transform().rect().height, 23, 1e-3);
  text->SetText("Hi\nthere");
  world.Step();
  // The longest line sets the width, and two lines of 23 give the height.
  EXPECT_NEAR(label->transform().rect().width, 5 * 11, 1e-3);
  EXPECT_NEAR(label->transform().rect().height, 46, 1e-3);
}

}  // namespace
