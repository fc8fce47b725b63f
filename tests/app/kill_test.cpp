// The game killed at random moments while a script plays, and started again each time: whatever its log
// says was stored before a kill is still there after it. A short run is part of the suite; a long one is
//   TG_KILL_RUNS=200 TG_KILL_SEED=7 build/test_app --gtest_filter='*Kill*'
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/crossword_run.h"

namespace tg {
namespace {

using testing::Stored;
using testing::WordsOf;

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// What one run's log says it stored, counted from the lines the game writes after each stored step.
struct Logged {
  int lastPassed = 0;  // the highest level it logged as passed
  int passes = 0;
  int boardWords = 0;
  int secretWords = 0;
  int coins = 0;
};

Logged Parse(const std::string& output) {
  static const std::regex kPassed("Уровень (\\d+) пройден и записан");
  static const std::regex kSecret("Секретное слово записано: .*, монет: (\\d+)");
  Logged l;
  for (const std::string& line : testing::Lines(output)) {
    std::smatch m;
    if (std::regex_search(line, m, kPassed)) {
      ++l.passes;
      l.coins += testing::GiftCoinsLogged(line);
      l.lastPassed = std::max(l.lastPassed, std::stoi(m[1].str()));
    } else if (std::regex_search(line, m, kSecret)) {
      ++l.secretWords;
      l.coins += std::stoi(m[1].str());
    } else if (line.find("Слово записано: ") != std::string::npos) {
      ++l.boardWords;
    }
  }
  return l;
}

class KillTest : public testing::GameRun {
 protected:
  // The script from where the stored game stands: each level's secret word first (a coin), then its
  // board words not found yet, then the next level; the level-6 tip is closed when it shows.
  std::string ScriptFrom(const Stored& stored) const {
    const std::set<int> fishLevels = testing::FishCompleteLevels();
    std::string s =
        "wait-scene AquariumScene\ntap PlayButton\nwait-scene GameScene\nwait-object ButtonShuffle\n";
    bool inviteDue = !stored.duelInvited;
    for (int n = stored.progress.currentLevel; n < stored.progress.currentLevel + 60; ++n) {
      const bool resumed = n == stored.progress.currentLevel;
      const auto found = [&](const std::string& word, const std::vector<std::string>& list) {
        return resumed && std::any_of(list.begin(), list.end(), [&](const std::string& f) {
                 return engine::ToLowerUtf8(f) == engine::ToLowerUtf8(word);
               });
      };
      if (n == 6)
        s += "wait-shown HintsTip/MainPanel\nwait 0.2\ntap HintsTip/MainPanel/Card/CloseButton\n"
             "wait-hidden HintsTip/MainPanel\n";
      const testing::LevelWords words = WordsOf(GetParam(), n);
      if (!words.secret.empty() && !found(words.secret, stored.progress.currentFoundExistWords))
        s += "swipe-word " + words.secret + "\nwait 0.3\n";
      for (const std::string& word : words.board)
        if (!found(word, stored.progress.currentFoundWords)) s += "swipe-word " + word + "\n";
      const bool invite = inviteDue && n >= testing::kTryDuelAfterLevel;
      if (invite) inviteDue = false;
      s += testing::NextAfterLevel(n, fishLevels, invite) +
           testing::InterstitialAfter(n, n - stored.progress.currentLevel + 1) +
           "wait-object ButtonShuffle\n";
    }
    return s;
  }

  // Starts the game on the script and kills it after `ms` of real time; its output. The script is longer
  // than any run lasts: a run that ends by itself has failed a step.
  std::string RunAndKill(const std::string& script, int ms) {
    const std::filesystem::path file = dir_ / "kill.script";
    std::ofstream(file) << script;
    const std::filesystem::path out = dir_ / "kill-output.txt";
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
      dup2(fd, 2);
      const std::string data = dataDir().string();
      execl(TG_BINARY_DIR "/tideglass", "tideglass", "--headless", "--seed", "1", "--data-dir", data.c_str(),
            "--lang", GetParam().flag, "--script", file.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    int status = 0;
    const bool ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    std::string output = testing::ReadFile(out);
    EXPECT_FALSE(ended) << "the run ended by itself before its kill:\n" << output;
    return output;
  }
};

TEST_P(KillTest, NothingTheLogCallsStoredIsLostToAKill) {
  const int runs = EnvInt("TG_KILL_RUNS", 6);
  std::mt19937 random(static_cast<unsigned>(EnvInt("TG_KILL_SEED", 20261226)));
  std::uniform_int_distribution<int> killAfter(150, 2500);  // ms of real time

  // Level 1 with its tutorial is played whole first; the kills begin at level 2.
  std::string first;
  for (const std::string& word : WordsOf(GetParam(), 1).board) first += "swipe-word " + word + "\n";
  first +=
      "wait-object leagueCoreScoreWindow\nwait-object NextButton\nwait 1\ntap NextButton\n"
      "wait-object ButtonShuffle\n";
  ASSERT_EQ(Run(testing::kIntoFirstLevel + first), 0) << output_;

  Stored before = Read();
  Logged total;
  total.passes = before.stats[StatItemType::PASS_LEVELS];
  total.boardWords = before.stats[StatItemType::OPEN_WORDS];
  total.secretWords = before.stats[StatItemType::OPEN_SECRET_WORDS];
  total.coins = before.coins;
  for (int run = 1; run <= runs; ++run) {
    const int ms = killAfter(random);
    SCOPED_TRACE("kill " + std::to_string(run) + " after " + std::to_string(ms) + " ms at level " +
                 std::to_string(before.progress.currentLevel));
    const Logged logged = Parse(RunAndKill(ScriptFrom(before), ms));
    Stored after = Read();
    total.passes += logged.passes;
    total.boardWords += logged.boardWords;
    total.secretWords += logged.secretWords;
    total.coins += logged.coins;
    // What was logged is stored; one step may have been stored and killed before its line was written.
    if (logged.lastPassed > 0) {
      EXPECT_GE(after.progress.currentLevel, logged.lastPassed + 1);
    }
    EXPECT_GE(after.progress.currentLevel, before.progress.currentLevel);
    // {stored, logged, most one unlogged step adds}: a step's coins are a secret word's or a passed
    // level's gift, at most 10 with the shipped settings.
    const int counts[][3] = {
        {after.stats[StatItemType::PASS_LEVELS], total.passes, 1},
        {after.stats[StatItemType::OPEN_WORDS], total.boardWords, 1},
        {after.stats[StatItemType::OPEN_SECRET_WORDS], total.secretWords, 1},
        {after.coins, total.coins, 10},
    };
    for (const auto& [stored, expected, unlogged] : counts) {
      EXPECT_GE(stored, expected);
      EXPECT_LE(stored, expected + unlogged);
    }
    // The next run counts from what is stored, the unlogged last step included.
    total.passes = after.stats[StatItemType::PASS_LEVELS];
    total.boardWords = after.stats[StatItemType::OPEN_WORDS];
    total.secretWords = after.stats[StatItemType::OPEN_SECRET_WORDS];
    total.coins = after.coins;
    before = after;
    if (::testing::Test::HasFailure()) break;
  }
  std::printf("%s: %d kills, reached level %d, %d coins, %d levels passed\n", GetParam().flag, runs,
              before.progress.currentLevel, before.coins, before.stats[StatItemType::PASS_LEVELS]);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, KillTest, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
