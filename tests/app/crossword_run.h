// Runs the game headless on a fresh data folder with a script, as a player would play, and reads the
// shipped level records the scripts play.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_language.h"
#include "core/game_state_tools.h"
#include "core/stat_controller.h"
#include "core/wallet.h"
#include "crossword/anagram_loader.h"
#include "crossword/level_record.h"
#include "crossword/player_progress.h"
#include "meta/aquarium_units.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

namespace tg::testing {

struct Language {
  const char* flag;    // --lang
  const char* folder;  // under assets/
  GameLanguage game;
};
inline void PrintTo(const Language& lang, std::ostream* out) {
  *out << lang.flag;
}
inline const Language kLanguages[] = {{"ru", "words_rus", GameLanguage::Russian},
                                      {"en", "words_american", GameLanguage::English}};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

inline std::filesystem::path Assets(const Language& lang) {
  return std::filesystem::path(TG_SOURCE_DIR) / "assets" / lang.folder;
}

// The record the game plays as level `number`: the loader's own mapping over the shipped file.
inline PlayerWordsData LevelRecord(const Language& lang, int number) {
  std::vector<std::string> lines = Lines(ReadFile(Assets(lang) / "crosswords.txt"));
  std::vector<std::string_view> views(lines.begin(), lines.end());
  int index = AnagramLoader::LevelToLineIndex(number, static_cast<int>(lines.size()),
                                              AnagramLoader::FindRepeatPoint(views));
  std::optional<PlayerWordsData> record = ParseLevel(lines.at(index));
  EXPECT_TRUE(record) << lines.at(index);
  return record.value_or(PlayerWordsData{});
}

// The words of a word list file (one "word" or "word:definition" a line), lower-case; read once a run.
inline const std::set<std::u32string>& WordList(const std::filesystem::path& path) {
  static std::map<std::filesystem::path, std::set<std::u32string>> read;
  auto [it, added] = read.try_emplace(path);
  if (added)
    for (const std::string& line : Lines(ReadFile(path)))
      it->second.insert(engine::ToLower(engine::Utf8ToU32(line.substr(0, line.find(':')))));
  return it->second;
}

// How often each letter is on the wheel: as often as in the word that holds it most often.
inline std::map<char32_t, int> WheelLetters(const PlayerWordsData& level) {
  std::map<char32_t, int> wheel;
  for (const Word& w : level.words) {
    std::map<char32_t, int> count;
    for (char32_t c : engine::ToLower(engine::Utf8ToU32(w.text))) ++count[c];
    for (auto [c, n] : count) wheel[c] = std::max(wheel[c], n);
  }
  return wheel;
}

inline bool Spellable(const std::u32string& word, std::map<char32_t, int> wheel) {
  for (char32_t c : word)
    if (--wheel[c] < 0) return false;
  return true;
}

struct LevelWords {
  std::vector<std::string> board;
  std::string secret;  // a dictionary word on the wheel that is not on the board
  std::string wrong;   // letters of the wheel that spell no word
};

inline LevelWords WordsOf(const Language& lang, int number) {
  PlayerWordsData level = LevelRecord(lang, number);
  LevelWords out;
  std::set<std::u32string> board;
  for (const Word& w : level.words) {
    out.board.push_back(w.text);
    board.insert(engine::ToLower(engine::Utf8ToU32(w.text)));
  }
  std::map<char32_t, int> wheel = WheelLetters(level);
  const std::set<std::u32string>& dictionary = WordList(Assets(lang) / "dict.txt");
  const std::set<std::u32string>& extra = WordList(Assets(lang) / "additionalDict.txt");
  const std::set<std::u32string>& excluded = WordList(Assets(lang) / "excludeDict.txt");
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

// The coins of the gifts that the level passes logged in `output` (their write credited them).
inline int GiftCoinsLogged(const std::string& output) {
  static const std::regex kGift("Уровень \\d+ пройден и записан, монет подарка: (\\d+)");
  int coins = 0;
  for (std::sregex_iterator it(output.begin(), output.end(), kGift), end; it != end; ++it)
    coins += std::stoi((*it)[1].str());
  return coins;
}

// What a run left in its data folder, read with the game's own readers.
struct Stored {
  PlayerProgressData progress;
  int coins = 0;
  std::map<StatItemType, int> stats;
  bool duelInvited = false;  // the one-time duel invitation has been shown
};

// The levels whose pass completes a fish with the shipped aquarium table: each ordinary fish in order,
// from the first pass that brings the progress to its start level.
inline std::set<int> FishCompleteLevels() {
  std::set<int> levels;
  int passed = 0;
  for (const UnitSettings& row : AquariumSettings{}.GetSortedByOrderUnitsList()) {
    if (IsSpecialFish(row.unitType)) continue;
    const int start = std::max(passed + 1, row.minStartLevel - 1);
    passed = std::max(start, start + row.levelsCount - 1);
    levels.insert(passed);
  }
  return levels;
}

// The level before which the no-ads offer window opens (its settings' default).
inline constexpr int kNoAdsOfferLevel = 10;
// The level whose Next brings the one-time duel invitation (the duel settings' showTryDuelLevel).
inline constexpr int kTryDuelAfterLevel = 10;

// After the result window of level `passed`: its league pages passed through (from level 3 on), the
// new-fish window closed when that level completed a fish, then the progress page's Next.
// `duelInvite`: the one-time duel invitation comes at this Next (the first Next past its level).
inline std::string NextAfterLevel(int passed, const std::set<int>& fishLevels = FishCompleteLevels(),
                                  std::optional<bool> duelInvite = std::nullopt) {
  std::string s = "wait-object leagueCoreScoreWindow\nleague-pages\nwait-object NextButton\n";
  if (fishLevels.count(passed))
    s += "wait-object newAquariumUnitWindow\nwait 0.5\ntap newAquariumUnitWindow/Card/CloseButton\n"
         "wait-hidden newAquariumUnitWindow\n";
  s += "wait 1\ntap NextButton\n";
  // Past the level the duel invitation waits for, it comes once: declined, and Next again.
  if (duelInvite.value_or(passed == kTryDuelAfterLevel))
    s += "wait-shown duelTryWindow/Card/DeclineButton\nwait 0.5\ntap duelTryWindow/Card/DeclineButton\n"
         "wait-hidden duelTryWindow\nwait 0.5\ntap NextButton\n";
  // With the store's purchases available the no-ads offer comes before the tenth level instead of it:
  // refused, and Next again.
  if (passed + 1 == kNoAdsOfferLevel)
    s += "wait-shown noAdsOfferWindow\nwait 0.3\ntap noAdsOfferWindow/Card/ButtonNo2\n"
         "wait-hidden noAdsOfferWindow\nwait 0.5\ntap NextButton\n";
  return s;
}

// The way into the first level after the start-up: Play pressed in the main menu, the scene up and the
// tutorial's first showing (which blocks the board) over.
inline const std::string kIntoLevel =
    "wait-scene AquariumScene\n"
    "tap PlayButton\n"
    "wait-scene GameScene\n"
    "wait-object ButtonShuffle\n"
    "wait-shown Hand\n"
    "wait-hidden Hand\n";
// The same on a fresh install, which asks for the privacy consent first.
// The privacy window: the age gate (one step down from its first age, then OK), then the consent.
inline const std::string kAnswerPrivacy =
    "wait-object AgeGate\nwait 1.5\ntap SpinnerDown\ntap Ok\nwait-object AcceptButton\ntap AcceptButton\n";
inline const std::string kIntoFirstLevel = kAnswerPrivacy + kIntoLevel;

// Level `level` played to its result window by swiping its board words.
inline std::string PlayLevel(const Language& lang, int level) {
  std::string s;
  for (const std::string& word : WordsOf(lang, level).board) s += "swipe-word " + word + "\n";
  return s + "wait-object leagueCoreScoreWindow\n";
}
// From the points page of the level that starts the tournament (the third) through its welcome window
// and its table.
inline const std::string kIntoTournament =
    "tap leaguePoints/Card/NextButton\n"
    "wait-object leagueTournamentWelcomeWindow\nwait 1\ntap leagueTournamentWelcomeWindow/Card/CloseButton\n"
    "wait-shown leaderboard/Card/NextButton\ntap leaderboard/Card/NextButton\n";

// After Next on level `level`, the session's `sessionPassed`-th: the interstitial that the pacing rules
// bring (every second level of a session, once three levels are passed) appears, plays its two seconds
// and is closed.
inline std::string InterstitialAfter(int level, int sessionPassed) {
  if (level < 3 || sessionPassed % 2 != 0) return "";
  return "wait-shown AdPanel\nwait 2.2\ntap CloseAd\nwait-hidden AdPanel\n";
}

// The progress page's Next after level `level`, the interstitial that follows it when due, and the next
// level's start.
inline std::string BarsNext(int level, const std::set<int>& fishLevels = FishCompleteLevels()) {
  std::string s;
  if (fishLevels.count(level))
    s += "wait-object newAquariumUnitWindow\nwait 0.5\ntap newAquariumUnitWindow/Card/CloseButton\n"
         "wait-hidden newAquariumUnitWindow\n";
  s += "wait-shown progressBars/Card/NextButton\nwait 0.5\ntap progressBars/Card/NextButton\n";
  s += InterstitialAfter(level, level);
  return s + "expect-log Загружаем уровень " + std::to_string(level + 1) + "...\nwait-object ButtonShuffle\n";
}

// A data folder of its own per test, and runs of the game binary on it.
class GameRun : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-crossword-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Runs the script (whole) against the data folder with a fixed seed; the exit status, with the output
  // in output_.
  int Run(const std::string& script) { return RunOn(dataDir(), "play", script, output_); }
  // The same on the data folder `data`, with the script and the output in files named after `name`, so
  // that runs of several installations may go on at the same time. With a `pidFile`, the game's process
  // id is written there, for a test that kills it.
  int RunOn(const std::filesystem::path& data, const std::string& name, const std::string& script,
            std::string& output, const std::filesystem::path& pidFile = {}) const {
    const std::filesystem::path file = dir_ / (name + ".script");
    std::ofstream(file) << script;
    const std::filesystem::path out = dir_ / (name + "-output.txt");
    std::string cmd = "'" TG_BINARY_DIR "/tideglass' --headless --seed 1 " + runOptions + " --data-dir '" +
                      data.string() + "' --lang " + GetParam().flag + " --script '" + file.string() +
                      "' >'" + out.string() + "' 2>&1";
    if (!pidFile.empty()) cmd += " & echo $! >'" + pidFile.string() + "'; wait $!";
    int status = std::system(cmd.c_str());
    output = ReadFile(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path dataDir() const { return dir_ / dataName; }
  // How often the last run logged a line containing `line`.
  int Count(const std::string& line) const {
    int n = 0;
    for (size_t at = output_.find(line); at != std::string::npos; at = output_.find(line, at + 1)) ++n;
    return n;
  }
  int Coins() const {
    const auto world = OpenData();
    return Wallet().GetWalletItem(WalletItem::Coins);
  }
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
    s.duelInvited = engine::PlayerPrefs::GetInt(GameStateTools::kShowTryDuelKey) == 1;
    return s;
  }
  // A context over what the runs stored, to read it with the game's own readers.
  std::unique_ptr<engine::testing::World> OpenData() const {
    engine::testing::World::Options options;
    options.dataDir = dataDir().string();
    options.inMemoryPrefs = false;
    return std::make_unique<engine::testing::World>(options);
  }

  std::filesystem::path dir_;
  std::string output_;
  std::string runOptions;  // more options of the game's command line
  std::string dataName = "data";  // the data folder under the test's own: one per installation
};

}  // namespace tg::testing
