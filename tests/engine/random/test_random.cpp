/*
 * Checks the static random draws and the GUID maker, both of which work on the state of whichever
 * test world is alive. A world's options seed that state, and InitState restarts the game's
 * sequence in the middle of a run. Most checks compare two sequences drawn from equal or different
 * seeds, while the range checks draw many values and look at their bounds and spread. GUIDs follow
 * the world's seed but are untouched by InitState.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "engine/random/guid.h"
#include "engine/random/random.h"
#include "engine/testing/world.h"

using namespace engine;

namespace {

// A mixed run of every kind of draw, so a replay covers them all.
std::vector<double> Draws() {
  // Twenty rounds of three draws give 60 values. An int or a float converts to double exactly, so
  // two runs can be compared with plain equality.
  std::vector<double> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(Random::Range(0, 1000));
    out.push_back(Random::Range(-1.f, 1.f));
    out.push_back(Random::value());
  }
  return out;
}

TEST(RandomTest, SameSeedReplaysTheSequence) {
  engine::testing::World world;
  Random::InitState(7);
  auto first = Draws();
  Random::InitState(7);
  EXPECT_EQ(Draws(), first);
  Random::InitState(8);
  EXPECT_NE(Draws(), first);
}

TEST(RandomTest, ContextIsSeededFromItsConfig) {
  // Each world lives in its own block, so one is gone before the next is seeded. The first two use
  // the default seed, the third 99.
  std::vector<double> a, b, c;
  {
    engine::testing::World world;
    a = Draws();
  }
  {
    engine::testing::World world;
    b = Draws();
  }
  {
    engine::testing::World::Options options;
    options.seed = 99;
    engine::testing::World world(options);
    c = Draws();
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(RandomTest, IntRangeExcludesTheUpperBoundAndIsEven) {
  engine::testing::World world;
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) {
    int v = Random::Range(0, 3);
    // Checked before the value is used as an index; one outside 0 to 2 would write past `counts`.
    ASSERT_TRUE(v >= 0 && v < 3) << v;
    ++counts[v];
  }
  // 30000 draws over three values give 10000 each, with a standard deviation of about 82, so a
  // margin of 500 is about six deviations wide.
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(-5, -2));
  EXPECT_EQ(seen, (std::set<int>{-5, -4, -3}));
  for (int i = 0; i < 1000; ++i) {
    // The span here is 2^32 - 1, which does not fit an int: working it out in int would overflow.
    int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(RandomTest, EqualOrReversedBoundsGiveTheMinimum) {
  engine::testing::World world;
  EXPECT_EQ(Random::Range(4, 4), 4);
  // With reversed bounds the result is the first argument, 5, not the smaller number.
  EXPECT_EQ(Random::Range(5, 1), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, FloatRangeStaysWithinBothBoundsAndReachesThem) {
  engine::testing::World world;
  // Each starts at the opposite end of the range, so the first draw already replaces them.
  float lo = 2, hi = 1;
  for (int i = 0; i < 200000; ++i) {
    float v = Random::Range(1.f, 2.f);
    ASSERT_TRUE(v >= 1.f && v <= 2.f) << v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Of 200000 even draws about 20 fall within 0.0001 of each end, so both limits are reached in
  // practice.
  EXPECT_LT(lo, 1.0001f);
  EXPECT_GT(hi, 1.9999f);
  for (int i = 0; i < 1000; ++i) ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.f);
}

TEST(RandomTest, ShuffleIsASeededPermutation) {
  engine::testing::World world;
  // In UTF-32 each of these letters is one element; shuffling the bytes of UTF-8 would tear them
  // apart.
  std::u32string letters = U"рыбакит";
  Random::InitState(3);
  std::u32string a = letters;
  Random::Shuffle(a);
  Random::InitState(3);
  std::u32string b = letters;
  Random::Shuffle(b);
  EXPECT_EQ(a, b);
  // A shuffle may return the order it was given, here one of 7! = 5040, so this rests on the fixed
  // seed 3.
  EXPECT_NE(a, letters);
  std::sort(a.begin(), a.end());
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(a, letters);
  std::vector<int> none;
  Random::Shuffle(none);
}

TEST(GuidTest, ATestWorldsGuidsAreAFixedSequenceOfItsSeed) {
  auto firstTwo = [](int seed) {
    engine::testing::World::Options o;
    o.seed = seed;
    engine::testing::World world(o);
    std::string a = NewGuid();
    Random::InitState(99);  // the game's generator has no part in them
    return std::make_pair(a, NewGuid());
  };
  const auto one = firstTwo(12345);
  EXPECT_EQ(firstTwo(12345), one);
  EXPECT_NE(one.first, one.second);
  EXPECT_NE(firstTwo(6).first, one.first);
  // The third group starts with the version digit 4; the fourth starts with 8, 9, a or b, which
  // are the variant bits 10.
  const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(one.first, shape)) << one.first;
  EXPECT_TRUE(std::regex_match(one.second, shape)) << one.second;
}

TEST(GuidTest, VersionFourTextNotTiedToTheGameSeed) {
  engine::testing::World world;
  const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  Random::InitState(1);
  std::string a = NewGuid();
  Random::InitState(1);
  std::string b = NewGuid();
  EXPECT_TRUE(std::regex_match(a, shape)) << a;
  EXPECT_TRUE(std::regex_match(b, shape)) << b;
  // Had InitState reset the GUID source too, the same seed would have given the same text twice.
  EXPECT_NE(a, b);
}

}  // namespace
