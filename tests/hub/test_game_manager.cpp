/*
 * Runs the hub's start-up frame by frame in a test world and checks the log, the hub's objects and
 * its readiness at chosen moments. Tests of the waiting times first set how long the fake remote
 * configuration takes to answer, then start the build routine, step to the settings update and
 * move the clock to either side of the 3 s limit for settings or the 5 s limit for analytics
 * providers. Others cover pause, the back button, the developer keys and the one hub each world
 * has.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/analytics_controller.h"
#include "core/develop_mode.h"
#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/options.h"
#include "core/service_settings.h"
#include "core/settings_controller.h"
#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"
#include "hub/game_parts.h"
#include "tests/core/fake_remote_config.h"
#include "ui/sound_manager.h"

namespace tg {
namespace {

// Counts log entries, not occurrences: each comparison adds 0 or 1, so an entry that holds the
// fragment twice counts once. Tests use it to prove that a step ran exactly once, which Logged
// cannot tell.
size_t Count(const std::string& fragment) {
  size_t n = 0;
  for (const engine::LogEntry& e : engine::Log::Recent()) n += e.text.find(fragment) != std::string::npos;
  return n;
}

// An analytics provider that answers its initialisation only when told to.
class LateProvider final : public IAnalyticsProvider {
 public:
  explicit LateProvider(std::function<void()>* answer) : answer_(answer) {}
  // The completion callback goes into the test's variable and is not called, so the controller
  // keeps waiting until the test calls it or the time runs out. That variable has to be alive when
  // Init runs.
  void Init(bool, std::function<void()> onComplete) override { *answer_ = std::move(onComplete); }
  void UpdatePrivacy() override {}
  void SendCustomEvent(const std::string&, const AnalyticsData*) override {}
  void SendProgressEvent(AnalyticsProgressionStatus, int) override {}
  ProviderName GetProviderName() const override { return ProviderName::amplitude; }
  void Flush() override {}

 private:
  std::function<void()>* answer_;
};

// Create is left to the tests, because the fetch delay, the remote document and the subscriptions
// have to be in place before the routine starts.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::InstallParts(std::make_unique<GameParts>());
    hub = static_cast<GameManager*>(&GameManager::Instance());
    hub->CreateAdController();
    // The connectivity probe of the purchases must not leave the machine.
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"checkInternetUrl":"http://127.0.0.1:9/"})";
  }
  void Create() {
    // Only starts the routine; the later steps run as the world is stepped, and createDone turns
    // true when the hub calls back.
    hub->Create([this] { createDone = true; });
  }
  // The frame in which the settings update starts: steps 0-9 and the 1 s wait of step 9.
  void StepToSettingsUpdate() {
    ASSERT_TRUE(world.StepUntil([&] { return createDone; }, 200));
  }

  engine::testing::World world;
  testing::FakeRemoteConfig& remote = testing::InstallFakeRemoteConfig();
  GameManager* hub = nullptr;
  bool createDone = false;
};

TEST_F(StartupTest, TheBuildRoutineRunsOneStepPerFrame) {
  int objectsReady = 0;
  auto sub = hub->OnGameObjectsSetupCompleted().Subscribe([&] { ++objectsReady; });
  Create();
  EXPECT_TRUE(world.Logged("Создаём базовые объекты игры..."));
  EXPECT_TRUE(world.Logged("Develop mode:False"));
  EXPECT_TRUE(world.Logged(ServiceSettings::GetUserGUID()));
  EXPECT_EQ(hub->StatController(), nullptr);
  world.Step();
  EXPECT_NE(hub->StatController(), nullptr);
  EXPECT_NE(hub->Loader(), nullptr);
  EXPECT_EQ(hub->Wallet(), nullptr);
  world.Step();
  EXPECT_NE(hub->Wallet(), nullptr);
  EXPECT_NE(hub->TimerManager(), nullptr);
  EXPECT_EQ(hub->SmartNotificationController(), nullptr);
  // Frames 3 to 6 bring the game objects; three more, up to frame 9, finish their set-up and raise
  // the event once.
  world.Step(4);
  EXPECT_NE(hub->GameObjects(), nullptr);
  EXPECT_EQ(objectsReady, 0);
  world.Step(3);
  EXPECT_EQ(objectsReady, 1);
  EXPECT_NE(hub->GameObjects()->AchievementsController(), nullptr);
  EXPECT_NE(hub->GameObjects()->GameTasksController(), nullptr);
  EXPECT_TRUE(world.Logged("Объекты игры созданы и готовы к инициализации"));
  EXPECT_FALSE(world.Logged("Запускаем обновление настроек..."));
  StepToSettingsUpdate();
  EXPECT_TRUE(world.Logged("Запускаем обновление настроек..."));
}

TEST_F(StartupTest, SettingsAnsweringWithinThreeSecondsStartTheServicesOnce) {
  remote.fetchDelay = 0.5;
  Create();
  StepToSettingsUpdate();
  world.StepFor(1);
  EXPECT_TRUE(world.Logged("Настройки игры обновлены:True"));
  EXPECT_EQ(Count("Запускаем установку сервисов игры..."), 1u);
  // The clock now passes the 3 s limit, which must have no effect once the settings have answered:
  // no message about the wait and no second start of the services.
  world.StepFor(3);
  EXPECT_FALSE(world.Logged("Слишком долгое ожидаение"));
  EXPECT_EQ(Count("Запускаем установку сервисов игры..."), 1u);
  EXPECT_TRUE(hub->IsInitiliazed());
}

TEST_F(StartupTest, LateSettingsAreStillAppliedAndTheirCommandsRun) {
  // Counted from the start of the update, the test looks at 3.05 s, just past the limit, at 3.55
  // s, with the services set up and the settings still due, and at 4.55 s, after the answer at 4
  // s.
  remote.fetchDelay = 4.0;
  const std::string installId = ServiceSettings::GetUserGUID();
  // The pack carries this installation's own id, so its command is addressed to the hub under
  // test.
  remote.remote = nlohmann::ordered_json::parse(
      R"({"settingsType":"late","remoteCommandSettings":{"remoteCommandPacks":[{"playerId":")" + installId +
      R"(","packId":"late1","commands":[{"commandType":3,"valueType":3,"value":"true"}]}]}})");
  int setups = 0;
  auto sub = hub->OnSetupCompleted().Subscribe([&] { ++setups; });
  Create();
  StepToSettingsUpdate();
  world.StepFor(3.05);
  EXPECT_TRUE(world.Logged("Слишком долгое ожидаение обновления RеmoteConfig, начинаем без него..."));
  EXPECT_TRUE(hub->remoteServiceInited());
  world.StepFor(0.5);
  EXPECT_EQ(setups, 1);  // the services did not wait for the settings
  EXPECT_EQ(SettingsController::Current().GetByName(SettName::settingsType), "");

  world.StepFor(1);
  EXPECT_EQ(SettingsController::Current().GetByName(SettName::settingsType), "late");
  EXPECT_TRUE(world.Logged("Environment:late"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RemoteCommand_late1"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DevelopMode"), 1);
  // The late answer applies the documents and runs the commands but does not start the services a
  // second time.
  EXPECT_EQ(Count("Запускаем установку сервисов игры..."), 1u);
  EXPECT_EQ(setups, 1);
}

TEST_F(StartupTest, SettingsThatNeverAnswerLeaveTheBuiltInDocuments) {
  remote.fetchDelay.reset();
  Create();
  StepToSettingsUpdate();
  world.StepFor(3.05);
  EXPECT_TRUE(hub->remoteServiceInited());
  world.StepFor(1);
  EXPECT_TRUE(hub->IsInitiliazed());
  // The fragment leaves out the result after the colon, so it would catch an update reported as
  // failed as well.
  EXPECT_FALSE(world.Logged("Настройки игры обновлены"));
}

TEST_F(StartupTest, ProvidersThatAnswerAtOnceLetThePurchasesStartOnTheNextFrame) {
  remote.fetchDelay = 0.0;
  Create();
  StepToSettingsUpdate();
  ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Ожидаем завершения инициализации"); }, 30));
  // The six providers start 0.01 s apart and answer as soon as they start.
  ASSERT_TRUE(world.StepUntil([&] { return !hub->waitForAnalytics(); }, 30));
  // In the frame that ends the wait the purchases have not begun; they follow in a later step,
  // which is why the next check steps on.
  EXPECT_FALSE(world.Logged("Инициализируем сервис покупок..."));
  EXPECT_TRUE(world.StepUntil([&] { return world.Logged("Инициализируем сервис покупок..."); }, 2));
  EXPECT_TRUE(hub->IsInitiliazed());
  EXPECT_TRUE(world.Logged("Завершаем настройку, инициализируем нотификации..."));
}

TEST_F(StartupTest, ProvidersThatNeverAnswerAreWaitedForFiveSecondsOfGameTime) {
  remote.fetchDelay = 0.0;
  std::function<void()> answer;
  Create();
  world.Step(6);  // the analytics controller exists from step 5
  hub->AnalyticsController()->AddProvider(std::make_unique<LateProvider>(&answer));
  StepToSettingsUpdate();
  ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Ожидаем завершения инициализации"); }, 30));
  world.SetTimeScale(0.5);
  world.StepFor(9.8);  // 4.9 s of game time
  EXPECT_FALSE(hub->IsInitiliazed());
  // In all, 10.2 s at half speed is 5.1 s of game time, just over the limit, while 9.8 s gave 4.9
  // s. A limit measured in real time would have ended within the first stretch.
  world.StepFor(0.4);
  EXPECT_TRUE(hub->IsInitiliazed());
  // A late answer changes nothing any more.
  ASSERT_TRUE(answer);
  answer();
  EXPECT_EQ(Count("Инициализируем сервис покупок..."), 1u);
}

TEST_F(StartupTest, TheHubKeepsTheEffectsPlayerAndReadsTheSoundOption) {
  Create();
  StepToSettingsUpdate();
  SoundManager* sounds = SoundManager::instance();
  ASSERT_NE(sounds, nullptr);
  EXPECT_EQ(sounds->gameObject(), hub->gameObject());
  EXPECT_TRUE(sounds->soundOn);  // "Sound" defaults to on
  EXPECT_FALSE(sounds->soundList.empty());
}

TEST_F(StartupTest, InitiliazeLogsInsteadOfThrowing) {
  // Create has not run, so objects such as the stat controller are not built yet; the failure has
  // to end in the error log and not in an exception.
  EXPECT_NO_THROW(hub->Initiliaze());
  EXPECT_GE(world.LogCount(engine::LogLevel::Error), 1u);
}

TEST_F(StartupTest, ApplicationEventsReachTheHubsSubscribers) {
  std::vector<bool> paused;
  int back = 0;
  auto a = hub->OnApplicationPaused().Subscribe([&](bool p) { paused.push_back(p); });
  auto b = hub->OnBackButton().Subscribe([&] { ++back; });
  world.Pause(true);
  world.Step();
  world.Pause(false);
  world.TapKey(engine::KeyCode::Escape);
  world.Step();
  EXPECT_EQ(paused, (std::vector<bool>{true, false}));
  EXPECT_EQ(back, 1);
}

TEST_F(StartupTest, DeveloperKeysActOnlyInDeveloperMode) {
  Create();
  world.Step(3);  // the wallet exists from step 2
  hub->Wallet()->SetWalletItem(WalletItem::Coins, 40);
  world.TapKey(engine::KeyCode::S);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SavedGame"));

  DevelopMode::TurnDevelopMode(true);
  world.TapKey(engine::KeyCode::S);
  const std::string saved = engine::PlayerPrefs::GetString("SavedGame");
  EXPECT_NE(saved.find(R"("coins":40)"), std::string::npos) << saved;

  // Coins go to 1 so that a load is visible, and the scene registered below sets a flag if the
  // load goes on to open it.
  hub->Wallet()->SetWalletItem(WalletItem::Coins, 1);
  bool menuLoaded = false;
  engine::Scenes().Register("AquariumScene", [&](engine::Scene&) { menuLoaded = true; });
  // An empty text, broken JSON and valid JSON that is not an object must all leave the wallet
  // alone and the scene unopened.
  for (const char* bad : {"", "{not json", "[1,2]"}) {
    engine::PlayerPrefs::SetString("SavedGame", bad);
    world.TapKey(engine::KeyCode::L);
    world.Step(2);
    EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Coins), 1) << bad;
    EXPECT_FALSE(menuLoaded) << bad;
  }
  engine::PlayerPrefs::SetString("SavedGame", saved);
  world.TapKey(engine::KeyCode::L);
  world.Step(3);
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Coins), 40);
  EXPECT_TRUE(menuLoaded);

  // A stored text overlays the current game: what it lacks stays, and an amount below zero is refused.
  hub->Wallet()->SetWalletItem(WalletItem::Rockets, 3);
  engine::PlayerPrefs::SetString("SavedGame", R"({"coins":-5,"targets":2})");
  world.TapKey(engine::KeyCode::L);
  world.Step(3);
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Coins), 40);
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Rockets), 3);
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Targets), 2);
  EXPECT_TRUE(world.Logged("Saved game: Coins -5 refused"));
  engine::PlayerPrefs::SetString("SavedGame", "{}");
  world.TapKey(engine::KeyCode::L);
  world.Step(3);
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::Coins), 40) << "{} changes nothing";
}

TEST(HubInstance, OneHubPerContextKeptAcrossScenes) {
  engine::testing::World world;
  IGameManager& a = GameManager::Instance();
  IGameManager& b = GameManager::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.GetTransform()->name(), "GameManager");
  EXPECT_EQ(a.GameLanguage(), GameLanguage::Russian);
  {
    // A second world has its own context, in which no hub exists yet. Find only looks for one,
    // where Instance would create it.
    engine::testing::World other;
    EXPECT_EQ(GameManager::Find(), nullptr);
  }
}

}  // namespace
}  // namespace tg
