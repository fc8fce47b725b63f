// Plays crossword levels end to end: the game runs headless on a fresh data folder with a script that
// swipes words as a player would; what it stored is read back afterwards with the game's own readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/stat_controller.h"
#include "core/wallet.h"
#include "crossword/anagram_loader.h"
#include "crossword/level_record.h"
#include "crossword/player_progress.h"
#include "engine/testing/world.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "tests/app/crossword_run.h"

namespace fs = std::filesystem;

namespace tg {
namespace {

using testing::Language;
using testing::LevelWords;
using testing::Stored;
using testing::WordsOf;

class CrosswordPlay : public testing::GameRun {
 protected:
  // Runs the script after the way into the first level.
  int Play(const std::string& steps) { return Run(testing::kIntoFirstLevel + steps); }
};

TEST_P(CrosswordPlay, EveryBoardWordOfLevelOneWinsItAndNextStartsLevelTwo) {
  LevelWords level = WordsOf(GetParam(), 1);
  ASSERT_FALSE(level.board.empty());
  std::string steps;
  for (const std::string& word : level.board) steps += "swipe-word " + word + "\n";
  steps +=
      "wait-object leagueCoreScoreWindow\n"
      "wait-object NextButton\n"
      "wait 1\n"
      "tap NextButton\n"
      "expect-log Загружаем уровень 2...\n"
      "wait-object ButtonShuffle\n";
  ASSERT_EQ(Play(steps), 0) << output_;
  Stored stored = Read();
  EXPECT_EQ(stored.progress.currentLevel, 2);
  EXPECT_TRUE(stored.progress.currentFoundWords.empty());
  EXPECT_EQ(stored.stats[StatItemType::OPEN_WORDS], static_cast<int>(level.board.size()));
  EXPECT_EQ(stored.stats[StatItemType::PASS_LEVELS], 1);
}

TEST_P(CrosswordPlay, ASecretWordPaysACoinAndAWrongWordCountsAMistake) {
  LevelWords level = WordsOf(GetParam(), 1);
  ASSERT_FALSE(level.secret.empty());
  ASSERT_FALSE(level.wrong.empty());
  ASSERT_EQ(Play("swipe-word " + level.secret + "\nwait 3\nswipe-word " + level.wrong + "\nwait 2\n"), 0)
      << output_;
  Stored stored = Read();
  EXPECT_EQ(stored.coins, 1);  // the first run grants none
  EXPECT_EQ(stored.stats[StatItemType::OPEN_SECRET_WORDS], 1);
  EXPECT_EQ(stored.stats[StatItemType::MISTAKE_WORDS], 1);
  EXPECT_EQ(stored.stats.count(StatItemType::OPEN_WORDS), 0u);
  EXPECT_EQ(stored.progress.currentLevel, 1);
  ASSERT_EQ(stored.progress.currentFoundExistWords.size(), 1u);
  EXPECT_EQ(engine::ToLowerUtf8(stored.progress.currentFoundExistWords[0]), level.secret);
}

// Thirty levels in one process, as a player would play them (the level-6 tip closed when it shows); then a
// secret word found on level 31 and the game quit in the next frame: its coin is there after the restart.
TEST_P(CrosswordPlay, ThirtyLevelsInOneRunThenASecretWordSurvivesAQuitInTheNextFrame) {
  constexpr int kLevels = 30;
  std::string steps;
  for (int n = 1; n <= kLevels; ++n) {
    if (n == 6)
      steps +=
          "wait-shown HintsTip/MainPanel\n"
          "wait 0.2\n"
          "tap HintsTip/MainPanel/Card/CloseButton\n"
          "wait-hidden HintsTip/MainPanel\n";
    for (const std::string& word : WordsOf(GetParam(), n).board) steps += "swipe-word " + word + "\n";
    steps += testing::NextAfterLevel(n) + testing::InterstitialAfter(n, n) + "expect-log Загружаем уровень " +
             std::to_string(n + 1) +
             "...\n"
             "wait-object ButtonShuffle\n";
  }
  LevelWords last = WordsOf(GetParam(), kLevels + 1);
  ASSERT_FALSE(last.secret.empty());
  steps += "swipe-word " + last.secret + "\nquit\n";
  ASSERT_EQ(Play(steps), 0) << output_;

  Stored stored = Read();
  EXPECT_EQ(stored.progress.currentLevel, kLevels + 1);
  EXPECT_EQ(stored.stats[StatItemType::PASS_LEVELS], kLevels);
  EXPECT_EQ(stored.stats[StatItemType::OPEN_SECRET_WORDS], 1);
  const int gifts = testing::GiftCoinsLogged(output_);
  EXPECT_GE(gifts, 5 * (kLevels / 4)) << "a gift every 3 or 4 levels, 5 to 10 coins each";
  EXPECT_EQ(stored.coins, 1 + gifts) << "the gifts' coins and the secret word's coin, each when earned";
  ASSERT_EQ(stored.progress.currentFoundExistWords.size(), 1u);
  EXPECT_EQ(engine::ToLowerUtf8(stored.progress.currentFoundExistWords[0]), last.secret);
}

// The map opens from the developers' panel; a passed level started there is played and passed again,
// and the level the player had reached comes back with the word already found in it.
TEST_P(CrosswordPlay, ALevelReplayedFromTheMapLeavesTheCurrentLevelsFindsAlone) {
  const auto pass = [&](int n) {
    std::string s;
    for (const std::string& word : WordsOf(GetParam(), n).board) s += "swipe-word " + word + "\n";
    return s +
           "wait-object leagueCoreScoreWindow\nleague-pages\nwait-object NextButton\nwait 1\ntap "
           "NextButton\n";
  };
  const std::string kept = WordsOf(GetParam(), 2).board.at(0);
  std::string steps = pass(1) + "expect-log Загружаем уровень 2...\nwait-object ButtonShuffle\n";
  steps += "swipe-word " + kept + "\nwait 2\nwait-hidden GameCanvas/BlockPanel\n";
  for (char digit : std::string("31415")) steps += std::string("tap DevelopCode") + digit + "\n";
  steps +=
      "wait-object OpenSettingsPanel\ntap OpenSettingsPanel\ntap OpenMap\nwait-scene MapScene\n"
      "tap Level1\n"
      "wait-scene GameScene\nexpect-log Загружаем уровень 1...\nwait-object ButtonShuffle\n";
  steps += pass(1) + "expect-log Загружаем уровень 2...\nwait-object ButtonShuffle\nwait 1\n";
  ASSERT_EQ(Play(steps), 0) << output_;

  Stored stored = Read();
  EXPECT_EQ(stored.progress.currentLevel, 2);
  ASSERT_EQ(stored.progress.currentFoundWords.size(), 1u);
  EXPECT_EQ(engine::ToLowerUtf8(stored.progress.currentFoundWords[0]), kept);
  EXPECT_EQ(stored.stats[StatItemType::PASS_LEVELS], 2);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CrosswordPlay, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
