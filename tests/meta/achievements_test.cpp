/*
 * Checks that finished levels grant achievements once, in order, and that the grants survive
 * storage. A test sets the level in the hub's progress and runs the static checks; new grants
 * arrive through the OnNewAchievement event and are also written to the preferences as JSON, from
 * which a fresh controller can load them. The last test feeds that loader records it can't read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "meta/achievements_controller.h"
#include "tests/meta/meta_hub.h"

namespace tg {
namespace {

using engine::PlayerPrefs::GetString;

// Members are built from top to bottom: the hub needs the world, and the subscription writes into
// the vector above it. In the reverse order of destruction the subscription goes first, before the
// vector it fills.
struct AchievementsTest : ::testing::Test {
  engine::testing::World world;
  testing::MetaObjects* objects = testing::BuildMetaHub(world);
  std::vector<std::string> granted;
  engine::Subscription sub = AchievementsController::OnNewAchievement().Subscribe(
      [this](const std::string& id) { granted.push_back(id); });

  // The hub is built in a member initialiser, where a fatal assertion can't be used; failing here
  // keeps the test body from running on a null pointer.
  void SetUp() override { ASSERT_NE(objects, nullptr); }
  // The result pages' checks after a level: the progress already points at the next level.
  void Pass(int level) {
    // The checks take the passed level as the current one minus 1, so Pass(11) stores 12 and the
    // log names 11. Both checks run on each call, whatever the level.
    objects->progress.level = level + 1;
    AchievementsController::CheckAchievement(AchievementName::firstLevel);
    AchievementsController::CheckAchievement(AchievementName::fishSticks);
  }
};

TEST_F(AchievementsTest, LevelOneAndElevenGrantTheirBadgesOnceInGrantingOrder) {
  struct Case {
    int passed;
    std::vector<std::string> grantedSoFar;
  };
  // The expected lists are cumulative, because the vector isn't cleared between rows. The
  // conditions match a level exactly: passing 2 doesn't grant the badge for level 1, and 10 grants
  // nothing new.
  const Case cases[] = {
      {2, {}},
      {1, {"firstLevel"}},
      {1, {"firstLevel"}},  // replayed: nothing new
      {10, {"firstLevel"}},
      {11, {"firstLevel", "fishSticks"}},
      {11, {"firstLevel", "fishSticks"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passed);
    Pass(c.passed);
    EXPECT_EQ(granted, c.grantedSoFar);
  }
  EXPECT_EQ(GetString(AchievementsController::ACHIEVEMENT_STORAGE),
            R"({"achievements":[{"id":"firstLevel"},{"id":"fishSticks"}]})");
  EXPECT_TRUE(world.Logged("Achievement check condition: passedLevelId:11"));
  EXPECT_TRUE(world.Logged("Получено новое достижение:Fish sticks"));

  // This controller starts without the grants made above and knows them only from the stored
  // record.
  AchievementsController reloaded;
  reloaded.Load();
  EXPECT_TRUE(reloaded.IsPlayerAchievement("firstLevel"));
  EXPECT_TRUE(reloaded.IsPlayerAchievement("fishSticks"));
  EXPECT_FALSE(reloaded.IsPlayerAchievement("firstFish"));
  EXPECT_EQ(AchievementsController::GetAchievementsCount(), 50);
}

TEST_F(AchievementsTest, ABadgeWithoutItsAssetIsGrantedByIdWithAWarning) {
  // With no assets left, the id alone has to be enough to announce and store the grant; only the
  // title is lost, and the id stands in for it.
  AchievementLibrary::Get().achievementSetts.clear();
  Pass(1);
  EXPECT_EQ(granted, std::vector<std::string>{"firstLevel"});
  EXPECT_EQ(GetString(AchievementsController::ACHIEVEMENT_STORAGE),
            R"({"achievements":[{"id":"firstLevel"}]})");
  EXPECT_TRUE(world.Logged("Achievement \"firstLevel\" has no asset"));
  // The profile's title lookup takes the same guard.
  EXPECT_EQ(AchievementLibrary::GetTitleById("fishSticks"), "fishSticks");
}

TEST_F(AchievementsTest, AStoredRecordThatDoesNotReadLoadsEmptyAndIsKeptAside) {
  // The inputs include a cut-off object and a valid array, so text that parses but has the wrong
  // shape is turned down too. Each pass uses a new controller.
  for (const char* stored : {"", "{\"achievements\":", "[1]"}) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs::SetString(AchievementsController::ACHIEVEMENT_STORAGE, stored);
    AchievementsController controller;
    controller.Load();
    EXPECT_TRUE(controller.achievements().empty());
  }
  // The backup key holds one record, and the latest unreadable text replaces the one before it, so
  // after the loop it is the array.
  EXPECT_EQ(GetString(std::string(AchievementsController::ACHIEVEMENT_STORAGE) + "_backup"), "[1]");
}

}  // namespace
}  // namespace tg
