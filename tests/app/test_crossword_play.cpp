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

using testing::Assets;
using testing::Language;
using testing::LevelRecord;
using testing::Lines;
using testing::ReadFile;

// The words of a word list file (one "word" or "word:definition" a line), lower-case.
std::set<std::u32string> WordList(const fs::path& path) {
  std::set<std::u32string> words;
  for (const std::string& line : Lines(ReadFile(path)))
    words.insert(engine::ToLower(engine::Utf8ToU32(line.substr(0, line.find(':')))));
  return words;
}

// How often each letter is on the wheel: as often as in the word that holds it most often.
std::map<char32_t, int> WheelLetters(const PlayerWordsData& level) {
  std::map<char32_t, int> wheel;
  for (const Word& w : level.words) {
    std::map<char32_t, int> count;
    for (char32_t c : engine::ToLower(engine::Utf8ToU32(w.text))) ++count[c];
    for (auto [c, n] : count) wheel[c] = std::max(wheel[c], n);
  }
  return wheel;
}

bool Spellable(const std::u32string& word, std::map<char32_t, int> wheel) {
  for (char32_t c : word)
    if (--wheel[c] < 0) return false;
  return true;
}

struct LevelWords {
  std::vector<std::string> board;
  std::string secret;  // a dictionary word on the wheel that is not on the board
  std::string wrong;   // letters of the wheel that spell no word
};

LevelWords WordsOf(const Language& lang, int number) {
  PlayerWordsData level = LevelRecord(lang, number);
  LevelWords out;
  std::set<std::u32string> board;
  for (const Word& w : level.words) {
    out.board.push_back(w.text);
    board.insert(engine::ToLower(engine::Utf8ToU32(w.text)));
  }
  std::map<char32_t, int> wheel = WheelLetters(level);
  std::set<std::u32string> dictionary = WordList(Assets(lang) / "dict.txt");
  std::set<std::u32string> extra = WordList(Assets(lang) / "additionalDict.txt");
  std::set<std::u32string> excluded = WordList(Assets(lang) / "excludeDict.txt");
  for (const std::u32string& w : dictionary)
    if (w.size() >= 3 && !board.count(w) && !excluded.count(w) && Spellable(w, wheel)) {
      out.secret = engine::U32ToUtf8(w);
      break;
    }
  std::u32string letters;
  for (auto [c, n] : wheel) letters += c;
  std::sort(letters.begin(), letters.end());
  do {
    std::u32string w = letters.substr(0, 3);
    if (!board.count(w) && !dictionary.count(w) && !extra.count(w)) {
      out.wrong = engine::U32ToUtf8(w);
      break;
    }
  } while (std::next_permutation(letters.begin(), letters.end()));
  return out;
}

// What a run left in its data folder, read with the game's own readers.
struct Stored {
  PlayerProgressData progress;
  int coins = 0;
  std::map<StatItemType, int> stats;
};

class CrosswordPlay : public testing::GameRun {
 protected:
  // Runs the script after the way into the first level.
  int Play(const std::string& steps) { return Run(testing::kIntoFirstLevel + steps); }

  Stored Read() const {
    const auto world = OpenData();
    Stored s;
    s.progress = PlayerProgress::GetSavedDataByLanguage(GetParam().game);
    s.coins = Wallet().GetWalletItem(WalletItem::Coins);
    StatController stats;
    stats.Load();
    for (StatItemType t : {StatItemType::OPEN_WORDS, StatItemType::OPEN_SECRET_WORDS,
                           StatItemType::MISTAKE_WORDS, StatItemType::PASS_LEVELS})
      if (StatItem* item = stats.GetStatItem(t, false)) s.stats[t] = item->amount;
    return s;
  }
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
    steps +=
        "wait-object leagueCoreScoreWindow\n"
        "wait-object NextButton\n"
        "wait 1\n"
        "tap NextButton\n"
        "expect-log Загружаем уровень " +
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
  EXPECT_EQ(stored.coins, 1) << "the levels pay nothing yet; the secret word pays its coin at once";
  ASSERT_EQ(stored.progress.currentFoundExistWords.size(), 1u);
  EXPECT_EQ(engine::ToLowerUtf8(stored.progress.currentFoundExistWords[0]), last.secret);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CrosswordPlay, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
