/*
 * Checks reward packs delivered in the settings document. The letter object shows itself while a
 * pack is pending; OpenLetter credits one pack whole, records it under its id and opens the reward
 * window, and a fish is announced only after that window closes. The record is what keeps a pack
 * from being paid twice, so several tests restart the game on the same data folder or serve the
 * pack again. The fixture puts the document straight into the settings, while the last test
 * fetches it over HTTP.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "meta/aquarium_units.h"
#include "core/game_manager.h"
#include "core/remote_reward_settings.h"
#include "core/settings_controller.h"
#include "core/stat_controller.h"
#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "meta/letter_gift_pack.h"
#include "tests/core/hub_objects.h"
#include "tests/platform/config_server.h"
#include "ui/reward_items_window.h"
#include "ui/ui_parts.h"
#include "ui/windows_manager.h"

using engine::GameObject;
using namespace tg;

namespace {

// Its last group is kInstall, so the two have to be changed together.
constexpr const char* kGuid = "6f1c2a9e-3b4d-4e5f-8a7b-c0d1e2f3a4b5";
constexpr const char* kInstall = "c0d1e2f3a4b5";  // the id packs are addressed to
// Compared with the stored text as a whole, so the order of the fields counts too. Unit type 8 is
// the v of the fish gift in the first test.
constexpr const char* kTurtle =
    R"({"storedAquariumUnits":[{"unitType":8,"currentProgress":0,"maxProgress":0,"complete":true}]})";

// gifts is a comma-separated list of objects. In them t is the kind: 1 coins, 3 cannon bombs, 4
// rockets, 5 targets, 6 duel coins, 7 a fish. v is the amount, or for a fish its unit type. The
// texts are pasted in without escaping, so an id must not contain quotes.
std::string Pack(const std::string& id, const std::string& gifts) {
  return std::string(R"({"playerId":")") + kInstall + R"(","packId":")" + id + R"(","gifts":[)" + gifts +
         "]}";
}
std::string Document(const std::string& packs) {
  return R"({"rewardPacks":[)" + packs + "]}";
}

// The game's window layer, with the aquarium's announcement of a new fish recorded.
class FishParts final : public UiParts {
 public:
  explicit FishParts(std::vector<int>* announced) : announced_(announced) {}
  bool AnnounceNewFish(int unitType) override {
    announced_->push_back(unitType);
    return true;
  }

 private:
  // Not owned: the vector has to outlive the installed parts, and it keeps its entries across a
  // Boot.
  std::vector<int>* announced_;
};

// A data folder of its own, removed at the end, whose store is the file a new run reads.
struct DataDir {
  DataDir() {
    path = (std::filesystem::temp_directory_path() / "tg-letter-XXXXXX").string();
    // An empty path leaves the destructor with nothing to delete if the folder could not be
    // created.
    if (!mkdtemp(path.data())) path.clear();
  }
  // Owns the folder, so there should be one DataDir for each path: a copy would delete the folder
  // under the other.
  ~DataDir() { std::filesystem::remove_all(path); }
  engine::testing::World::Options Options() const {
    engine::testing::World::Options options;
    options.inMemoryPrefs = false;
    options.dataDir = path;
    return options;
  }
  // What the file holds now: what a run stopped at this moment would find.
  std::string OnDisk(const std::string& key) const {
    // Opens the file itself instead of asking PlayerPrefs, so a value that is only held in memory
    // does not count. A missing key and a value that is no string both give an empty text.
    auto store = engine::SqlitePrefsStore::Open(path + "/prefs.sqlite3");
    const engine::PrefValue* value = store->Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "";
  }
  std::string path;
};

int Stat(StatItemType type) {
  StatItem* item = StatController::Get()->GetStatItem(type, false);
  // No entry for the counter counts as 0.
  return item ? item->amount : 0;
}

// The order of the members is also the order of their end in reverse: the World goes first, then
// the folder its store lies in, and the vector the parts write to goes last.
struct LetterTest : ::testing::Test {
  std::vector<int> announced;
  DataDir dir;
  std::unique_ptr<engine::testing::World> world;
  GameManager* hub = nullptr;

  void SetUp() override { Boot(); }
  // A run of the game on the data folder, built as far as its game objects.
  void Boot() {
    hub = nullptr;
    // The old World must be gone before the new one is made. The assignment below would build the
    // new one first, and two Worlds would share one store.
    world.reset();
    world = std::make_unique<engine::testing::World>(dir.Options());
    // Written in each run before the hub is built, so that packs addressed to kInstall match this
    // player.
    engine::PlayerPrefs::SetString("UserGUID", kGuid);
    GameManager::InstallParts(std::make_unique<FishParts>(&announced));
    RegisterRewardItemsWindow();
    hub = tg::testing::BuildHubObjects(*world);
    // A fatal assertion leaves only this function: gtest skips the test body when it fails in
    // SetUp, but a test that calls Boot itself goes on.
    ASSERT_NE(hub, nullptr);
  }
  // Only changes the document. A letter created later reads it by itself; one that already exists
  // looks again when onUpdateCompleted is raised.
  void Serve(const std::string& packs) {
    *SettingsController::Current().settings.Field(SettName::remoteRewardSettings) = Document(packs);
  }
  LetterGiftPack* Letter() { return GameObject::Create("OpenLetter")->AddComponent<LetterGiftPack>(); }
  int Coins() { return hub->Wallet()->GetWalletItem(WalletItem::Coins); }
  void CloseRewardWindow() {
    WindowContainer* win = WindowsManager::instance().FindWindowContainerByWinName("rewardItemsWindow");
    ASSERT_NE(win, nullptr);
    win->GetContent()->GetComponent<RewardItemsWindow>()->CloseButton();
  }
};

TEST_F(LetterTest, APackIsCreditedWholeWhenOpenedAndItsFishAnnouncedAfterTheWindow) {
  Serve(Pack("support-1", R"({"t":1,"v":50},{"t":7,"v":8})"));
  LetterGiftPack* letter = Letter();
  ASSERT_TRUE(letter->gameObject()->activeSelf());
  letter->OpenLetter();
  // One write before any frame: the coins, the turtle, its count and the record.
  EXPECT_EQ(Coins(), 50);
  // The wallet keeps its amounts as text, hence the quotes around 50.
  EXPECT_NE(dir.OnDisk("Wallet").find(R"({"key":"Coins","value":"50"})"), std::string::npos);
  EXPECT_EQ(dir.OnDisk(AquariumUnits::STORAGE), kTurtle);
  EXPECT_NE(dir.OnDisk("statStorage").find(R"("amount":1)"), std::string::npos);
  EXPECT_EQ(Stat(StatItemType::GOT_FISH), 1);
  EXPECT_FALSE(dir.OnDisk("RemotePack_support-1").empty());
  EXPECT_FALSE(letter->gameObject()->activeSelf()) << "no further pack";

  // Gives the window time to open; the credit above was already complete without a single frame.
  world->StepFor(2);
  WindowContainer* win = WindowsManager::instance().FindWindowContainerByWinName("rewardItemsWindow");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->GetContent()->GetComponent<RewardItemsWindow>()->gameEntityCards.size(), 1u)
      << "the fish is no card";
  // The window only shows the coins: had it credited them as well, there would be 100.
  EXPECT_EQ(Coins(), 50) << "credited once";
  CloseRewardWindow();
  // After closing, nothing may be announced for 0.8 s; the next 0.1 s has to bring the fish.
  world->StepFor(0.35 + 0.45);
  EXPECT_TRUE(announced.empty());
  world->StepFor(0.1);
  EXPECT_EQ(announced, std::vector<int>{8});
}

TEST_F(LetterTest, AStopRightAfterOpeningKeepsTheWholePackAndItIsNotOfferedAgain) {
  Serve(Pack("stop", R"({"t":4,"v":3},{"t":7,"v":2})"));
  Letter()->OpenLetter();
  Boot();  // stopped before the window showed a card or the fish was announced
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Rockets), 3);
  EXPECT_NE(engine::PlayerPrefs::GetString(AquariumUnits::STORAGE).find(R"("unitType":2)"), std::string::npos);
  // The same pack is served to the new run, so only the record in the data folder can keep the
  // letter hidden.
  Serve(Pack("stop", R"({"t":4,"v":3},{"t":7,"v":2})"));
  EXPECT_FALSE(Letter()->gameObject()->activeSelf());
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Rockets), 3);
}

TEST_F(LetterTest, TwoPacksNeedTwoPressesAndAPackSentAgainChangesNothing) {
  Serve(Pack("a", R"({"t":1,"v":10})") + "," + Pack("b", R"({"t":6,"v":2})"));
  LetterGiftPack* letter = Letter();
  letter->OpenLetter();
  // One press opens one pack, in the order of the document, and the letter stays while another is
  // pending.
  EXPECT_TRUE(letter->gameObject()->activeSelf());
  EXPECT_EQ(Coins(), 10);
  letter->OpenLetter();
  EXPECT_FALSE(letter->gameObject()->activeSelf());
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::DuelCoins), 2);

  // Same id with other contents: the record goes by the id, so the 999 coins are not paid.
  Serve(Pack("a", R"({"t":1,"v":999})"));
  // Raised by hand in place of a finished settings download.
  SettingsController::Current().onUpdateCompleted(true);
  EXPECT_FALSE(letter->gameObject()->activeSelf());
  letter->OpenLetter();  // a press with nothing pending applies nothing
  EXPECT_EQ(Coins(), 10);
  EXPECT_FALSE(Letter()->gameObject()->activeSelf());
  world->StepFor(3);
  EXPECT_TRUE(announced.empty());
}

TEST_F(LetterTest, APackWithoutGiftsOpensAnEmptyWindowAndIsRecorded) {
  Serve(Pack("empty", ""));
  Letter()->OpenLetter();
  // Recorded although it credited nothing; otherwise the letter would come back at each start.
  EXPECT_FALSE(engine::PlayerPrefs::GetString("RemotePack_empty").empty());
  world->StepFor(1);
  WindowContainer* win = WindowsManager::instance().FindWindowContainerByWinName("rewardItemsWindow");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->GetContent()->GetComponent<RewardItemsWindow>()->gameEntityCards.empty());
}

TEST_F(LetterTest, APackThatArrivesAfterTheMenuShowsTheLetter) {
  LetterGiftPack* letter = Letter();
  EXPECT_FALSE(letter->gameObject()->activeSelf());
  Serve(Pack("late", R"({"t":1,"v":5})"));
  // The letter has hidden itself by now, yet it must still hear this event, so its subscription
  // cannot depend on being active.
  SettingsController::Current().onUpdateCompleted(true);
  EXPECT_TRUE(letter->gameObject()->activeSelf());
}

TEST_F(LetterTest, ACorrectionTakesCoinsDownToZeroAndBadEntriesAreSkipped) {
  hub->Wallet()->SetWalletItem(WalletItem::Coins, 30);
  // Two of the four entries are bad: there is no kind 12, and 11 is no fish. They stand between
  // good ones, so the target after them shows that a bad entry does not stop the rest.
  Serve(Pack("fix", R"({"t":1,"v":-50},{"t":12,"v":5},{"t":7,"v":11},{"t":5,"v":1})"));
  Letter()->OpenLetter();
  // 30 - 50 would be -20; the balance stops at zero.
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Targets), 1);
  EXPECT_TRUE(world->Logged("неизвестный тип подарка 12"));
  EXPECT_TRUE(world->Logged("11 - не вид рыбы"));
  EXPECT_EQ(engine::PlayerPrefs::GetString(AquariumUnits::STORAGE), "");
  // Skipped entries do not keep the pack pending, so it is not applied a second time.
  EXPECT_FALSE(engine::PlayerPrefs::GetString("RemotePack_fix").empty());
}

TEST(LetterWithoutHub, APackIsNotRecordedWhileThereIsNoWalletToCreditIt) {
  engine::testing::World world;
  engine::PlayerPrefs::SetString("UserGUID", kGuid);
  *SettingsController::Current().settings.Field(SettName::remoteRewardSettings) =
      Document(Pack("early", R"({"t":1,"v":5})"));
  LetterGiftPack* letter = GameObject::Create("OpenLetter")->AddComponent<LetterGiftPack>();
  // No hub was built, so there is no wallet. Recording the pack now would lose its gifts for good,
  // so it has to stay pending.
  letter->OpenLetter();
  EXPECT_TRUE(world.Logged("кошелька ещё нет"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("RemotePack_early"), "");
  EXPECT_TRUE(letter->gameObject()->activeSelf()) << "still pending";
}

// The whole road: the pack comes from a remote-settings server on this machine, is opened once,
// and a restart that is served the same document offers it no more.
TEST(RemotePackOverHttp, ServedPackIsCreditedOnceRecordedAndNotOfferedAfterARestart) {
  platform::testing::ConfigServer server;
  // The settings file below names this environment for both languages, so the language of the
  // machine does not matter.
  server.environment = "env-ru";
  server.body = std::string(R"({"remoteRewardSettings":)") +
                Document(Pack("served-1", R"({"t":1,"v":25},{"t":3,"v":4})")) + "}";
  DataDir dir;
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the first run reads it.
  std::ofstream(dir.path + "/remote_config.json")
      << R"({"baseUrl":")" << server.baseUrl()
      << R"(","environments":{"Russian":"env-ru","English":"env-ru"},"timeoutSeconds":5})";

  // Plays one run of the game from start to end on the shared folder. expectedOffers is used as
  // yes or no: whether the letter shows itself.
  auto run = [&](int expectedOffers) {
    engine::testing::World world(dir.Options());
    engine::PlayerPrefs::SetString("UserGUID", kGuid);
    RegisterRewardItemsWindow();
    auto* hub = static_cast<GameManager*>(&GameManager::Instance());
    hub->CreateAdController();
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"checkInternetUrl":"http://127.0.0.1:9/"})";
    bool updated = false;
    // Subscribed before Create, so that the result of the download cannot be missed.
    engine::Subscription sub = SettingsController::Current().onUpdateCompleted.Subscribe([&](bool ok) {
      EXPECT_TRUE(ok);
      updated = true;
    });
    hub->Create({});
    // The fetch is answered in real time: let it arrive between frames.
    for (int i = 0; i < 5000 && !updated; ++i) {
      world.Step();
      // 5000 rounds of at least 1 ms each wait no less than the 5 s timeout in the settings file
      // before giving up.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(updated);
    // The pack is in the document in both runs; only the record decides whether it is offered.
    EXPECT_EQ(RemoteRewardSettings::GetSettings().rewardPacks.size(), 1u);
    LetterGiftPack* letter = GameObject::Create("OpenLetter")->AddComponent<LetterGiftPack>();
    EXPECT_EQ(letter->gameObject()->activeSelf(), expectedOffers > 0);
    for (int i = 0; i < 2; ++i) {  // a second press finds nothing
      // The letter is switched on by force, so it is OpenLetter itself that must refuse a press
      // with nothing pending, not the hidden object.
      letter->gameObject()->SetActive(true);
      letter->OpenLetter();
    }
    // The same amounts hold in both runs: the second finds 25 and 4 in the folder and adds
    // nothing.
    EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Coins), 25);
    EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::CannonBombs), 4);
    EXPECT_NE(engine::PlayerPrefs::GetString("RemotePack_served-1").find(R"("packId":"served-1")"),
              std::string::npos);
  };
  run(1);
  const int fetched = server.requests;
  EXPECT_GE(fetched, 1);
  // The first World ended with its call, so this run knows only what the folder holds and what the
  // server sends.
  run(0);
  EXPECT_GT(server.requests, fetched) << "the restart was served the pack again";
}

}  // namespace
