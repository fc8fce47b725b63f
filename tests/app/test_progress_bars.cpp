// The bars after levels, end to end: a fresh install whose remote settings make the first fish take three
// levels plays until it completes; the gift of the third level plays, the new-fish window opens, and
// after a restart the fish is stored and swims in the aquarium.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "meta/aquarium_units.h"
#include "tests/app/crossword_run.h"
#include "tests/platform/config_server.h"

namespace tg {
namespace {

using testing::WordsOf;

// The server is a member, so it stays up for both runs of the test, and the restarted game finds
// the same settings as the first.
class ProgressBarsRun : public testing::GameRun {
 protected:
  // Must come before the first Run, since the game learns the server's address from the file
  // written here. Both languages name the one environment, so a single body serves each test
  // parameter.
  void ServeSettings() {
    server_.environment = "env";
    // The counts differ on purpose of the check: a bar that followed the second unit would read
    // 1/5, not the 1/3 the script expects.
    server_.body = R"({"aquariumSettings":{"unitsSettings":[
        {"unitType":0,"minStartLevel":0,"levelsCount":3,"order":0},
        {"unitType":1,"minStartLevel":0,"levelsCount":5,"order":1}]}})";
    // An ofstream creates no folders; on a fresh install the write below would fail without a
    // word.
    std::filesystem::create_directories(dataDir());
    std::ofstream(dataDir() / "remote_config.json")
        << R"({"baseUrl":")" << server_.baseUrl()
        << R"(","environments":{"Russian":"env","English":"env"},"timeoutSeconds":5})";
  }
  platform::testing::ConfigServer server_;
};

TEST_P(ProgressBarsRun, TheFirstFishTakesThreeLevelsItsBarCountsThemAndItIsInTheAquariumAfterARestart) {
  ServeSettings();
  std::string steps = testing::kIntoFirstLevel;
  for (int n = 1; n <= 3; ++n) {
    // The text both bars must show after level n, such as 2/3 after the second.
    const std::string of = std::to_string(n) + "/3";
    for (const std::string& word : WordsOf(GetParam(), n).board) steps += "swipe-word " + word + "\n";
    steps +=
        "wait-object leagueCoreScoreWindow\nleague-pages\n"
        "expect-text GiftBar/Track/Progress " +
        of + "\n";
    // Only the third level, which fills the bar, plays the gift; the script lets it come and go
    // before it reads the fish bar.
    if (n == 3) steps += "wait-object GiftShow\nwait-hidden GiftShow\n";
    steps += "expect-text FishBar/Track/Progress " + of + "\n";
    if (n == 3)
      steps +=
          "wait-object newAquariumUnitWindow\nwait 0.5\ntap newAquariumUnitWindow/Card/CloseButton\n"
          "wait-hidden newAquariumUnitWindow\n";
    // After n = 3 this waits for level 4 to load, so the run also proves that play goes on past
    // the completed fish.
    steps +=
        "wait-object NextButton\nwait 1\ntap NextButton\n"
        "expect-log Загружаем уровень " +
        std::to_string(n + 1) + "...\nwait-object ButtonShuffle\n";
  }
  ASSERT_EQ(Run(steps + "quit\n"), 0) << output_;
  const int gift = testing::GiftCoinsLogged(output_);
  EXPECT_GE(gift, 5);
  EXPECT_LE(gift, 10);
  // The install began with no coins, so the balance must be the gift and nothing else.
  EXPECT_EQ(Read().coins, gift);

  ASSERT_EQ(Run("wait-scene AquariumScene\nwait-object goldFish\nwait-object goldFishBack\nquit\n"), 0)
      << output_;
  const auto world = OpenData();
  const std::vector<StoredAquariumUnit> stored = AquariumUnits::GetStoredUnits();
  // One unit only: the second in order must not be stored yet, although a fourth level was
  // entered.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].unitType, AquariumUnitType::goldFish);
  EXPECT_TRUE(stored[0].complete);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ProgressBarsRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
