// The cloud save between two installations signed in to one Play Games account, against the real server
// (started here on an ephemeral port, with its database file): the first plays, the second is offered
// the restore once and takes everything over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/stat_controller.h"
#include "core/wallet.h"
#include "crossword/player_progress.h"
#include "engine/prefs/player_prefs.h"
#include "leagues/league_controller.h"
#include "meta/aquarium_units.h"
#include "tests/app/crossword_run.h"
#include "tests/platform/backend_server.h"

namespace tg {
namespace {

using testing::WordsOf;

// The last save's commit may still be on its way: the run lets it reach the server before it quits.
const std::string kLetTheSaveLand = "wait-cloud-idle\nquit\n";

class CloudSave : public testing::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    db = (dir_ / "server.sqlite3").string();
    server = std::make_unique<platform::testing::BackendServer>(db);
  }
  // Points an installation's data folder at the server.
  void Install(const std::string& name) {
    dataName = name;
    std::filesystem::create_directories(dataDir());
    std::ofstream(dataDir() / "backend.json") << R"({"url":")" << server->url() << R"("})";
  }
  // The server stopped and started again on its port and database.
  void RestartServer() {
    const int port = server->port();
    server.reset();
    server = std::make_unique<platform::testing::BackendServer>(db, port);
  }
  // A fresh install: the privacy answers, then the Play Games sign-in from the developers' panel.
  static std::string SignInScript() {
    return testing::kAnswerPrivacy +
           "wait-scene AquariumScene\ndevelop-mode on\nwait-object GPGSPanelButton\ntap GPGSPanelButton\n"
           "tap ManuallyAuth\nwait-shown playGamesSignInWindow\ntype tessa_k\n"
           "tap playGamesSignInWindow/Card/Password\ntype tidal-pass\n"
           "tap playGamesSignInWindow/Card/SignInButton\nwait-hidden playGamesSignInWindow\n"
           "expect-log manually GPGS auth status: Success\ntap CloseGPGSPanel\nwait 0.5\nquit\n";
  }
  std::string PlayLevels(int count) const {
    std::string s = testing::kIntoLevel;
    for (int n = 1; n <= count; ++n) {
      for (const std::string& word : WordsOf(GetParam(), n).board) s += "swipe-word " + word + "\n";
      s += testing::NextAfterLevel(n) + testing::InterstitialAfter(n, n) +
           "expect-log Сохраняем прогресс в облако.\nwait-object ButtonShuffle\n";
    }
    return s;
  }
  struct State {
    int coins = 0, maxLevel = 0, level = 0;
    std::string league, aquarium, stats;
  };
  State Read() const {
    const auto world = OpenData();
    State s;
    s.coins = Wallet().GetWalletItem(WalletItem::Coins);
    s.maxLevel = Wallet().GetWalletItem(GetParam().game == GameLanguage::Russian ? WalletItem::MaxLevelRus
                                                                                 : WalletItem::MaxLevelEng);
    s.level = PlayerProgress::GetSavedDataByLanguage(GetParam().game).currentLevel;
    s.league = engine::PlayerPrefs::GetString(ILeagueController::kStorageKey);
    s.aquarium = engine::PlayerPrefs::GetString(AquariumUnits::STORAGE);
    s.stats = engine::PlayerPrefs::GetString(StatController::kStorageKey);
    return s;
  }

  std::string db;
  std::unique_ptr<platform::testing::BackendServer> server;
};

TEST_P(CloudSave, ASecondInstallIsOfferedTheRestoreOnceAndTakesEverythingOver) {
  Install("first");
  ASSERT_EQ(Run(SignInScript()), 0) << output_;
  // Its next run reads the empty saved game, which lets its saves through, plays three levels and, back
  // in the main menu, takes the league's daily bonus and buys coins.
  const std::string buyCoins =
      "tap ShopButton\nwait-shown shopWindow\nwait 0.2\ntap shopWindow/Card/coins_mid/Purchase\n"
      "wait-object StorePurchaseScreen\nwait 0.2\ntap StoreComplete\nwait-shown thanksCoinsWindow\n"
      "expect-log Начислено 1490 монет за coins_mid\nwait 0.3\ntap thanksCoinsWindow/Card/CloseButton\n"
      "wait-hidden thanksCoinsWindow\nwait 0.5\ntap shopWindow/Card/ButtonClose\nwait-hidden shopWindow\n";
  ASSERT_EQ(
      Run("wait-scene AquariumScene\nexpect-log No Data saved to the cloud\n" + PlayLevels(3) +
          "wait-cloud-idle\ntap ButtonHome\nwait-scene AquariumScene\n"
          "expect-log Облачное сохранение сделано на этом устройстве, восстанавливать нечего.\n"
          "wait-object leagueDailyBonusWindow\nwait 0.5\ntap leagueDailyBonusWindow/Card/GetButton\n"
          "wait-shown leagueDailyBonusWindow/Card/CloseButton\ntap leagueDailyBonusWindow/Card/CloseButton\n"
          "wait-hidden leagueDailyBonusWindow\nwait 0.5\n" +
          buyCoins + kLetTheSaveLand),
      0)
      << output_;
  EXPECT_EQ(Count("Облачное сохранение отложено"), 0) << output_;
  EXPECT_EQ(Count("cloudLoadWindow"), 0) << "its own save is not offered back to it";
  const State first = Read();
  ASSERT_EQ(first.level, 4);
  ASSERT_GE(first.coins, 1490);

  RestartServer();  // nothing committed is lost
  Install("second");
  ASSERT_EQ(Run(SignInScript()), 0) << output_;
  ASSERT_EQ(Run("wait-scene AquariumScene\nwait-shown cloudLoadWindow\nwait 0.5\n"
                "tap cloudLoadWindow/Card/LoadButton\nwait-hidden cloudLoadWindow\nwait-scene AquariumScene\n"
                "wait 1\nquit\n"),
            0)
      << output_;
  EXPECT_EQ(Count("Восстановление из облака уже было предложено."), 1) << "the reloaded menu asks no more";
  const State second = Read();
  EXPECT_EQ(second.coins, first.coins);
  EXPECT_EQ(second.maxLevel, first.maxLevel);
  EXPECT_EQ(second.level, first.level);
  EXPECT_EQ(second.league, first.league);
  EXPECT_EQ(second.aquarium, first.aquarium);
  EXPECT_NE(second.aquarium.find("\"currentProgress\":3"), std::string::npos) << second.aquarium;
  EXPECT_EQ(second.stats, first.stats);

  ASSERT_EQ(Run("wait-scene AquariumScene\nexpect-log Восстановление из облака уже было предложено.\n"
                "wait 2\nquit\n"),
            0)
      << output_;
  EXPECT_EQ(Count("Loading game progress from the cloud."), 0) << output_;
}

TEST_P(CloudSave, ACancelledOfferIsNotMadeAgain) {
  Install("first");
  ASSERT_EQ(Run(SignInScript()), 0) << output_;
  ASSERT_EQ(Run("wait-scene AquariumScene\nexpect-log No Data saved to the cloud\n" + PlayLevels(1) +
                kLetTheSaveLand),
            0)
      << output_;
  Install("second");
  ASSERT_EQ(Run(SignInScript()), 0) << output_;
  const State before = Read();
  ASSERT_EQ(Run("wait-scene AquariumScene\nwait-shown cloudLoadWindow\nwait 0.5\n"
                "tap cloudLoadWindow/Card/CancelButton\nwait-hidden cloudLoadWindow\nwait 1\nquit\n"),
            0)
      << output_;
  EXPECT_EQ(Read().level, before.level) << "cancelled: nothing restored";
  ASSERT_EQ(Run("wait-scene AquariumScene\nexpect-log Восстановление из облака уже было предложено.\n"
                "wait 2\nquit\n"),
            0)
      << output_;
  EXPECT_EQ(Count("cloudLoadWindow"), 0) << output_;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CloudSave, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
