/*
 * Checks how the letter wheel places, reuses and shuffles its letters in a headless scene. Angles
 * and order are read back from world positions, relative to the centre object. FillWheel steps one
 * frame after filling so that the holders exist before they are measured, while the shuffle test
 * calls the static function with no wheel at all.
 */
#include <cmath>
#include <string>
#include <vector>

#include "crossword/input_letter.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/text/utf8.h"
#include "tests/crossword/wheel_fixture.h"
#include "ui/pool.h"

namespace tg::wheeltest {
namespace {

// Clockwise degrees from the top of the wheel to the letter in holder `h`.
float ClockwiseAngle(engine::GameObject* centre, size_t h) {
  InputLetter* l = centre->GetChild(h)->GetComponentInChildren<InputLetter>(true);
  engine::Vector3 d = l->transform().position() - centre->transform().position();
  // x goes first, so zero points up and angles grow clockwise: a letter straight to the right (1,
  // 0) reads 90.
  float a = std::atan2(d.x, d.y) * engine::mathf::kRad2Deg;
  // Left of the top comes out negative, so -90 becomes 270. The small tolerance keeps a top letter
  // that is a hair below zero from reading as almost 360.
  return a < -0.01f ? a + 360 : a;
}

TEST_F(WheelTest, HoldersAreSpreadByWholeDegreesAndTheLastGapTakesTheRest) {
  struct Case {
    std::string letters;
    std::vector<float> gaps;  // clockwise, holder 0 to 1, ..., last back to 0
  };
  // For seven letters 360 / 7 is about 51.4, cut to 51; six such gaps make 306 and leave 54 for
  // the last.
  for (const Case& c :
       {Case{"ABCDEF", {60, 60, 60, 60, 60, 60}}, Case{"ABCDEFG", {51, 51, 51, 51, 51, 51, 54}}}) {
    FillWheel(c.letters);
    const size_t n = c.gaps.size();
    ASSERT_EQ(centre->childCount(), n) << c.letters;
    EXPECT_NEAR(ClockwiseAngle(centre, 0), 0, 0.01) << "holder 0 is at the top";
    for (size_t i = 0; i < n; ++i) {
      float gap = ClockwiseAngle(centre, (i + 1) % n) - ClockwiseAngle(centre, i);
      // The last gap wraps past the top: 0 - 306 = -306, and adding 360 gives 54.
      if (gap <= 0) gap += 360;
      EXPECT_NEAR(gap, c.gaps[i], 0.01) << c.letters << " gap " << i;
      InputLetter* l = centre->GetChild(i)->GetComponentInChildren<InputLetter>(true);
      EXPECT_NEAR(std::remainder(l->transform().worldRotationZ(), 360.f), 0, 0.01) << "letters stay upright";
      EXPECT_EQ(l->id, static_cast<int>(i));
    }
  }
  EXPECT_EQ(InputLetters::StepAngle(0), 0);
}

TEST_F(WheelTest, AFixedOrderStartsOneStepCounterClockwiseOfTheTop) {
  struct Case {
    std::string letters, order, laidOut;
  };
  // The lower-case order still places the capitals, so matching ignores case.
  for (const Case& c : {Case{"ABC", "", "ABC"}, Case{"CAB", "abc", "ABC"}}) {
    FillWheel(c.letters, c.order);
    EXPECT_EQ(LaidOut(), c.laidOut);
    EXPECT_EQ(wheel->currentLetters, c.letters) << "the wheel keeps the letters as given";
    engine::Vector3 mid = centre->transform().position();
    engine::Vector3 a = At(0)->transform().position() - mid, b = At(1)->transform().position() - mid,
                    cc = At(2)->transform().position() - mid;
    EXPECT_NEAR(b.x, 0, 0.01);
    EXPECT_GT(b.y, 0) << "B at the top";
    EXPECT_LT(a.x, 0) << "A one step counter-clockwise";
    EXPECT_GT(cc.x, 0) << "C one step clockwise";
  }
}

TEST_F(WheelTest, RebuildingReturnsTheLettersToThePoolAndReusesThem) {
  FillWheel("ABCD");
  std::vector<InputLetter*> first = wheel->GetLettersList();
  FillWheel("XY");
  world.Step();  // the old holders are gone
  ASSERT_EQ(centre->childCount(), 2u);
  for (InputLetter* l : wheel->GetLettersList()) {
    EXPECT_NE(std::find(first.begin(), first.end(), l), first.end()) << "a pooled letter is reused";
  }
  int idle = 0;
  for (const auto& entry : Pool::instance().poolList)
    if (entry.obj && !entry.obj->gameObject()->activeSelf()) ++idle;
  EXPECT_EQ(idle, 2) << "the two letters not needed wait in the pool";
}

TEST_F(WheelTest, ARefillLongerThanTheWheelReportsTheMissingLetters) {
  FillWheel("AB");
  // Calls Fill directly with four letters for two holders, so index 3 has no letter to set.
  wheel->Fill("ABCD", false, false);
  EXPECT_TRUE(world.Logged("Letter is null! index:3"));
  EXPECT_TRUE(world.Logged("ABCD"));
  EXPECT_FALSE(wheel->blocked);
}

TEST(WheelShuffleLetters, KeepsEveryLetterOfTheText) {
  engine::testing::World world;
  const std::string text = "ПЕРСИКЁ";
  // Sorted as code points, since each of these letters takes two bytes in UTF-8.
  std::u32string sorted = engine::Utf8ToU32(text);
  std::sort(sorted.begin(), sorted.end());
  bool moved = false;
  // One shuffle may happen to return the original order, so a single changed result among five
  // seeds is enough.
  for (int seed = 1; seed <= 5; ++seed) {
    engine::Random::InitState(seed);
    std::u32string out = engine::Utf8ToU32(InputLetters::ShuffleLetters(text));
    moved |= engine::U32ToUtf8(out) != text;
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, sorted);
  }
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace tg::wheeltest
