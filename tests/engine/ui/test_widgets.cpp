/*
 * Drives a Slider and a group of Toggles with queued pointer events and checks values,
 * notifications and graphics. The slider turns the pointer's place along its area into a value and
 * shows it through the fill rect's anchors. The toggles share a ToggleGroup, which switches the
 * others off when one goes on. Pointer events take effect at the next step, so each is followed by
 * one before anything is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::uitest;

namespace {

struct WidgetTest : UiTest {};

TEST_F(WidgetTest, SliderFollowsPressAndDragInItsAreaInWholeSteps) {
  Image* background = ImageBox("Slider", canvasObject, {400, 40});
  auto* slider = background->gameObject()->AddComponent<Slider>();
  GameObject* area = Box("FillArea", background->gameObject(), {400, 40});
  area->transform().SetAnchors({0, 0}, {1, 1});
  area->transform().SetSizeDelta({0, 0});
  RectTransform& fill = ImageBox("Fill", area, {0, 0})->transform();
  slider->SetFillRect(&fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });

  Press(ScreenOf({-100, 0}));  // a quarter of the way: 2.5 rounds to 2
  world.Step();
  EXPECT_EQ(slider->value(), 2);
  Move(ScreenOf({100, 0}));  // no drag threshold for a slider
  world.Step();
  EXPECT_EQ(slider->value(), 8) << "7.5 rounds to the even 8";
  Move(ScreenOf({900, 0}));
  world.Step();
  EXPECT_EQ(slider->value(), 10) << "clamped";
  Release(ScreenOf({900, 0}));
  world.Step();
  // One call per change of value; the release at the same spot adds none.
  EXPECT_EQ(values, (std::vector<float>{2, 8, 10}));
  ExpectVec(fill.anchorMax(), {1, 1});

  slider->SetDirection(Slider::Direction::RightToLeft);
  slider->SetValueWithoutNotify(3);
  // The fill now grows from the right, so 3 of 10 starts at 1 - 0.3 = 0.7.
  ExpectVec(fill.anchorMin(), {0.7f, 0});
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
  auto* group = Box("Group", canvasObject, {10, 10})->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<Image*> marks;
  for (int i = 0; i < 3; ++i) {
    Image* box = ImageBox("Toggle" + std::to_string(i), canvasObject, {100, 100}, {150.f * i, 0});
    auto* t = box->gameObject()->AddComponent<Toggle>();
    marks.push_back(ImageBox("Check", box->gameObject(), {50, 50}));
    // Keeps the mark out of the pointer's hit test, so the box below it takes the tap.
    marks.back()->raycastTarget = false;
    t->SetGraphic(marks.back());
    t->SetGroup(group);
    toggles.push_back(t);
  }
  std::vector<int> changes;
  toggles[0]->onValueChanged.Add([&](bool on) { changes.push_back(on ? 1 : 0); });
  Tap(ScreenOf({0, 0}));
  EXPECT_TRUE(toggles[0]->isOn());
  Tap(ScreenOf({150, 0}));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(marks[0]->tint.a, 0);
  EXPECT_EQ(marks[1]->tint.a, 1);
  Tap(ScreenOf({150, 0}));
  EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
  group->allowSwitchOff = true;
  Tap(ScreenOf({150, 0}));
  EXPECT_FALSE(group->AnyTogglesOn());
  // The first toggle reported its own tap and the group switching it off; the later taps did not
  // change it.
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

}  // namespace
