// The cloud save's record over the game's hub: what it takes of every store, in its key order, and what
// its restore writes back, in order, in one transaction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/drag_word_settings.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_game_objects.h"
#include "core/service_settings.h"
#include "core/stat_controller.h"
#include "core/wallet.h"
#include "crossword/player_progress.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "hub/game_parts.h"
#include "hub/save_load_game.h"
#include "leagues/league_controller.h"
#include "leagues/league_settings.h"
#include "meta/aquarium_units.h"
#include "minigames/pirates_settings.h"
#include "tests/core/hub_objects.h"
#include "tests/core/recording_analytics.h"

namespace tg {
namespace {

// The fixture installs the game parts, builds the hub's objects and runs the world until the hub
// is initialised, so a test can write to the wallet, levels and stats at once. The vector sent
// collects the analytics events that reach the provider added at the end of SetUp.
class CloudSaveRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::InstallParts(std::make_unique<GameParts>());
    hub = testing::BuildHubObjects(world);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return hub->IsInitiliazed(); }, 3000));
    // The provider joins only after initialisation, so events from the start-up are not in sent
    // and the first one there comes from the test itself.
    hub->AnalyticsController()->AddProvider(std::make_unique<testing::RecordingProvider>(&sent));
  }
  IWallet& Wallet() { return *hub->Wallet(); }
  // Reads from the first recorded event. Calling front() on an empty vector is undefined, so a
  // test asserts that sent is not empty before it calls this. A missing key gives a marker text,
  // which cannot be taken for an empty value.
  std::string Param(const char* key) const {
    const AnalyticsValue* v = sent.front().data.Find(key);
    return v ? AnalyticsValueText(*v) : "<none>";
  }

  engine::testing::World world;
  GameManager* hub = nullptr;
  std::vector<testing::RecordingProvider::Sent> sent;
};

// Where each key first appears in the text, for checking their order.
std::vector<size_t> Positions(const std::string& text, const std::vector<std::string>& keys) {
  std::vector<size_t> at;
  // Quotes and colon are part of the search, so a longer key with the same ending does not match.
  // In {"coins":740,"rockets":3 the result is 1 for coins and 13 for rockets; an absent key gives
  // npos.
  for (const std::string& key : keys) at.push_back(text.find("\"" + key + "\":"));
  return at;
}

TEST_F(CloudSaveRecordTest, TheRecordTakesEveryStoreInItsKeyOrder) {
  // The amounts and levels differ from one another, so a value saved under the wrong key or
  // language would show in the text.
  Wallet().SetWalletItem(WalletItem::Coins, 740);
  Wallet().SetWalletItem(WalletItem::Rockets, 3);
  Wallet().SetWalletItem(WalletItem::TournamentCoins, 12);
  Wallet().SetWalletItem(WalletItem::MaxLevelEng, 9);
  Wallet().SetWalletItem(WalletItem::MaxLevelRus, 31);
  PlayerProgress::SetCurrentLevelIdByLanguage(8, GameLanguage::English);
  PlayerProgress::SetCurrentLevelIdByLanguage(30, GameLanguage::Russian);
  DragWordSettings::SetCurrentLevel(4, GameLanguage::Russian);
  PiratesSettings::SetCurrentLevelId(2, GameLanguage::English);
  AquariumUnits::StorePlayerAquariumUnit(StoredAquariumUnit(AquariumUnitType::seaHorse, 0, true));
  engine::PlayerPrefs::SetString(SaveLoadGame::kPlayerProfileKey, R"({"username":"Marina","avatarId":5})");

  const std::string text = engine::ToJson(SaveLoadGame::GetSaveOfCurrentGame());
  const std::vector<size_t> at =
      Positions(text, {"coins", "rockets", "targets", "cannonBombs", "tournamentsCoins", "duelCoins",
                       "savesByLanguage", "aquariumUnits", "leagueId", "playerProfile", "stats", "playerId"});
  for (size_t i = 0; i < at.size(); ++i) {
    // The presence check goes first: npos is the largest size_t, so a missing key would otherwise
    // pass as lying after the one before it.
    ASSERT_NE(at[i], std::string::npos) << i << " in " << text;
    if (i > 0) {
      EXPECT_LT(at[i - 1], at[i]) << i << " in " << text;
    }
  }
  // With position 0, rfind can match only at the start, so this pins the beginning of the record
  // and not just some place in it.
  EXPECT_EQ(text.rfind(R"({"coins":740,"rockets":3,"targets":)", 0), 0u) << text;
  // English first, then Russian; each entry's keys in their order.
  EXPECT_NE(
      text.find(R"("savesByLanguage":[{"language":1,"maxLevel":9,"currentLevel":8,"dragWordLevel":1,)"
                R"("piratesLevel":2},{"language":0,"maxLevel":31,"currentLevel":30,"dragWordLevel":4,)"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find(R"({"unitType":4,"currentProgress":0,"maxProgress":)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("complete":true})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("leagueId":1,"playerProfile":{"username":"Marina","avatarId":5},"stats":[)"),
            std::string::npos)
      << text;
  // The closing brace in the searched text makes playerId the last key of its object.
  EXPECT_NE(text.find("\"playerId\":\"" + ServiceSettings::GetUserGUID() + "\"}"), std::string::npos) << text;
}

TEST_F(CloudSaveRecordTest, ARestoreReportsTheStateBeforeItThenWritesEveryStoreAndReloadsTheProgress) {
  // Coins 15 and level 3 differ from the 900 and 40 of the record, so the event's parameters show
  // that it was filled before the wallet and the progress were overwritten.
  Wallet().SetWalletItem(WalletItem::Coins, 15);
  GetPlayerProgress()->SetCurrentLevelId(3);
  const std::string before = ServiceSettings::GetUserGUID();
  SavedGame saved;
  saved.coins = 900;
  saved.rockets = 4;
  saved.duelCoins = 2;
  saved.leagueId = 2;
  saved.playerProfile = {"Oleg", 7};
  saved.stats = {{StatItemType::OPEN_WORDS, 120}};
  saved.aquariumUnits = {{static_cast<int>(AquariumUnitType::goldFish), 0, 20, true},
                         {static_cast<int>(AquariumUnitType::blueFish), 6, 25, false}};
  const GameLanguage current = hub->GameLanguage();
  // The record will hold one language, whichever the hub runs in; the other is kept for checking
  // that it stays untouched.
  const GameLanguage other = current == GameLanguage::Russian ? GameLanguage::English : GameLanguage::Russian;
  // In the order of the saved keys: language, maximum level 41, current level 40, drag word level
  // 6, pirates level 3.
  saved.savesByLanguage = {{current, 41, 40, 6, 3}};
  saved.playerId = "";
  SaveLoadGame::ApplySavedToCurrentGame(saved);

  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front().name, "restoreFromCloud");
  EXPECT_EQ(Param("coins"), "15");
  EXPECT_EQ(Param("level"), "3");
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 900);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Rockets), 4);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::DuelCoins), 2);
  EXPECT_EQ(hub->GameStateTools()->GetMaxLevel(current), 41);
  EXPECT_EQ(ServiceSettings::GetUserGUID(), before) << "an empty player id keeps the device's";
  EXPECT_EQ(LeagueController::Find()->GetCurrentLeagueSettings().id, 2);
  ASSERT_NE(hub->StatController()->GetStatItem(StatItemType::OPEN_WORDS, false), nullptr);
  EXPECT_EQ(hub->StatController()->GetStatItem(StatItemType::OPEN_WORDS, false)->amount, 120);
  ASSERT_EQ(AquariumUnits::GetStoredUnits().size(), 2u);
  EXPECT_EQ(AquariumUnits::GetStoredUnits()[1].currentProgress, 6);
  EXPECT_EQ(engine::PlayerPrefs::GetString(SaveLoadGame::kPlayerProfileKey),
            R"({"username":"Oleg","avatarId":7})");
  EXPECT_EQ(DragWordSettings::GetCurrentLevel(current), 6);
  EXPECT_EQ(PiratesSettings::GetCurrentLevelId(current), 3);
  // The held progress of the game's language is read again from what was restored.
  EXPECT_EQ(GetPlayerProgress()->GetCurrentLevelId(), 40);
  // Only the language the record holds changes.
  EXPECT_EQ(PlayerProgress::GetSavedDataByLanguage(other).currentLevel, 1);
  EXPECT_EQ(hub->GameStateTools()->GetMaxLevel(other), 0);
}

TEST_F(CloudSaveRecordTest, ARecordWithAPlayerIdTakesItAndOneReadBackRestoresTheSameState) {
  Wallet().SetWalletItem(WalletItem::Coins, 321);
  SavedGame saved;
  // The record goes out as text and comes back into a fresh SavedGame, so writing and reading have
  // to agree on the keys.
  ASSERT_TRUE(engine::FromJsonOverwrite(engine::ToJson(SaveLoadGame::GetSaveOfCurrentGame()), saved));
  saved.playerId = "0a1b2c3d4e5f";
  // Coins drop to 1 in between, so the 321 checked below can come only from the record.
  Wallet().SetWalletItem(WalletItem::Coins, 1);
  SaveLoadGame::ApplySavedToCurrentGame(saved);
  EXPECT_EQ(ServiceSettings::GetUserGUID(), "0a1b2c3d4e5f");
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 321);
}

}  // namespace
}  // namespace tg
