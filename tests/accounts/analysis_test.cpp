#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "accounts/analysis.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

using Session = Analysis::Session;

TEST(Analysis, CloseSessionsWeighMoreAndTouchingOnesWithoutBound) {
  struct Case {
    std::vector<Session> sessions;
    bool useK;
    std::vector<float> k;
  };
  const Case cases[] = {
      {{{1, 2}, {2, 3}}, true, {INFINITY, 1}},        // the second starts where the first ends
      {{{1, 2}, {3, 4}, {5.5f, 6}}, true, {1, 1, 1}},  // a gap of maxGap or more counts for nothing
      {{{1, 2}, {2.5f, 3}, {3.25f, 4}}, true, {1 + 2 + 4, 1 + 4, 1}},
      {{{1, 2}, {2, 3}}, false, {1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<Session> s = c.sessions;
    Analysis::Weigh(s, c.useK, 1);
    ASSERT_EQ(s.size(), c.k.size());
    for (size_t i = 0; i < s.size(); ++i) EXPECT_FLOAT_EQ(s[i].K, c.k[i]) << i;
  }
}

TEST(Analysis, TheHeaviestSessionGivesTheOptimalTimeAndNoSessionsDrawNothing) {
  engine::testing::World world;
  auto* analysis = engine::GameObject::Create("Analysis")->AddComponent<Analysis>();
  world.Step();
  EXPECT_TRUE(analysis->lines.empty());
  // Far apart, each weighs 1: lengths 1, 3 and 3 (equal: the first wins).
  analysis->sessions = {{8, 9}, {11, 14}, {18, 21}};
  world.Step();
  EXPECT_FLOAT_EQ(analysis->sessions[0].K, 1);
  EXPECT_FLOAT_EQ(analysis->optimalTime, 11);
  // Two axes with 24 ticks each, three open boxes of three strokes, the optimal mark.
  ASSERT_EQ(analysis->lines.size(), 2u + 48u + 9u + 1u);
  const Analysis::Line& mark = analysis->lines.back();
  EXPECT_EQ(mark.from, engine::Vector3(11, 0, 0));
  EXPECT_EQ(mark.to, engine::Vector3(11, -5, 0));
  const Analysis::Line& top = analysis->lines[2 + 48 + 4];  // the second box's top
  EXPECT_EQ(top.from, engine::Vector3(11, 3, 0));
  EXPECT_EQ(top.to, engine::Vector3(14, 3, 0));
  analysis->sessions.clear();
  world.Step();
  EXPECT_TRUE(analysis->lines.empty());
}

}  // namespace
}  // namespace tg
