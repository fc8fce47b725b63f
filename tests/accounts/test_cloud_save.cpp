// The Play Games side of the cloud save and the Play Games sign-in, against the real server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "accounts/game_service_controller.h"
#include "accounts/google_play_games_controller.h"
#include "accounts/login_controller.h"
#include "core/firebase_controller.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/multiplayer_settings.h"
#include "core/settings_controller.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "platform/backend_sdk.h"
#include "platform/play_games.h"
#include "tests/platform/backend_server.h"

namespace tg {
namespace {

using Controller = GooglePlayGamesController;

// Gives the hub the four controllers that the start-up sign-in runs through. Only StartHub
// installs it; tests that use Install work on a lone controller without a hub.
class BackendParts final : public IHubParts {
 public:
  void AddBackend(engine::GameObject& hub) override {
    hub.AddComponent<FirebaseController>();
    hub.AddComponent<GooglePlayGamesController>();
    hub.AddComponent<GameServiceController>();
    hub.AddComponent<LoginController>();
  }
};

class PlayGamesTest : public ::testing::Test {
 protected:
  void SetUp() override { Connect(server.url()); }
  // Configures the one shared SDK instance, so a test can call it again after signing in to point
  // the SDK at an address where opening a saved game fails.
  void Connect(const std::string& url) {
    platform::BackendSettings sdk;
    sdk.url = url;
    platform::BackendSdk::Current().Configure(sdk);
  }
  // Steps the world until done() holds, at most 8000 times with a sleep of half a millisecond
  // each, so it gives up after about four seconds or more. The sleep leaves the real server time
  // to answer. Running out is not reported here, so callers check the state they waited for.
  // done() is asked before the first step, so a condition that already holds costs none.
  void RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 8000 && !done(); ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  // Signs in at the platform layer, past the controllers. The ASSERT leaves only this helper:
  // after a failure the calling test still goes on.
  void SignIn(const std::string& account) {
    std::string status;
    platform::PlayGames::Current().SignIn(account, "secret1", [&](const std::string& s) { status = s; });
    RunUntil([&] { return !status.empty(); });
    ASSERT_EQ(status, "Success");
  }
  // The hub with the backend connection, the Play Games controllers and the sign-in.
  void StartHub() {
    GameManager::InstallParts(std::make_unique<BackendParts>());
    auto& hub = static_cast<GameManager&>(GameManager::Instance());
    hub.CreateAdController();
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"checkInternetUrl":"http://127.0.0.1:9/","firebaseCheckUrl":")" + server.httpBase() +
        R"(/getStatus"})";
    hub.Create({});
  }
  // A new install's controller: nothing read yet in this run.
  Controller* Install() { return engine::GameObject::Create("PlayGames")->AddComponent<Controller>(); }
  // The result tells two outcomes apart: nullopt means the callback never ran, an empty string
  // means it ran and handed over nothing. Waiting for the loading flag as well ends the wait early
  // when a load stops without answering.
  std::optional<std::string> Load(Controller& games) {
    std::optional<std::string> handed;
    games.LoadFromCloud([&](const std::string& text) { handed = text; });
    RunUntil([&] { return handed.has_value() || !games.isLoadingCloudDataProcess; });
    world.Step();
    return handed;
  }
  // A save that is held or refused leaves the loading flag down, so the wait ends at once, without
  // a step.
  void Save(Controller& games, const std::string& text) {
    games.SaveToCloud(text);
    RunUntil([&] { return !games.isLoadingCloudDataProcess; });
  }
  // What the cloud holds, read past the controller.
  platform::SavedGameAnswer Cloud() {
    std::optional<platform::SavedGameAnswer> answer;
    platform::PlayGames::Current().ReadSavedGame(Controller::kSaveName,
                                                 [&](const platform::SavedGameAnswer& a) { answer = a; });
    RunUntil([&] { return answer.has_value(); });
    return answer.value_or(platform::SavedGameAnswer{"none"});
  }

  // Members are destroyed in reverse order, so the world goes down while the server is still
  // running. Keep the server declared first.
  platform::testing::BackendServer server;
  engine::testing::World world;
};

TEST_F(PlayGamesTest, SavesWaitForAReadAndEachLoadHandsOverOnlyWhatItRead) {
  SignIn("ada");
  Controller* games = Install();
  Save(*games, R"({"coins":1})");
  EXPECT_TRUE(world.Logged("Облачное сохранение отложено: облако ещё не прочитано."));
  EXPECT_TRUE(Cloud().data.empty()) << "a new install's save waits for the offer";

  // This read finds nothing, yet it is what lifts the hold: the next save reaches the cloud.
  EXPECT_EQ(Load(*games), "") << "an empty saved game hands over nothing, not the held save";
  EXPECT_TRUE(world.Logged("No Data saved to the cloud"));
  Save(*games, R"({"coins":2})");
  EXPECT_EQ(Cloud().data, R"({"coins":2})");

  // A save while a load runs does not change what that load hands over.
  std::optional<std::string> handed;
  // No step runs between the load and the save, so the save is asked for while the read is still
  // under way. The load hands over the 2 it read, and the cloud ends with 3. The wait needs both
  // conditions, because the answer can come before the save is finished.
  games->LoadFromCloud([&](const std::string& text) { handed = text; });
  games->SaveToCloud(R"({"coins":3})");
  RunUntil([&] { return handed.has_value() && !games->isLoadingCloudDataProcess; });
  EXPECT_EQ(handed, R"({"coins":2})");
  EXPECT_EQ(games->loadedData, R"({"coins":2})");
  EXPECT_EQ(Cloud().data, R"({"coins":3})");
}

TEST_F(PlayGamesTest, AFailedOpenHandsOverNothingAndKeepsTheSavesHeld) {
  SignIn("bea");
  Controller* games = Install();
  // The sign-in has to come before this, while the server can still answer; only the opening of
  // the saved game is meant to fail.
  Connect("ws://127.0.0.1:9/ws");
  EXPECT_EQ(Load(*games), std::nullopt);
  EXPECT_TRUE(world.Logged("Error opening Saved Game TimeoutError"));
  EXPECT_TRUE(games->SavesHeld());
  // Once the restore has been offered on this install, saves go at once.
  engine::PlayerPrefs::SetInt(GameStateTools::kLoadFromCloudKey, 1);
  // The preference alone lifts the hold here, as the cloud has still not been read.
  EXPECT_FALSE(games->SavesHeld());
}

// The preference counts seconds and the cloud milliseconds: 3600 becomes at least 3600000. Each
// controller loads before it saves, since an unread cloud would hold the save back.
TEST_F(PlayGamesTest, TheLongerPlayedTimeIsKeptAndARestoreTakesIt) {
  SignIn("cai");
  Controller* first = Install();
  engine::PlayerPrefs::SetInt(Controller::kPlayedTimeKey, 3600);
  Load(*first);
  Save(*first, "long game");
  EXPECT_GE(Cloud().playedTimeMs, 3600000);

  engine::PlayerPrefs::SetInt(Controller::kPlayedTimeKey, 20);  // another install, played briefly
  Controller* second = Install();
  EXPECT_EQ(Load(*second), "long game");
  Save(*second, "short game");
  // About 20 seconds played stands against the cloud's 3600, so the shorter game does not replace
  // the longer one.
  EXPECT_EQ(Cloud().data, "long game");
  second->TakeLoadedPlayedTime();  // the player restored it
  EXPECT_GE(engine::PlayerPrefs::GetInt(Controller::kPlayedTimeKey), 3600);
  // The preference now holds at least the cloud's time, so this save is no longer the shorter one
  // and goes through.
  Save(*second, "restored and played on");
  EXPECT_EQ(Cloud().data, "restored and played on");
}

TEST_F(PlayGamesTest, NotSignedInASaveStopsAndALoadNeverAnswers) {
  Controller* games = Install();
  games->SaveToCloud("x");
  EXPECT_TRUE(world.Logged("GPGS не активен."));
  // An empty saved game would have answered with an empty string; nullopt shows that the callback
  // did not run at all.
  EXPECT_EQ(Load(*games), std::nullopt);
  EXPECT_FALSE(games->isLoadingCloudDataProcess);
}

TEST_F(PlayGamesTest, AKeptPlayGamesSessionSignsTheStartUpInWithItsCredential) {
  SignIn("dan");
  MultiplayerSettings::TurnDevBackend(true);
  int successes = 0;
  StartHub();
  // The login controller appears only once the hub has run some steps, so the test waits for it
  // before subscribing.
  RunUntil([&] { return LoginController::Instance() != nullptr; });
  ASSERT_NE(LoginController::Instance(), nullptr);
  auto sub = LoginController::Instance()->OnLoginSuccess.Subscribe([&] { ++successes; });
  RunUntil([&] { return successes > 0; });
  EXPECT_TRUE(world.Logged("Play Games auth success:True"));
  EXPECT_TRUE(world.Logged("Логинимся в firebase через GPGS"));
  EXPECT_EQ(successes, 1);
  const auto& user = FirebaseController::Instance()->Auth->currentUser();
  ASSERT_TRUE(user.has_value());
  EXPECT_FALSE(user->isAnonymous);
  EXPECT_EQ(user->providerId, "playgames");
}

TEST_F(PlayGamesTest, ALinkKeepsTheAnonymousUserAndAFailedLinkSignsInWithTheAccountInstead) {
  MultiplayerSettings::TurnDevBackend(true);
  StartHub();
  RunUntil([] { return FirebaseController::HasSignedInUser(); });
  platform::BackendSdk* backend = FirebaseController::Instance()->Auth;
  ASSERT_TRUE(backend->currentUser() && backend->currentUser()->isAnonymous);
  const std::string first = backend->currentUser()->uid;
  // Signing in only now matters: a session present before StartHub would have taken the start-up
  // through Play Games, and there would be no anonymous user to link.
  SignIn("eve");
  Controller* games = GooglePlayGamesController::Find();
  ASSERT_NE(games, nullptr);
  std::optional<bool> linked;
  games->AuthAndLink([&](bool ok) { linked = ok; });
  RunUntil([&] { return linked.has_value(); });
  EXPECT_EQ(linked, true);
  EXPECT_EQ(backend->currentUser()->uid, first) << "a link keeps the user";

  // Another anonymous user on this device: the credential belongs to the first, so the link is refused
  // and a plain sign-in with a fresh credential makes the first user current.
  std::optional<bool> anonymous;
  backend->SignInAnonymously([&](const platform::BackendResult& r) { anonymous = r.ok; });
  RunUntil([&] { return anonymous.has_value(); });
  ASSERT_NE(backend->currentUser()->uid, first);
  std::optional<bool> again;
  // The answer is true although the link fails, because the sign-in that replaces it succeeds. The
  // user id shows which way was taken: it goes back to the first user's, where a link would have
  // kept the second anonymous one.
  games->AuthAndLink([&](bool ok) { again = ok; });
  RunUntil([&] { return again.has_value(); });
  EXPECT_EQ(again, true);
  EXPECT_TRUE(world.Logged("LinkWithCredentialAsync encountered an error: "));
  EXPECT_EQ(backend->currentUser()->uid, first);
}

TEST_F(PlayGamesTest, WithoutASessionOrASignInInterfaceTheStartUpFallsBackOnceAndSignsInNothing) {
  Controller* games = Install();
  games->JustAuth();
  EXPECT_TRUE(world.Logged("Play Games auth success:False"));
  EXPECT_TRUE(world.Logged("manually GPGS auth status: DeveloperError"));
  std::optional<bool> answered;
  games->Auth([&](bool ok) { answered = ok; });
  // A fixed number of steps, because no answer is expected and RunUntil would run to its limit.
  world.Step(5);
  EXPECT_EQ(answered, std::nullopt) << "a refused Play Games sign-in gives no answer";
}

}  // namespace
}  // namespace tg
