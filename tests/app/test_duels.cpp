// The crab duel end to end, in both languages, against a simulated rival: three levels bring the league
// tournament; after a restart the main menu's duel button opens the rival search, whose column lands on
// the rival, and the round plays. Won by swiping the battle word's longest words: one duel coin and the
// league points of the bookkeeping, once. Lost by swiping nothing. Left in the background for more than
// 15 s: surrendered.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/battle_settings.h"
#include "core/multiplayer_settings.h"
#include "core/stat_controller.h"
#include "core/user_profile.h"
#include "core/wallet.h"
#include "engine/json/json.h"
#include "engine/prefs/player_prefs.h"
#include "leagues/league_life_sim.h"
#include "leagues/league_model.h"
#include "tests/app/crossword_run.h"
#include "tests/platform/backend_server.h"
#include "tests/platform/config_server.h"
#include "tests/platform/redis_process.h"

namespace tg {
namespace {

// The main menu of a restart, with the remote settings (no connection check before a duel) applied and
// the league's daily bonus taken.
const std::string kAtTheMenu =
    "wait-scene AquariumScene\n"
    "expect-log Настройки игры обновлены:True\n"
    "wait-object leagueDailyBonusWindow\nwait 0.5\ntap leagueDailyBonusWindow/Card/GetButton\n"
    "wait-shown leagueDailyBonusWindow/Card/CloseButton\ntap leagueDailyBonusWindow/Card/CloseButton\n"
    "wait-hidden leagueDailyBonusWindow\n"
    "wait-object CrabGameButton\n"
    "wait 1\n";

const std::string kIntoDuel =
    "tap CrabGameButton\n"
    "wait-object randomRivalWindow\n"
    "wait 1\n";
const std::string kRoundStarted = "expect-log Слово дуэли:\nwait 1\n";

class DuelRun : public testing::GameRun {
 protected:
  void SetUp() override {
    testing::GameRun::SetUp();
    Prepare(R"({"crabGameSettings":{"checkInternet":false}})");
  }
  // A fresh installation in dataDir() on the remote settings `settings`, played by `install` (to the
  // tournament unless given).
  void Prepare(const std::string& settings, std::string install = "") {
    runOptions.clear();
    server_.environment = "env";
    server_.body = settings;
    std::filesystem::create_directories(dataDir());
    std::ofstream(dataDir() / "remote_config.json")
        << R"({"baseUrl":")" << server_.baseUrl()
        << R"(","environments":{"Russian":"env","English":"env"},"timeoutSeconds":5})";
    if (install.empty()) {
      install = testing::kIntoFirstLevel;
      for (int n : {1, 2}) install += testing::PlayLevel(GetParam(), n) + testing::BarsNext(n);
      install += testing::PlayLevel(GetParam(), 3) + "wait-shown leaguePoints/Card/NextButton\n" +
                 testing::kIntoTournament + "wait-shown progressBars/Card/NextButton\nquit\n";
    }
    ASSERT_EQ(Run(install), 0) << output_;
    runOptions = "--frame-clock";  // the duel's pause is measured on the wall clock
  }
  // Where a screenshot of the `mode` goes: TG_SHOTS_DIR when set (docs/ is made so), else the test's folder.
  std::string ShotPath(const std::string& what, const std::string& mode = "duel") const {
    const char* dir = std::getenv("TG_SHOTS_DIR");
    const std::string name = mode + "-" + what + "-" + GetParam().flag + ".png";
    return (dir && *dir ? std::filesystem::path(dir) : dir_) / name;
  }
  struct League {
    int player = 0;   // the player's tournament points
    int average = 0;  // of the league points history
  };
  League ReadLeague() const {
    const auto world = OpenData();
    League out;
    tg::League table;
    const std::string id = engine::PlayerPrefs::GetString("CurrentLeagueId", "");
    if (table.LoadFromJSON(engine::PlayerPrefs::GetString("League_" + id, "")))
      if (LeagueUserPtr player = table.GetPlayer()) out.player = player->GetPointByEvent(kCoreTournament);
    out.average = ResultPointsHistory::GetLeaguePointsHistory().GetAverageValue();
    return out;
  }
  int DuelCoins() const {
    const auto world = OpenData();
    return Wallet().GetWalletItem(WalletItem::DuelCoins);
  }
  int Stat(StatItemType type) const {
    const auto world = OpenData();
    StatController stats;
    stats.Load();
    const StatItem* item = stats.GetStatItem(type, false);
    return item ? item->amount : 0;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  platform::testing::ConfigServer server_;
};

TEST_P(DuelRun, AWonDuelCreditsOneDuelCoinAndTheLeaguePointsOfTheBookkeeping) {
  const League before = ReadLeague();
  ASSERT_GT(before.average, 0);
  const std::string s = kAtTheMenu + kIntoDuel + "screenshot " + ShotPath("search") + "\n" + kRoundStarted +
                        "wait-shown CrabGame/PlayerPanel\n"
                        "swipe-duel-words 8\n"
                        "screenshot " +
                        ShotPath("round") +
                        "\n"
                        "wait 45\n"
                        "expect-log Player win!\n"
                        "wait-shown crabGameWindow/CrabGame/ExitButton\n"
                        "wait 1\n"
                        "screenshot " +
                        ShotPath("result") +
                        "\n"
                        "tap crabGameWindow/CrabGame/ExitButton\n"
                        // The win lifted the player: the table shows the new place first.
                        "wait-shown leagueCoreLeaderboardWindow/LeagueWindow/Card/CloseButton\n"
                        "wait 1\n"
                        "tap leagueCoreLeaderboardWindow/LeagueWindow/Card/CloseButton\n"
                        "wait-object rewardItemsWindow\n"
                        "wait 1.5\n"
                        "tap rewardItemsWindow/Card/NextButton\n"
                        "wait-hidden crabGameWindow\n"
                        "quit\n";
  ASSERT_EQ(Run(s), 0) << output_;
  EXPECT_EQ(Count(output_, "Player win!"), 1);
  EXPECT_EQ(DuelCoins(), 1) << "one duel coin, once";
  EXPECT_EQ(ReadLeague().player, before.player + before.average / 5);
  EXPECT_EQ(Stat(StatItemType::DUEL_WIN), 1);
  EXPECT_EQ(Stat(StatItemType::EARN_EXP), before.average / 5);
}

TEST_P(DuelRun, ADuelWithoutWordsIsLostAndALongPauseSurrenders) {
  std::string s = kAtTheMenu + kIntoDuel + kRoundStarted +
                  "wait-shown CrabGame/PlayerPanel\n"
                  "wait 46\n"
                  "expect-log Rival win!\n"
                  "wait-shown crabGameWindow/CrabGame/ExitButton\n"
                  "wait 1\n"
                  "tap crabGameWindow/CrabGame/ExitButton\n"
                  "wait-hidden crabGameWindow\n"
                  "wait 4\n" +
                  kIntoDuel + kRoundStarted +
                  "wait-shown CrabGame/PlayerPanel\n"
                  "wait 2\n"
                  "background 16\n"
                  "expect-log Дуэль сдана\n"
                  "wait-hidden crabGameWindow\n"
                  "quit\n";
  ASSERT_EQ(Run(s), 0) << output_;
  EXPECT_EQ(DuelCoins(), 0);
  EXPECT_EQ(Stat(StatItemType::DUEL_LOSE), 2) << "the lost and the surrendered duel";
  EXPECT_EQ(Stat(StatItemType::DUEL_WIN), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DuelRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

// Two installations duel each other through the real server, both runs going on at once. The second
// looks for a rival once the first one's room waits in the lobby; from the search on, the runs wait for
// each other on the real clock. Each writes other words of the one room word, sees the other's as they
// come, and both ask for the extra letter at once: one gets it, the other is given the same letter.
class RealDuelRun : public DuelRun {
 protected:
  void SetUp() override {
    testing::GameRun::SetUp();
    StartServers();
    for (size_t i = 0; i < kSides; ++i) {
      dataName = kNames[i];
      std::filesystem::create_directories(dataDir());
      std::ofstream(dataDir() / "backend.json")
          << R"({"url":")" << servers_[i % servers_.size()]->url() << R"("})";
      Install();
      // The multiplayer settings are read once, before the remote ones arrive: the developer switches
      // turn the backend and the real duels on. And the price of the extra letter.
      const auto world = OpenData();
      MultiplayerSettings::TurnDevBackend(true);
      MultiplayerSettings::TurnDevRealDuel(true);
      Wallet().AddWalletItem(WalletItem::Coins, 100);
    }
  }
  virtual void StartServers() { servers_.push_back(std::make_unique<platform::testing::BackendServer>()); }
  virtual void Install() { Prepare(R"({"crabGameSettings":{"checkInternet":false}})"); }

  // The first side's room waits in the lobby when the second one looks for a rival.
  void Duel() {
    const std::string rest =
        "wait-rival-words 2\n"
        "tap AddLetterButton\n"
        "await-log Новая буква\n"
        // The round's time runs out, and the room's words, read after the server's grace, decide; the
        // result is booked in the same frame as it is told.
        "expect-log Подсчитываем очки...\n"
        "wait-shown crabGameWindow/CrabGame/ExitButton\n"
        "quit\n";
    RunBoth(
        kAtTheMenuSignedIn + kIntoDuel + kInRound + "swipe-duel-words 2\n" + rest,
        kAtTheMenuSignedIn + "wait-duel-lobby\n" + kIntoDuel + kInRound + "swipe-duel-words 2 3\n" + rest);
  }

  static std::vector<std::string> Logged(const std::string& output, const std::string& prefix) {
    std::vector<std::string> found;
    const std::regex line(prefix + "(.*)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
      found.push_back((*it)[1].str());
    return found;
  }

  static std::vector<std::string> Sorted(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    return words;
  }

  void ExpectOneDuel() {
    const std::string& a = outputs_[0];
    const std::string& b = outputs_[1];
    EXPECT_EQ(Count(a, "Найдена игра"), 1) << a;
    EXPECT_EQ(Count(b, "Найдена игра"), 1) << b;
    EXPECT_EQ(Count(a + b, "играем с ботом"), 0) << a << b;
    const std::vector<std::string> word = Logged(a, "Слово дуэли: "), otherWord = Logged(b, "Слово дуэли: ");
    ASSERT_EQ(word.size(), 1u) << a;
    EXPECT_EQ(otherWord, word) << "both play the room's word";
    // Each side's words are the other's rival words (a room change may bring several, in key order).
    EXPECT_EQ(Logged(a, "PlayerFoundWord:").size(), 2u) << a;
    EXPECT_EQ(Sorted(Logged(b, "RivalFoundWord:")), Sorted(Logged(a, "PlayerFoundWord:"))) << b;
    EXPECT_EQ(Sorted(Logged(a, "RivalFoundWord:")), Sorted(Logged(b, "PlayerFoundWord:"))) << a;
    // One of them got the extra letter; the other was given the same one.
    const std::vector<std::string> oursA = Logged(a, "Новая буква наша: "),
                                   oursB = Logged(b, "Новая буква наша: ");
    const std::vector<std::string> theirsA = Logged(a, "Новая буква противника: "),
                                   theirsB = Logged(b, "Новая буква противника: ");
    ASSERT_EQ(oursA.size() + oursB.size(), 1u) << a << b;
    EXPECT_EQ(theirsA.size() + theirsB.size(), 1u) << a << b;
    EXPECT_EQ(oursA.empty() ? theirsA : oursA, oursB.empty() ? theirsB : oursB);
    // One result on both sides.
    const bool aWon = Count(a, "Player win!") == 1, bWon = Count(b, "Player win!") == 1;
    EXPECT_EQ(aWon, Count(b, "Rival win!") == 1) << a << b;
    EXPECT_EQ(bWon, Count(a, "Rival win!") == 1) << a << b;
    EXPECT_EQ(Count(a, "Draw!"), Count(b, "Draw!"));
    EXPECT_EQ(Count(a + b, "Player win!") + Count(a, "Draw!"), 1) << a << b;
  }

  // Runs the scripts of both sides at the same time; their outputs in outputs_.
  void RunBoth(const std::string& first, const std::string& second) {
    const std::string scripts[kSides] = {first, second};
    std::future<int> runs[kSides];
    for (size_t i = 0; i < kSides; ++i)
      runs[i] = std::async(std::launch::async, [this, i, &scripts] {
        return RunOn(dir_ / kNames[i], std::string(kNames[i]) + "-duel", scripts[i], outputs_[i]);
      });
    for (size_t i = 0; i < kSides; ++i) EXPECT_EQ(runs[i].get(), 0) << outputs_[i];
  }

  const std::string kAtTheMenuSignedIn = kAtTheMenu + "expect-log User signed in successfully\n";
  // The round against the real rival has started.
  const std::string kInRound =
      "await-log Это настоящий противник, слушаем изменения БД...\nwait-shown CrabGame/PlayerPanel\n";
  static constexpr size_t kSides = 2;
  static constexpr const char* kNames[kSides] = {"first", "second"};
  std::vector<std::unique_ptr<platform::testing::BackendServer>> servers_;
  std::string outputs_[kSides];
};

TEST_P(RealDuelRun, TwoPlayersDuelThroughOneServer) {
  Duel();
  ExpectOneDuel();
}

// A rival who leaves the search once paired: the other side meets a simulated rival at once, not when its
// search gives up.
using RivalLeavesRun = RealDuelRun;

TEST_P(RivalLeavesRun, ARivalWhoLeavesTheSearchIsReplacedBySimulatedOneAtOnce) {
  RunBoth(
      kAtTheMenuSignedIn + kIntoDuel +
          "await-log Rival left match!\nawait-log играем с ботом\nexpect-log Слово дуэли:\nquit\n",
      kAtTheMenuSignedIn + "wait-duel-lobby\n" + kIntoDuel +
          "await-log Найдена игра\ntap randomRivalWindow/Card/CloseButton\nwait-hidden randomRivalWindow\n"
          "quit\n");
  EXPECT_EQ(Count(outputs_[0], "Найдена игра"), 1) << outputs_[0];
  const std::string left = "Rival left match!\n";
  const size_t at = outputs_[0].find(left);
  ASSERT_NE(at, std::string::npos) << outputs_[0];
  const std::string bot = "[Log] Игра не найдена, играем с ботом";
  EXPECT_EQ(outputs_[0].compare(at + left.size(), bot.size(), bot), 0)
      << "the very next line: " << outputs_[0].substr(at, 200);
  EXPECT_EQ(Count(outputs_[0], "Это настоящий противник"), 0) << outputs_[0];
  EXPECT_EQ(Count(outputs_[1], "Слово дуэли:"), 0) << outputs_[1];
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RivalLeavesRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

// A rival who leaves the round midway, by its home button (which surrenders) or killed (its connection
// drops): the player who stays hears it through the room and logs it, and plays on to the time-out, where
// the points decide. The one who leaves writes the battle word's 4th word; the one who stays the 1st before
// the leave and the 2nd and 3rd after it, which still count: it wins, with one duel coin.
class RivalLeavesRoundRun : public RealDuelRun {
 protected:
  // The staying side's script: the first side, whose room the leaving side joins.
  std::string Stays() const {
    return kAtTheMenuSignedIn + kIntoDuel + kInRound +
           "swipe-duel-words 1\nwait-rival-words 1\n"
           "await-log New state [leftMatch] by \n"
           "swipe-duel-words 2 2\nwait 1\n"
           "screenshot " +
           ShotPath("rival-left") +
           "\n"
           "expect-log Подсчитываем очки...\n"
           "wait-shown crabGameWindow/CrabGame/ExitButton\nwait 1\n"
           "screenshot " +
           ShotPath("rival-left-result") + "\nquit\n";
  }
  // The leaving side up to its leave: its word written, the other's word seen.
  std::string Leaves() const {
    return kAtTheMenuSignedIn + "wait-duel-lobby\n" + kIntoDuel + kInRound +
           "swipe-duel-words 1 4\nwait-rival-words 1\n";
  }

  void ExpectTheStayingSideWonAlone() {
    const std::string& stays = outputs_[0];
    const std::string& leaves = outputs_[1];
    const std::vector<std::string> own = Logged(leaves, "OnEvent for ");
    ASSERT_FALSE(own.empty()) << leaves;
    // The rival's leaving is logged once, mid-round: before the time-out.
    const std::string line = "New state [leftMatch] by " + own.front();
    EXPECT_EQ(Count(stays, line), 1) << stays;
    EXPECT_EQ(Count(stays, "Противник покинул дуэль"), 1) << stays;
    EXPECT_LT(stays.find(line), stays.find("Set time out")) << stays;
    EXPECT_EQ(Logged(stays, "RivalFoundWord:"), Logged(leaves, "PlayerFoundWord:")) << stays;
    EXPECT_EQ(Logged(stays, "PlayerFoundWord:").size(), 3u) << stays;
    EXPECT_EQ(Count(stays, "Player win!"), 1) << stays;
    EXPECT_EQ(Count(stays, "Rival win!") + Count(stays, "Draw!"), 0) << stays;
    dataName = kNames[0];
    EXPECT_EQ(DuelCoins(), 1) << "one duel coin, once";
    EXPECT_EQ(Stat(StatItemType::DUEL_WIN), 1);
  }

  // The leaving side is killed once both sides have the other's word.
  void KillTheLeaverMidRound() {
    const std::filesystem::path pidFile = dir_ / "second.pid";
    std::future<int> stays = std::async(std::launch::async, [&] {
      return RunOn(dir_ / kNames[0], std::string(kNames[0]) + "-duel", Stays(), outputs_[0]);
    });
    // It waits for its own time-out in vain.
    std::future<int> leaves = std::async(std::launch::async, [&] {
      return RunOn(dir_ / kNames[1], std::string(kNames[1]) + "-duel",
                   Leaves() + "await-log Set time out\nquit\n", outputs_[1], pidFile);
    });
    const auto seen = [this](size_t side) {
      const std::string output = testing::ReadFile(dir_ / (std::string(kNames[side]) + "-duel-output.txt"));
      return output.find("RivalFoundWord:") != std::string::npos;
    };
    bool killed = false;
    for (int i = 0; i < 6000 && !killed; ++i) {  // at most 5 minutes
      if (leaves.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready) break;
      const int pid = std::atoi(testing::ReadFile(pidFile).c_str());
      if (pid > 0 && seen(0) && seen(1)) killed = ::kill(pid, SIGKILL) == 0;
    }
    EXPECT_TRUE(killed);
    EXPECT_EQ(leaves.get(), 128 + SIGKILL) << outputs_[1];
    EXPECT_EQ(stays.get(), 0) << outputs_[0];
    ExpectTheStayingSideWonAlone();
  }
};

TEST_P(RivalLeavesRoundRun, ARivalWhoSurrendersMidRoundIsLoggedAndTheRoundPlaysOnToTheTimeOut) {
  RunBoth(Stays(), Leaves() +
                       "tap HomeButton\nexpect-log Дуэль сдана\n"
                       "await-log \"state\":\"leftMatch\"\nwait-hidden crabGameWindow\nquit\n");
  ExpectTheStayingSideWonAlone();
  dataName = kNames[1];
  EXPECT_EQ(Stat(StatItemType::DUEL_LOSE), 1) << "the surrender";
}

TEST_P(RivalLeavesRoundRun, ARivalKilledMidRoundHasLeftWhenItsConnectionDrops) {
  KillTheLeaverMidRound();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RivalLeavesRoundRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

// The same with each installation on a server process of its own, the two sharing one Redis.
template <class Run>
class OverRedis : public Run {
 protected:
  void SetUp() override {
    if (!platform::testing::RedisProcess::Installed())
      GTEST_SKIP() << "redis-server is not installed: the Redis duel is skipped";
    Run::SetUp();
  }
  void StartServers() override {
    redis_ = std::make_unique<platform::testing::RedisProcess>();
    for (size_t i = 0; i < Run::kSides; ++i)
      this->servers_.push_back(std::make_unique<platform::testing::BackendServer>(
          "", 0, std::vector<std::string>{"--redis", redis_->address()}));
  }
  std::unique_ptr<platform::testing::RedisProcess> redis_;
};
using RedisDuelRun = OverRedis<RealDuelRun>;

TEST_P(RedisDuelRun, TwoPlayersOnTwoServersOverOneRedisDuel) {
  Duel();
  ExpectOneDuel();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RedisDuelRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

// The killed side's server process marks it as left; the other process tells the player who stays.
using RedisRivalLeavesRoundRun = OverRedis<RivalLeavesRoundRun>;

TEST_P(RedisRivalLeavesRoundRun, ARivalKilledOnOneServerHasLeftForThePlayerOnTheOther) {
  KillTheLeaverMidRound();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RedisRivalLeavesRoundRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

INSTANTIATE_TEST_SUITE_P(BothLanguages, RealDuelRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

// The battle mode against a live rival through the real server: the second installation enters once the
// first one's room waits in the battle lobby; they play one round on the room's word, each seeing the
// other's words, and both show the result the server fixed; both ask for the rematch, whose round starts
// on one new word, and leave it; the rating board then lists both new ratings. The server's round is
// 4 s: each client's 60 s round passes its middle at frame speed (wait 20, wait 34), so its last 4 or 5
// seconds, kept to the real clock, end after the server's round, where the result can be fixed.
class LiveBattleRun : public RealDuelRun {
 protected:
  void StartServers() override {
    servers_.push_back(std::make_unique<platform::testing::BackendServer>(
        "", 0, std::vector<std::string>{"--battle-seconds", "4", "--exit-after", "150"}));
  }
  // The battle needs no tournament: the menu is reached once.
  void Install() override {
    Prepare(R"({"serviceSettings":{"checkInternetConnection":false}})",
            testing::kAnswerPrivacy + "wait-scene AquariumScene\nquit\n");
  }
  // One side's script from the menu: `firstWord` is the number of the first of its two words; `shoot`
  // takes the screenshots.
  std::string Script(int firstWord, bool shoot) const {
    const std::string swipes = "swipe-battle-word " + std::to_string(firstWord) + "\nswipe-battle-word " +
                               std::to_string(firstWord + 1) + "\n";
    const std::string live = shoot ? "screenshot " + ShotPath("live", "battle") + "\n" : "";
    const std::string board = shoot ? "screenshot " + ShotPath("board", "battle") + "\n" : "";
    return "await-log живой соперник\n" + swipes + "wait-rival-words 2\nwait 20\n" + live +
           "wait 34\n"
           "await-log Битва: итог\n"
           "wait-shown RematchButton\n"
           "wait 1\n"
           "tap RematchButton\n"
           "await-log , реванш\n"
           "wait 1\n"
           "tap QuitButton\n"
           "wait-shown leaveTheBattleWindow/Card/QuitButton\n"
           "wait 0.5\n"
           "tap leaveTheBattleWindow/Card/QuitButton\n"
           "wait-scene AquariumScene\n"
           "wait-object BattleButton\n"
           "wait 1\n"
           "tap BattleButton\n"
           "wait-shown battleWindow/Card/GetLeaderboard\n"
           "wait 0.5\n"
           "tap battleWindow/Card/GetLeaderboard\n"
           "wait-shown leaderboardWindow\n"
           "wait 1\n" +
           board + "quit\n";
  }
  int CoinsOf(size_t side) {
    dataName = kNames[side];
    return Coins();
  }
  int StoredRating(size_t side) {
    dataName = kNames[side];
    const auto world = OpenData();
    return UserProfile::Get().rating;
  }
  static std::string One(const std::string& output, const std::string& prefix) {
    const std::vector<std::string> found = Logged(output, prefix);
    EXPECT_EQ(found.size(), 1u) << prefix;
    return found.empty() ? std::string() : found.front();
  }
};

TEST_P(LiveBattleRun, TwoPlayersBattleThroughTheServerStartARematchAndSeeBothRatingsOnTheBoard) {
  const int bet = BattleSettings{}.battleBet;
  const int coins[kSides] = {CoinsOf(0), CoinsOf(1)};
  const std::string menu =
      "wait-scene AquariumScene\n"
      "expect-log Настройки игры обновлены:True\n"
      "expect-log User signed in successfully\n"
      "wait-object BattleButton\n"
      "wait 1\n";
  // The first press asks for the duel name (the backend has none yet): the offered one is kept and stored.
  const std::string into =
      "tap BattleButton\n"
      "wait-shown changeNameWindow/Card/ChangeNameButton\n"
      "wait 0.5\n"
      "tap changeNameWindow/Card/ChangeNameButton\n"
      "await-log Профиль игрока успешно сохранён в БД\n"
      "wait-hidden changeNameWindow\n"
      "wait 1\n"
      "tap BattleButton\n"
      "wait-shown battleWindow/Card/MakeDeal\n"
      "wait 0.5\n"
      "tap MakeDeal\n"
      "wait-scene BattleScene\n";
  RunBoth(menu + into + Script(1, true), menu + "wait-duel-lobby battle\n" + into + Script(3, false));
  if (HasFailure()) return;  // the outputs are shown
  const std::string& a = outputs_[0];
  const std::string& b = outputs_[1];
  EXPECT_EQ(Count(a + b, "соперник краб"), 0) << a << b;
  // The start-up's sign-in, which lands after the menu is built, started the lobby listener there.
  for (const std::string& output : outputs_)
    EXPECT_LT(output.find("Начинаем слушать лобби..."), output.find("Битва: слово")) << output;
  // One room, one word; the rematch's round on one new word.
  const std::string word = One(a, "Битва: слово (\\S+), живой соперник");
  EXPECT_EQ(One(b, "Битва: слово (\\S+), живой соперник"), word);
  const std::string rematch = One(a, "Битва: слово (\\S+), реванш");
  EXPECT_EQ(One(b, "Битва: слово (\\S+), реванш"), rematch);
  EXPECT_NE(rematch, word);
  // Each side's words are the other's rival words.
  EXPECT_EQ(Logged(a, "Битва: наше слово ").size(), 2u) << a;
  EXPECT_EQ(Sorted(Logged(b, "Битва: слово соперника ")), Sorted(Logged(a, "Битва: наше слово "))) << b;
  EXPECT_EQ(Sorted(Logged(a, "Битва: слово соперника ")), Sorted(Logged(b, "Битва: наше слово "))) << a;
  // Both show the one result the server fixed: the same record, mirrored outcomes.
  const std::string fixed = One(a, "BattleResults:");
  EXPECT_EQ(One(b, "BattleResults:"), fixed);
  const std::string outcome[kSides] = {One(a, "Битва: итог (\\w+)"), One(b, "Битва: итог (\\w+)")};
  const std::map<std::string, std::string> mirror = {
      {"playerWin", "rivalWin"}, {"rivalWin", "playerWin"}, {"draw", "draw"}};
  ASSERT_TRUE(mirror.count(outcome[0])) << outcome[0];
  EXPECT_EQ(outcome[1], mirror.at(outcome[0]));
  const std::optional<engine::Json> result = engine::ParseJson(fixed);
  ASSERT_TRUE(result && result->is_object()) << fixed;
  const auto players = result->value("players", engine::Json::array()).get<std::vector<std::string>>();
  const auto ratings = result->value("ratings", engine::Json::array()).get<std::vector<int>>();
  ASSERT_EQ(players.size(), 2u);
  ASSERT_EQ(ratings.size(), 2u);
  const std::string uid[kSides] = {Logged(a, "OnEvent for (\\S+)").at(0),
                                   Logged(b, "OnEvent for (\\S+)").at(0)};
  for (size_t side = 0; side < kSides; ++side) {
    const size_t row = players[0] == uid[side] ? 0 : 1;
    ASSERT_EQ(players[row], uid[side]) << fixed;
    // Elo from 1400 each with K 20, applied once: 10 points either way, none on a draw.
    const int expected = outcome[side] == "playerWin" ? 1410 : outcome[side] == "rivalWin" ? 1390 : 1400;
    EXPECT_EQ(ratings[row], expected) << fixed;
    EXPECT_EQ(StoredRating(side), expected);
    // The deal and the rematch each took the bet; the result paid once.
    const int paid = outcome[side] == "playerWin" ? 2 * bet : outcome[side] == "draw" ? bet : 0;
    EXPECT_EQ(CoinsOf(side), coins[side] - 2 * bet + paid) << outcome[side];
    // The board: both ratings in ascending order, the caller's row at its position.
    const std::string& output = outputs_[side];
    const std::string text = One(output, "(\\{\"users\":.*)");
    const std::optional<engine::Json> board = engine::ParseJson(text);
    ASSERT_TRUE(board && board->is_object()) << text;
    const engine::Json users = board->value("users", engine::Json::array());
    ASSERT_EQ(users.size(), 2u) << text;
    EXPECT_LE(users[0]["r"].get<int>(), users[1]["r"].get<int>()) << text;
    std::vector<int> listed = {users[0]["r"].get<int>(), users[1]["r"].get<int>()};
    std::vector<int> fixedRatings = ratings;
    std::sort(fixedRatings.begin(), fixedRatings.end());
    EXPECT_EQ(listed, fixedRatings) << text;
    const int pos = board->value("playerPos", -1);
    ASSERT_TRUE(pos == 0 || pos == 1) << text;
    EXPECT_EQ(users[static_cast<size_t>(pos)]["i"].get<std::string>(), uid[side]) << text;
    EXPECT_EQ(users[static_cast<size_t>(pos)]["r"].get<int>(), expected) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LiveBattleRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
