/*
 * Checks a spinner that recycles a few elements to show a long, wrapping range of values, and a
 * magnet that pulls the nearest element onto a marker. The fixture builds a scroll view by hand
 * and records the spinner's setup and swap events. Tests call Setup, let the layout settle for a
 * few frames, then turn the magnet on or feed in speed through realY, AutoScroll or a drag.
 * Results are read as the distance between the focused element and the marker, the column's
 * position and the reported events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "ui/spinner_magnet.h"

using namespace engine;
using namespace tg;

namespace {

// A 300-high view with its magnet at the centre; elements 100 high stacked from the content's top.
struct SpinnerMagnetTest : ::testing::Test {
  engine::testing::World world;
  SpinnerMagnet* spinner = nullptr;
  GameObject* magnet = nullptr;
  GameObject* content = nullptr;
  std::vector<RectTransform*> elements;
  std::vector<int> swaps;

  void SetUp() override {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("Scroll", canvas);
    view->transform().SetSizeDelta({200, 300});
    auto* scroll = view->AddComponent<ScrollRect>();
    content = GameObject::Create("Content", view);
    // With the pivot at the top edge, a growing anchored y moves the column up. The layout group
    // leaves child heights alone, so elements keep the 100 units that the expected numbers depend
    // on.
    content->transform().SetPivot({0.5f, 1});
    content->transform().SetSizeDelta({200, 500});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    magnet = GameObject::Create("Magnet", view);
    GameObject* host = GameObject::Create("Spinner");
    // The host stays inactive until the scroll, content and magnet are assigned, so the spinner
    // does not wake with null references.
    host->SetActive(false);
    spinner = host->AddComponent<SpinnerMagnet>();
    spinner->_scroll = scroll;
    spinner->content = content;
    spinner->magnet = magnet;
    host->SetActive(true);
    spinner->onSetup.Add([&](const std::vector<RectTransform*>& e) { elements = e; });
    spinner->onSwap.Add([&](int direction, RectTransform*) { swaps.push_back(direction); });
  }

  void SetupRange(float min, float max, float step) {
    spinner->Setup(
        [](GameObject* parent) {
          GameObject* e = GameObject::Create("Element", parent);
          e->transform().SetSizeDelta({200, 100});
          return e;
        },
        min, max, step);
    world.Step(3);
  }

  // Zero means the focused element sits exactly on the marker. Needs a focused element, so call it
  // after the magnet has had time to work.
  float FocusOffset() const {
    return spinner->onFocusedElement->position().y - magnet->transform().position().y;
  }
};

TEST_F(SpinnerMagnetTest, SetupBuildsTheVisibleElementsPlusTwoSpares) {
  SetupRange(1, 99, 1);
  ASSERT_TRUE(spinner->inited);
  // A 300-high view shows three elements of 100, and two spares make five. The range 1 to 99 in
  // steps of 1 gives 98, the number of steps and not of values. The 500-high column is centred in
  // the view at (500 - 300) / 2 = 100.
  EXPECT_EQ(spinner->needElements, 5);
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[3]->gameObject().name(), "3");
  EXPECT_EQ(spinner->allElements, 98);
  EXPECT_EQ(content->transform().anchoredPosition().y, 100);
  EXPECT_EQ(spinner->addIndexToCenter, 0) << "two elements tie: the earlier sibling wins";
}

TEST_F(SpinnerMagnetTest, ValuesWrapForwardAndInReverse) {
  struct Case {
    float min, max, step;
    bool reverse;
    int currentIndex, index, value;
  };
  // In the first rows position 97 + 1 = 98 gives 99, and 97 + 2 = 99 wraps to 1; in reverse that
  // same position gives 99. With 1 to 10 in steps of 4 the values are 1, 5 and 9, so 10 is never
  // shown and position 2 + 1 wraps back to 1.
  const Case cases[] = {
      {1, 99, 1, false, 97, 1, 99}, {1, 99, 1, false, 97, 2, 1}, {1, 99, 1, true, 97, 2, 99},
      {1, 99, 1, true, 0, 0, 99},   {1, 10, 4, false, 0, 2, 9},  {1, 10, 4, false, 2, 1, 1},
  };
  for (const Case& c : cases) {
    spinner->Setup({}, c.min, c.max, c.step);
    spinner->reverse = c.reverse;
    spinner->currentIndex = c.currentIndex;
    EXPECT_EQ(spinner->GetValueByIndex(c.index), c.value) << c.min << ".." << c.max << " idx " << c.index;
  }
  spinner->Setup({}, 1, 10, 0);
  EXPECT_EQ(spinner->allElements, 0) << "a zero step is guarded";
  EXPECT_EQ(spinner->GetValueByIndex(3), 1);
}

TEST_F(SpinnerMagnetTest, MagnetSnapsTheNearestElementOntoTheMarker) {
  SetupRange(1, 99, 1);
  std::vector<int> focus;
  spinner->onValueChange.Add([&](int index) { focus.push_back(index); });
  spinner->TurnMagnet(true);
  world.StepFor(3);
  EXPECT_NEAR(FocusOffset(), 0, 0.5);
  EXPECT_NEAR(spinner->onFocusedElement->localScale().x, 1.4f, 0.01f) << "full size on the marker";
  float smallest = 10;
  for (int i = 0; i < 5; ++i) smallest = std::min(smallest, spinner->GetElement(i)->localScale().x);
  EXPECT_NEAR(smallest, 0.7f, 0.01f) << "never below minScale";

  // A flick upwards glides out with at most the drag speed, recycles elements and snaps again.
  spinner->realY = 25;
  world.StepFor(4);
  EXPECT_NEAR(FocusOffset(), 0, 0.5);
  EXPECT_FALSE(swaps.empty());
  EXPECT_EQ(swaps.front(), 1);
  // The column is 500 high in a view of 300, so it has 200 units of travel. Recycling has to keep
  // it inside that range however far the flick goes.
  EXPECT_GE(content->transform().anchoredPosition().y, 0);
  EXPECT_LE(content->transform().anchoredPosition().y, 200);

  focus.clear();
  spinner->UpdateOnFocused();
  world.Step();
  EXPECT_EQ(focus.size(), 1u) << "the same element is reported again";
}

TEST_F(SpinnerMagnetTest, SteppedScrollMovesOneElementAndStaysUnderTheSpeedLimit) {
  SetupRange(1, 99, 1);
  spinner->TurnMagnet(true);
  world.StepFor(3);
  RectTransform* before = spinner->onFocusedElement;
  float top = 0;
  spinner->AutoScroll(1, 4000, 1);
  // The frame limit keeps the loop finite if the scroll never ends, in which case the next check
  // fails. The speed is sampled each frame, and 30.001 leaves room for rounding above the limit of
  // 30.
  for (int i = 0; i < 120 && spinner->autoScroll; ++i) {
    top = std::max(top, std::abs(spinner->realY));
    world.Step();
  }
  EXPECT_FALSE(spinner->autoScroll);
  EXPECT_LE(top, 30.001f);
  world.StepFor(3);
  EXPECT_NE(spinner->onFocusedElement, before);
  EXPECT_NEAR(FocusOffset(), 0, 0.5);
}

TEST_F(SpinnerMagnetTest, DragFollowsThePointerWithGainAndSpeedLimit) {
  SetupRange(1, 99, 1);
  int drags = 0;
  spinner->onDrag.Add([&] { ++drags; });
  world.engine().input().QueuePointerMove({540, 900});
  world.Step();
  // The drag starts after the pointer has been placed at 900, so the next move counts as 20 units
  // and gives 20 * 0.75 = 15. The 300 units after it would give 225 and are cut to 25.
  spinner->OnStartDrag();
  EXPECT_EQ(drags, 1);
  world.engine().input().QueuePointerMove({540, 920});
  world.Step();
  EXPECT_FLOAT_EQ(spinner->realY, 15) << "0.75 per pointer unit";
  world.engine().input().QueuePointerMove({540, 1220});
  world.Step();
  EXPECT_FLOAT_EQ(spinner->realY, 25) << "a fast flick is clamped";
  EXPECT_EQ(content->transform().anchoredPosition().y, 100) << "the magnet is off: the column stays";
  spinner->OnEndDrag();
  EXPECT_FALSE(spinner->drag);
}

TEST(SpinnerSmoothDampTest, SettlesOnTheTargetWithoutPassingIt) {
  // The velocity is passed by reference and must carry over between calls. The 600 steps of 1/60 s
  // make 10 s, many times the smooth time of 1/3 s, and a value below 0 at any step would mean an
  // overshoot.
  float v = 0, x = 25;
  for (int i = 0; i < 600; ++i) {
    x = SpinnerMagnet::SmoothDamp(x, 0, v, 1.f / 3, 1.f / 60);
    ASSERT_GE(x, 0);
  }
  EXPECT_NEAR(x, 0, 1e-3);
  float w = 0;
  EXPECT_NEAR(SpinnerMagnet::SmoothDamp(5, 0, w, 0, 0.1f), 0, 1e-4)
      << "a zero smooth time never divides by 0";
}

}  // namespace
