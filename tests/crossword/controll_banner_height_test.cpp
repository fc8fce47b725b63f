// The banner never covers the letter wheel: the level's panel rises just enough over a shown banner.
#include <gtest/gtest.h>

#include "crossword/controll_banner_height.h"

namespace tg {
namespace {

struct LiftCase {
  float banner;
  float wheelBottom;
  float lift;
};

class BannerLiftTest : public ::testing::TestWithParam<LiftCase> {};

TEST_P(BannerLiftTest, TheWheelKeepsItsGapAboveTheBanner) {
  const LiftCase& c = GetParam();
  const float lift = ControllBannerHeight::Lift(c.banner, c.wheelBottom);
  EXPECT_FLOAT_EQ(lift, c.lift);
  if (c.banner > 0) EXPECT_GE(c.wheelBottom + lift, c.banner + ControllBannerHeight::kGap);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerLiftTest,
                         ::testing::Values(LiftCase{0, 145, 0},      // no banner: the layout as drawn
                                           LiftCase{150, 145, 21},   // the desktop banner over the wheel
                                           LiftCase{150, 400, 0},    // a wheel high enough already
                                           LiftCase{250, 145, 121},  // a taller banner lifts more
                                           LiftCase{-5, 145, 0}));

}  // namespace
}  // namespace tg
