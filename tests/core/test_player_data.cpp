/*
 * Checks the player's stored record: its JSON form, how it loads from good and bad text, and how a
 * change of level id clears part of it. The calls go to functions that share one record, with
 * Data() showing its state and PlayerPrefs its stored text.
 */
#include <gtest/gtest.h>

#include "core/player_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

namespace PM = tg::PlayerManager;

namespace {

TEST(PlayerData, FreshRecordIsStoredInFieldOrder) {
  engine::testing::World world;
  EXPECT_EQ(PM::AddMoney(25), 25);
  EXPECT_EQ(
      engine::PlayerPrefs::GetString("PlayerData"),
      R"({"id":"0","currentFoundWords":[],"openedLetters":[],"openedAnyLetters":[],)"
      R"("currentFoundExistWords":[],"energy":350,"money":25,"levelsData":[],"superGameDifficult":100})");
  // 26 of 25 is refused, while spending exactly the 350 held is allowed and leaves 0.
  EXPECT_FALSE(PM::TryToSpendMoney(26));
  EXPECT_TRUE(PM::TryToSpendEnergy(350));
  EXPECT_EQ(PM::Data().energy, 0);
}

TEST(PlayerData, StoredRecordLoadsAndBadTextGivesAFreshOne) {
  struct Case {
    const char* stored;
    int energy;
    int money;
  } cases[] = {
      {R"({"id":"7","energy":12,"money":3,"levelsData":[{"id":"4","gotSuper":true}]})", 12, 3},
      {R"({"id":"7","money":3})", 350, 3},  // absent members keep the fresh values
      {"not json", 350, 0},
      {"", 350, 0},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    engine::PlayerPrefs::SetString("PlayerData", c.stored);
    PM::Load();
    EXPECT_EQ(PM::Data().energy, c.energy) << c.stored;
    EXPECT_EQ(PM::Data().money, c.money) << c.stored;
    EXPECT_TRUE(world.Logged(std::string("load>") + c.stored));
  }
}

TEST(PlayerData, NewLevelIdDropsTheLevelsFoundWordsButNotTheExtraWords) {
  engine::testing::World world;
  int updates = 0;
  auto sub = PM::onWalletUpdate().Subscribe([&] { ++updates; });
  PM::AddFoundWord("КОТ");
  PM::AddFoundExistWord("ТОК");
  PM::AddOpenedAnyLetter("К");
  PM::AddOpenedLetter({{"letter", "К"}});
  PM::SetCurrentID("0");  // same id: nothing happens
  // The four additions raised one update each and the unchanged id none.
  EXPECT_EQ(updates, 4);
  PM::SetCurrentID("12");
  // One event for the whole change, though three lists were cleared.
  EXPECT_EQ(updates, 5);
  EXPECT_TRUE(PM::Data().currentFoundWords.empty());
  EXPECT_TRUE(PM::Data().openedLetters.empty());
  EXPECT_TRUE(PM::Data().openedAnyLetters.empty());
  EXPECT_EQ(PM::Data().currentFoundExistWords, std::vector<std::string>{"ТОК"});

  PM::AddLevelData({"3", false});
  // The same level id again changes the existing entry instead of adding a second one.
  PM::AddLevelData({"3", true});
  ASSERT_TRUE(PM::GetLevelData("3"));
  EXPECT_TRUE(PM::GetLevelData("3")->gotSuper);
  EXPECT_EQ(PM::Data().levelsData.size(), 1u);
}

}  // namespace
