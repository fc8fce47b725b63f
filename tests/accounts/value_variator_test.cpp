/*
 * Checks a rotation that hands out the values of a named list in turn and remembers the last one
 * in the player preferences. The lists come from a JSON document, which can be overridden later,
 * and each draw goes on from the stored value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "accounts/value_variator.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

std::vector<int> Draw(ValueVariator& v, const std::string& id, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(v.GetNextIndexVariant(id).value);
  return out;
}

TEST(ValueVariatorTest, VariantsRotateInTurnAndTheRotationSurvivesARestart) {
  engine::testing::World world;
  {
    ValueVariator v("SLN_");
    EXPECT_EQ(Draw(v, "test", 3), (std::vector<int>{1, 2, 3}));
  }
  ValueVariator again("SLN_");  // a new run reads the stored record
  // The list is 1, 2, 3, 5. The stored 3 leads to 5, then the rotation wraps to 1 and 2. The
  // record keeps the last value drawn, not its position.
  EXPECT_EQ(Draw(again, "test", 3), (std::vector<int>{5, 1, 2}));
  EXPECT_EQ(engine::PlayerPrefs::GetString("SLN_LatestVariants"), R"({"valueVariants":[{"id":"test","value":2}]})");
}

TEST(ValueVariatorTest, GetNextTable) {
  engine::testing::World world;
  struct Case {
    std::vector<int> vars;
    int current;
    int next;
  };
  const Case cases[] = {
      {{1, 2, 3, 5}, -1, 1}, {{1, 2, 3, 5}, 3, 5}, {{1, 2, 3, 5}, 5, 1},
      {{1, 2, 3, 5}, 4, 1},  // a stored value no longer listed restarts the rotation
      {{7, 7, 8}, 7, 7},     // the first position counts
      {{}, 1, -1},
  };
  // The current value is looked up and the one after it returned. In {7, 7, 8} the first 7 is
  // found, so the next is the second 7.
  for (const Case& c : cases) EXPECT_EQ((ValueVariants{"x", c.vars}.GetNext(c.current)), c.next) << c.current;
  EXPECT_TRUE(world.Logged("No value variants for [x]! Current [1]"));
}

TEST(ValueVariatorTest, TheDocumentReplacesListsByIdAndAddsNewOnesAfter) {
  engine::testing::World world;
  ValueVariator v("SLN_");
  v.SettingsOverride(R"({"variants":[{"id":"new","vars":[9]},{"id":"test","vars":[4,6]}]})");
  ASSERT_EQ(v.availableVariants().size(), 2u);
  // An overridden list keeps its old place, though the document names it after "new".
  EXPECT_EQ(v.availableVariants()[0].id, "test");
  EXPECT_EQ(v.availableVariants()[0].vars, (std::vector<int>{4, 6}));
  EXPECT_EQ(v.availableVariants()[1].id, "new");

  ValueVariator empty("SLN_", "");
  EXPECT_TRUE(empty.availableVariants().empty()) << "the planner's document is empty by default";
  EXPECT_EQ(empty.GetNextIndexVariant("test").value, -1);
  EXPECT_TRUE(world.Logged("No value variants for [test]! Return -1"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("SLN_LatestVariants", "none"), "none") << "an unknown id stores nothing";

  ValueVariator bad("SLN_", "[1,2");
  EXPECT_TRUE(bad.availableVariants().empty());
}

}  // namespace
}  // namespace tg
