// The hints, the boosters and the first-level tutorial end to end: the game runs headless with scripts
// that tap as a player would; coins come from the developers' test panel after the code is typed on its
// hidden pad. What a run stored is read back with the game's own readers, and a second run on the same
// data folder sees what the first left.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "core/wallet.h"
#include "crossword/level_record.h"
#include "crossword/player_progress.h"
#include "engine/testing/world.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "tests/app/crossword_run.h"

namespace tg {
namespace {

// Developer mode by its code on the hidden pad, then the test panel's coins, 50 a press.
std::string DeveloperCoins(int presses) {
  std::string s;
  for (char digit : std::string("31415")) s += std::string("tap DevelopCode") + digit + "\n";
  s += "wait-object OpenSettingsPanel\ntap OpenSettingsPanel\n";
  for (int i = 0; i < presses; ++i) s += "tap AddCoins\n";
  return s + "tap SettingsPanel/Card/CloseButton\n";
}

// A hint button press once the board takes taps again (no opening or word check under way), and time for
// its rocket to land; choosing a cell waits for its prompt.
std::string Press(const std::string& button, bool choosesCell = false) {
  return "wait-hidden GameCanvas/BlockPanel\ntap " + button + "\n" +
         (choosesCell ? "wait-shown ChooseCellText\ntap-closed-cell\n" : "") + "wait 5\n";
}

// The board's cells: position -> letter (upper case).
std::map<std::pair<int, int>, std::u32string> Cells(const PlayerWordsData& level) {
  std::map<std::pair<int, int>, std::u32string> cells;
  for (const Word& w : level.words) {
    std::u32string text = engine::ToUpper(engine::Utf8ToU32(w.text));
    for (size_t i = 0; i < text.size(); ++i) {
      const int d = static_cast<int>(i);
      const bool across = w.wordPosition.direction == Direction::horizontal;
      cells[{w.wordPosition.x + (across ? d : 0), w.wordPosition.y + (across ? 0 : d)}] = text.substr(i, 1);
    }
  }
  return cells;
}

struct Stored {
  PlayerProgressData progress;
  int coins = 0, rockets = 0, targets = 0;
};

class CrosswordHints : public testing::GameRun {
 protected:
  Stored Read() const {
    const auto world = OpenData();
    Stored s;
    s.progress = PlayerProgress::GetSavedDataByLanguage(GetParam().game);
    Wallet wallet;
    s.coins = wallet.GetWalletItem(WalletItem::Coins);
    s.rockets = wallet.GetWalletItem(WalletItem::Rockets);
    s.targets = wallet.GetWalletItem(WalletItem::Targets);
    return s;
  }
};

TEST_P(CrosswordHints, CoinsBuyAnyAndRandomLettersAndARestartKeepsTheCellsForTheRocketAndTarget) {
  const auto cells = Cells(testing::LevelRecord(GetParam(), 1));
  // The any-letter hint takes the wheel letter with the fewest cells, so that the level stays unsolved.
  std::map<std::u32string, int> count;
  for (const auto& [at, letter] : cells) ++count[letter];
  const auto fewest = std::min_element(count.begin(), count.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
  const std::string letter = engine::U32ToUtf8(fewest->first);
  ASSERT_GT(static_cast<int>(cells.size()), fewest->second + 3);

  ASSERT_EQ(Run(testing::kIntoFirstLevel + DeveloperCoins(2) +
                "expect-text Coins/Amount 100\n"
                "tap OpenHelpWindow\n"
                "expect-text OpenAnyLetter/Price 5\n"
                "expect-text OpenRandomLetter/Price 60\n"
                "tap OpenAnyLetter\n"
                "tap-wheel " +
                letter +
                "\n"
                "expect-text Coins/Amount 95\n"
                "wait 3\n"
                "wait-hidden GameCanvas/BlockPanel\n"
                "tap OpenHelpWindow\n"
                "tap OpenRandomLetter\n"
                "expect-text Coins/Amount 35\n"
                "wait 3\n"),
            0)
      << output_;
  const Stored first = Read();
  EXPECT_EQ(first.coins, 35);
  EXPECT_EQ(first.progress.currentLevel, 1);
  ASSERT_EQ(first.progress.openedAnyLetters.size(), 1u);
  EXPECT_EQ(engine::ToUpperUtf8(first.progress.openedAnyLetters[0]), letter);
  ASSERT_EQ(first.progress.openedLetters.size(), 1u);  // the random letter
  EXPECT_NE(engine::ToUpperUtf8(first.progress.openedLetters[0].letter), letter);

  // The next start shows the cells again and launches the free rocket and target at closed ones.
  ASSERT_EQ(Run(testing::kIntoLevel + Press("ButtonRocket") + Press("ButtonTarget", true)), 0) << output_;
  const Stored second = Read();
  EXPECT_EQ(second.coins, 35);
  EXPECT_EQ(second.rockets, 1);
  EXPECT_EQ(second.targets, 1);
  EXPECT_EQ(second.progress.currentLevel, 1);
  EXPECT_EQ(second.progress.openedAnyLetters, first.progress.openedAnyLetters);
  ASSERT_EQ(second.progress.openedLetters.size(), 3u);
  EXPECT_EQ(second.progress.openedLetters[0], first.progress.openedLetters[0]);
  // The rockets went to cells that were closed: three different cells, none of the any-letter's.
  const auto& opened = second.progress.openedLetters;
  for (size_t i = 0; i < opened.size(); ++i) {
    EXPECT_NE(engine::ToUpperUtf8(opened[i].letter), letter);
    for (size_t j = i + 1; j < opened.size(); ++j)
      EXPECT_FALSE(opened[i].coords.x == opened[j].coords.x && opened[i].coords.y == opened[j].coords.y);
  }
}

TEST_P(CrosswordHints, TheDiscountBoosterHalvesTheRocketAndTargetPricesAndRunsOnAfterARestart) {
  // The free items first, so that the buttons show their prices.
  ASSERT_EQ(Run(testing::kIntoFirstLevel + Press("ButtonRocket") + Press("ButtonRocket") +
                Press("ButtonTarget", true) + Press("ButtonTarget", true) +
                "expect-text ButtonRocket/PriceBlock/Price 60\n"
                "expect-text ButtonTarget/PriceBlock/Price 80\n" +
                DeveloperCoins(1) +
                "key Keypad2\n"
                "wait-object BoosterDiscount\n"
                "expect-text ButtonRocket/PriceBlock/Price 30\n"
                "expect-text ButtonTarget/PriceBlock/Price 40\n"
                // The hint panel keeps its full prices.
                "tap OpenHelpWindow\n"
                "expect-text OpenRandomLetter/Price 60\n"
                "expect-text OpenSpecificLetter/Price 80\n"
                "tap CloseHelpWindow\n" +
                Press("ButtonRocket") + "expect-text Coins/Amount 20\n"),
            0)
      << output_;
  const Stored first = Read();
  EXPECT_EQ(first.coins, 20);
  EXPECT_EQ(first.rockets, 0);
  EXPECT_EQ(first.targets, 0);
  EXPECT_EQ(first.progress.openedLetters.size(), 5u);

  ASSERT_EQ(Run(testing::kIntoLevel + "expect-text ButtonRocket/PriceBlock/Price 30\n"
                                      "expect-text ButtonTarget/PriceBlock/Price 40\n"),
            0)
      << output_;
}

TEST_P(CrosswordHints, AFreshFirstLevelShowsTheHandAgainAndAgainUntilThePlayerSwipes) {
  const PlayerWordsData level = testing::LevelRecord(GetParam(), 1);
  ASSERT_FALSE(level.words.empty());
  const std::string word = level.words.front().text;
  // The first showing is part of the way in; the hand comes back for a second one and goes over the
  // word's letters in order, and the player's swipe puts the tutorial away for good.
  std::string demonstration = "wait-shown Hand\n";
  for (char32_t c : engine::Utf8ToU32(word))
    demonstration += "wait-on-wheel Hand " + engine::U32ToUtf8(c) + "\n";
  ASSERT_EQ(Run(testing::kIntoFirstLevel + demonstration + "swipe-word " + word +
                "\n"
                "wait-hidden TutorPanel\n"
                // Later demonstrations find the tutorial put away and do not bring it back.
                "wait 10\n"
                "wait-hidden TutorPanel\n"),
            0)
      << output_;
  const Stored stored = Read();
  ASSERT_EQ(stored.progress.currentFoundWords.size(), 1u);
  EXPECT_EQ(engine::ToLowerUtf8(stored.progress.currentFoundWords[0]), engine::ToLowerUtf8(word));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CrosswordHints, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
