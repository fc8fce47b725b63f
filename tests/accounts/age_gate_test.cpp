#include <gtest/gtest.h>

#include "accounts/age_gate_canvas_window.h"
#include "core/user_privacy.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

TEST(AgeWheelTest, TheIndexThatCentresAnAgeAndTheLabelsFromIt) {
  struct Case {
    bool reverse;
    int centre;
    int age;
    int index;
  };
  // 99 ages (last index 98) on 5 visible elements.
  const Case cases[] = {
      {false, 2, 27, 24}, {false, 2, 3, 0},
      {false, 2, 1, 97},  // 1 - 1 - 2 + 1 = -1: wraps to the end, so the centre shows 1 again
      {false, 0, 27, 26}, {true, 2, 27, 69}, {true, 2, 99, 96},
  };
  for (const Case& c : cases) {
    AgeWheel::Wheel w;
    w.reverse = c.reverse;
    w.centreOffset = c.centre;
    int index = AgeWheel::IndexForAge(w, c.age);
    EXPECT_EQ(index, c.index) << c.age << (c.reverse ? " reversed" : "");
    if (!c.reverse) {
      EXPECT_EQ(AgeWheel::LabelAt(w, index, c.centre), c.age) << c.age;
    }
  }
  AgeWheel::Wheel w;
  EXPECT_EQ(AgeWheel::LabelAt(w, 97, 0), 98);
  EXPECT_EQ(AgeWheel::LabelAt(w, 97, 2), 1) << "the labels wrap past the last age";
}

TEST(AgeWheelTest, ARecycledElementTakesTheNextAgeAtEitherEnd) {
  struct Case {
    bool reverse;
    int current;
    int d;
    int nextIndex;
    int label;
  };
  const Case cases[] = {
      {false, 24, 1, 25, 30},   // the element moved to the end shows the age after the last visible one
      {false, 25, -1, 24, 25},  // the one moved to the start shows the age before the first
      {false, 94, 1, 95, 1},   // k = 2: past the last age the labels start again at 1
      {false, 95, 1, 96, 2},
      {false, 99, 1, 0, 6},    // k beyond the visible count: the index returns to 0
      {false, 0, -1, 98, 99},   // below 0 the index becomes the last one
      {true, 24, 1, 25, 70},
      {true, 0, -1, 98, 1},
  };
  for (const Case& c : cases) {
    AgeWheel::Wheel w;
    w.reverse = c.reverse;
    AgeWheel::Swap s = AgeWheel::OnSwap(w, c.current, c.d);
    EXPECT_EQ(s.currentIndex, c.nextIndex) << c.current << " " << c.d;
    EXPECT_EQ(s.label, c.label) << c.current << " " << c.d;
  }
}

TEST(UserPrivacyTest, ChildrenLoseAdsAndAnalyticsButKeepTheirPushChoice) {
  engine::testing::World world;
  for (bool push : {true, false}) {
    UserPrivacy p;
    p.allowPushNotifications = push;
    p.Save();
    UserPrivacy::GetSettings().SetSettingsForChildren();
    UserPrivacy after = UserPrivacy::GetSettings();
    EXPECT_FALSE(after.allowPersonalAd);
    EXPECT_FALSE(after.allowCollectUserAnalytics);
    EXPECT_TRUE(after.gdprShown);
    EXPECT_EQ(after.allowPushNotifications, push);
  }
  UserPrivacy::GetSettings().SetUserAge(11);
  EXPECT_EQ(UserPrivacy::GetSettings().userAge, 11);
  EXPECT_TRUE(world.Logged("Игрок указал возраст:11"));
  EXPECT_TRUE(world.Logged("UserPrivacy updated: "));
}

}  // namespace
}  // namespace tg
