// The start-up of the backend connection and the sign-in, against the real server on loopback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "accounts/facebook_login_controller.h"
#include "accounts/login_controller.h"
#include "accounts/login_with_window.h"
#include "accounts/multiplayer_dev_panel.h"
#include "accounts/provider_sign_in_window.h"
#include "core/firebase_controller.h"
#include "core/game_manager.h"
#include "core/multiplayer_settings.h"
#include "core/options.h"
#include "core/player_profile.h"
#include "core/proxy.h"
#include "core/settings_controller.h"
#include "core/user_profile.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/backend_sdk.h"
#include "platform/facebook_login.h"
#include "tests/platform/backend_server.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

// Gives the hub just the three controllers that the connection and the sign-in need.
class BackendParts final : public IHubParts {
 public:
  void AddBackend(engine::GameObject& hub) override {
    hub.AddComponent<FirebaseController>();
    hub.AddComponent<LoginController>();
    hub.AddComponent<FacebookLoginController>();
  }
};

// Each test gets its own world and its own running server. Start sets everything up and creates
// the hub, and RunFor then turns frames until the awaited result is there.
class BackendStartupTest : public ::testing::Test {
 protected:
  // Builds the hub with the status probe at `probeBase` and the SDK at `sdkUrl`, and runs it until the
  // start-up has had time to probe, connect and sign in.
  void Start(const std::string& probeBase, const std::string& sdkUrl, bool backendOn,
             const std::string& sessionFile = "") {
    // The SDK, the backend switch and the probe address are all set before hub.Create, which sets
    // the start-up going.
    platform::BackendSettings sdk;
    sdk.url = sdkUrl;
    sdk.sessionFile = sessionFile;
    platform::BackendSdk::Current().Configure(sdk);
    // The backend is off unless this is called, so a test that passes false checks the default.
    if (backendOn) MultiplayerSettings::TurnDevBackend(true);
    GameManager::InstallParts(std::make_unique<BackendParts>());
    auto& hub = static_cast<GameManager&>(GameManager::Instance());
    hub.CreateAdController();
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"checkInternetUrl":"http://127.0.0.1:9/","firebaseCheckUrl":")" + probeBase + R"(/getStatus"})";
    // A probeBase at which nothing answers makes the probe fail, whatever sdkUrl is. This is how
    // the tests let one stage fail without the other.
    hub.Create({});
  }
  // Checks done before each frame and gives up after 8000 frames without failing the test, so each
  // caller has to assert the result itself. The pause is real time, which the server and the
  // network need to answer: 8000 times 500 microseconds is at least 4 seconds.
  void RunFor(const std::function<bool()>& done) {
    for (int i = 0; i < 8000 && !done(); ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  static bool SignedIn() { return FirebaseController::HasSignedInUser(); }

  // Held by pointer so that a test can end this world early and begin another.
  std::unique_ptr<engine::testing::World> worldHolder = std::make_unique<engine::testing::World>();
  // Refers into worldHolder, so it has to be declared after it and must not be used once the
  // holder is reset.
  engine::testing::World& world = *worldHolder;
  // Survives a reset of the world, so a second launch meets the same server with the users it
  // already knows.
  platform::testing::BackendServer server;
};

TEST_F(BackendStartupTest, WithTheBackendOnAFirstStartSignsInAnonymously) {
  Start(server.httpBase(), server.url(), true);
  RunFor(SignedIn);
  ASSERT_TRUE(SignedIn());
  // The log lines follow the path in order: the probe passes, the connection comes up, an
  // anonymous sign-in is asked for and then answered.
  EXPECT_TRUE(world.Logged("Firebase check connection:True"));
  EXPECT_TRUE(world.Logged("Firebase инициализирован!"));
  EXPECT_TRUE(world.Logged("Логинимся анонимно..."));
  EXPECT_TRUE(world.Logged("Anonim auth got result"));
  EXPECT_TRUE(FirebaseController::Instance()->Auth->currentUser()->isAnonymous);
}

TEST_F(BackendStartupTest, TheNextLaunchFindsTheSameUserAndSignsInNothing) {
  // The process id keeps test runs that go on side by side from sharing a session file.
  auto dir = std::filesystem::temp_directory_path() / ("tg-startup-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string session = (dir / "backend_session.json").string();
  Start(server.httpBase(), server.url(), true, session);
  RunFor(SignedIn);
  ASSERT_TRUE(SignedIn());
  // Copied out, because it has to be compared after the first world is gone.
  std::string first = FirebaseController::Instance()->Auth->currentUser()->uid;

  // Ends the first run before the next world is made. From here on world refers to nothing, and
  // RunFor steps world, so the loop below steps next itself.
  worldHolder.reset();
  engine::testing::World next;  // a new run of the game on the same session file
  // Start does not touch the world member, so it can serve the second run as well.
  Start(server.httpBase(), server.url(), true, session);
  for (int i = 0; i < 8000 && !next.Logged("Ничего не делаем."); ++i) {
    next.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  // With a user restored from the session file there is nothing to do: no anonymous sign-in is
  // logged and the uid stays the same. A new anonymous user here would cost the player the
  // account.
  EXPECT_TRUE(next.Logged("Ничего не делаем."));
  EXPECT_FALSE(next.Logged("Логинимся анонимно..."));
  ASSERT_TRUE(FirebaseController::isAvailable());
  EXPECT_EQ(FirebaseController::Instance()->Auth->currentUser()->uid, first);
  std::filesystem::remove_all(dir);
}

TEST_F(BackendStartupTest, AFacebookLinkKeepsTheUserAndTakesTheFirstName) {
  Start(server.httpBase(), server.url(), true);
  RunFor(SignedIn);
  ASSERT_TRUE(SignedIn());
  // Kept to show below that linking does not replace the user.
  const std::string anonymous = FirebaseController::Instance()->Auth->currentUser()->uid;
  platform::FacebookLogin& facebook = platform::FacebookLogin::Current();
  FacebookLoginController* controller = FacebookLoginController::Find();
  ASSERT_NE(controller, nullptr);

  // A login page closed without an account: no answer at all.
  facebook.onLoginRequested = [&] { facebook.CancelLogin(); };
  // Empty until the callback runs, which tells no answer apart from the answer false.
  std::optional<bool> result;
  controller->AuthAndLink([&](bool ok) { result = ok; });
  // A fixed number of frames, as there is no event to wait for when none is expected.
  world.Step(5);
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(world.Logged("User cancelled login"));

  // Replaces the handler that cancelled, so the next request completes with an account.
  facebook.onLoginRequested = [&] { facebook.CompleteLogin("marina_fb", "secret-1"); };
  controller->AuthAndLink([&](bool ok) { result = ok; });
  // The answer to the caller and the name need not arrive in the same frame, so both are awaited.
  RunFor([&] { return result.has_value() && world.Logged("On got username:marina_fb"); });
  ASSERT_EQ(result, true);
  EXPECT_TRUE(LoginController::Instance()->IsLoginedFacebook());
  const auto& user = FirebaseController::Instance()->Auth->currentUser();
  // A link adds the provider to the anonymous user instead of creating another, so the uid does
  // not change.
  EXPECT_EQ(user->uid, anonymous);
  EXPECT_EQ(PlayerProfile::Get().username, "marina_fb");

  // Linking it again is refused by the backend and falls back to a plain sign-in of that user.
  result.reset();
  controller->AuthAndLink([&](bool ok) { result = ok; });
  RunFor([&] { return result.has_value(); });
  // The caller hears only the final result: the link was refused, but the sign-in after it
  // succeeded.
  EXPECT_EQ(result, true);
  EXPECT_TRUE(world.Logged("Пользователь facebook уже залинкован в firebase, пробуем простой логин..."));
  EXPECT_EQ(FirebaseController::Instance()->Auth->currentUser()->uid, anonymous);
}

// Opens the window of that id and lets it show; its motor, or null.
template <class Window>
Window* OpenWindow(engine::testing::World& world, CanvasWins id) {
  engine::GameObject* content = WinStorage::GetWindowByName(id);
  if (!content) return nullptr;
  WindowsManager::instance().CreateWindow(content).Show();
  // Lets the window start and show itself before a test uses its fields.
  world.Step(3);
  return content->GetComponent<Window>();
}

TEST_F(BackendStartupTest, TheSignInWindowLinksFacebookThroughTheLoginPageAndLogsOut) {
  // Both windows are registered before they are needed, since pressing the Facebook button opens
  // the second one by itself.
  RegisterLoginWithWindow();
  RegisterProviderSignInWindow();
  // Lets the login page window answer the request, in place of a handler set by the test.
  ServeFacebookLoginPage();
  Start(server.httpBase(), server.url(), true);
  RunFor(SignedIn);
  ASSERT_TRUE(SignedIn());
  LoginWithWindow* window = OpenWindow<LoginWithWindow>(world, CanvasWins::loginWithWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->statusText->text(),
            "Status:\nFirebase user: True\nFacebook login:False\nPlay Games login:False\n");
  EXPECT_EQ(window->facebookCaption->text(), Translate("loginFacebook"));

  window->FacebookButton();
  world.Step(3);
  // The button returns nothing, so the page is looked up by name among the open windows.
  auto* page = WindowsManager::instance().FindWindowContainerByWinName("providerSignInWindow");
  ASSERT_NE(page, nullptr);
  auto* login = page->GetContent()->GetComponent<ProviderSignInWindow>();
  login->accountField->SetText("marina_fb");
  login->passwordField->SetText("secret-1");
  login->SignInButton();
  RunFor([&] { return world.Logged("On got username:marina_fb"); });
  // The name arrives before the windows have finished closing, so some more frames are given
  // before the sign-in window is expected to be gone.
  world.Step(30);
  EXPECT_EQ(WindowsManager::instance().FindWindowContainerByWinName("loginWithWindow"), nullptr);
  EXPECT_EQ(Options().GetValue<int>(OptionName::LoginProvider), 2);
  EXPECT_EQ(PlayerProfile::Get().username, "marina_fb");

  // Open again: the button now logs out, and its caption follows.
  window = OpenWindow<LoginWithWindow>(world, CanvasWins::loginWithWindow);
  // The first window has closed, so the pointer now has to be that of the new one.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->facebookCaption->text(), Translate("logoutFacebook"));
  int logouts = 0;
  auto sub = LoginController::Instance()->OnLogout.Subscribe([&] { ++logouts; });
  // The logout is done within the call: the event, the state and the caption are checked without
  // another frame.
  window->FacebookButton();
  EXPECT_EQ(logouts, 1);
  EXPECT_FALSE(LoginController::Instance()->IsLoginedFacebook());
  EXPECT_EQ(window->facebookCaption->text(), Translate("loginFacebook"));
}

TEST_F(BackendStartupTest, TheDeveloperSignOutTellsNoLogoutListener) {
  Start(server.httpBase(), server.url(), true);
  RunFor(SignedIn);
  ASSERT_TRUE(SignedIn());
  int logouts = 0;
  auto sub = LoginController::Instance()->OnLogout.Subscribe([&] { ++logouts; });
  // Ends the backend session without raising OnLogout, unlike the button of the sign-in window.
  // Code that resets itself on that event is not told.
  engine::GameObject::Create("Dev")->AddComponent<LoginDevWindow>()->FirebaseLogout();
  EXPECT_FALSE(SignedIn());
  EXPECT_TRUE(world.Logged("Firebase sign out"));
  EXPECT_EQ(logouts, 0);
}

TEST_F(BackendStartupTest, TheBackendIsOffByDefaultSoNobodyIsSignedIn) {
  Start(server.httpBase(), server.url(), false);
  // Being available and being signed in are separate: the connection comes up even though the
  // backend functions are switched off.
  RunFor([] { return FirebaseController::isAvailable(); });
  ASSERT_TRUE(FirebaseController::isAvailable());
  // Gives a late sign-in time to happen before the check that there was none.
  world.Step(30);
  EXPECT_FALSE(SignedIn());
  EXPECT_TRUE(world.Logged("Функции бэкенда отключены в настройках."));
}

TEST_F(BackendStartupTest, APassedProbeThenAFailedConnectionLeavesTheBackendUnavailable) {
  // The probe reaches the real server while the SDK gets an address at which nothing answers, so
  // only the second stage fails.
  Start(server.httpBase(), "ws://127.0.0.1:9/ws", true);
  RunFor([&] { return world.Logged("Could not resolve all Firebase dependencies: "); });
  ASSERT_TRUE(world.Logged("Could not resolve all Firebase dependencies: UnavailableOther"));
  FirebaseController* firebase = FirebaseController::Instance();
  // The two stages are recorded apart: the probe stays passed although the backend is not
  // available. Auth is null then, so callers have to check isAvailable before using it.
  EXPECT_TRUE(firebase->probePassed);
  EXPECT_FALSE(FirebaseController::isAvailable());
  EXPECT_EQ(firebase->Auth, nullptr);
  // Its users see an unavailable backend, not empty handles.
  std::optional<bool> written;
  // The callback gets false within the call, with no frame in between, so a caller is not left
  // waiting for an answer.
  LoginController::Instance()->SetPlayerProfile({"Name", 1}, [&](bool ok) { written = ok; });
  EXPECT_EQ(written, false);
}

TEST_F(BackendStartupTest, AFailedProbeKeepsTheBackendOffForTheRun) {
  // The reverse of the previous test: the server is up for the SDK, but the failed probe alone
  // keeps the backend off.
  Start("http://127.0.0.1:9", server.url(), true);
  RunFor([&] { return world.Logged("Firebase check connection:False"); });
  EXPECT_TRUE(world.Logged("Battle is set off"));
  // More frames show that the backend does not come up later by itself.
  world.Step(30);
  EXPECT_FALSE(FirebaseController::isAvailable());
}

TEST_F(BackendStartupTest, AProviderSignInRaisesOnLoginSuccessOnTheMainThreadAndProfilesRoundTrip) {
  Start(server.httpBase(), server.url(), true);
  RunFor(SignedIn);
  ASSERT_TRUE(SignedIn());
  platform::BackendSdk& sdk = *FirebaseController::Instance()->Auth;
  std::string anonymous = sdk.currentUser()->uid;

  std::string credential;
  // Fetches only a credential, which AuthWithCredential below turns into a link.
  sdk.ProviderSignIn("playgames", "alice", "secret1", "", [&](const platform::BackendResult& r) {
    credential = r.data.value("credential", std::string());
  });
  RunFor([&] { return !credential.empty(); });
  // The thread that turns the frames. The listener compares itself with it, since a listener that
  // touches the scene must not be called from a network thread.
  auto mainThread = std::this_thread::get_id();
  int successes = 0;
  auto sub = LoginController::Instance()->OnLoginSuccess.Subscribe([&] {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    ++successes;
  });
  std::optional<bool> linked;
  // Passed true, the call links the credential to the current user, who was anonymous until now.
  LoginController::Instance()->AuthWithCredential(LoginProvider::googlePlayGames, credential, true,
                                                  [&](bool ok) { linked = ok; });
  RunFor([&] { return linked.has_value(); });
  EXPECT_EQ(linked, true);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(sdk.currentUser()->uid, anonymous);  // a link keeps the uid

  std::optional<bool> written;
  // The profile is written and confirmed before it is read, so the read cannot overtake the write.
  LoginController::Instance()->SetPlayerProfile({"Marina", 3}, [&](bool ok) { written = ok; });
  RunFor([&] { return written.has_value(); });
  ASSERT_EQ(written, true);
  bool read = false;
  LoginController::Instance()->GetMainInfo([&] { read = true; });
  // This callback carries no success flag, so the values themselves have to show that the read
  // worked.
  RunFor([&] { return read; });
  EXPECT_EQ(UserProfile::Get().username, "Marina");
  // The rating is not among the values written above, so it has to come from the server's side.
  EXPECT_EQ(UserProfile::Get().rating, 1400);
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// The decision depends on three flags alone, so it is checked without a world or a server. Of the
// 8 combinations the table holds 6; the two left out would be an anonymous user where there is no
// user.
TEST(StartupSignInTest, TheDecisionTable) {
  struct Row {
    // The second flag has a meaning only when the first is set.
    bool hasUser, anonymous, playGames;
    StartupSignIn action;
  } rows[] = {
      {true, true, true, StartupSignIn::playGames},  // anonymous user, Play Games signed in
      {true, true, false, StartupSignIn::nothing},   // anonymous user, no Play Games
      {true, false, true, StartupSignIn::nothing},   // a provider's user
      {true, false, false, StartupSignIn::nothing},
      {false, false, true, StartupSignIn::playGames},   // no user, Play Games signed in
      {false, false, false, StartupSignIn::anonymous},  // no user, no Play Games
  };
  // Play Games replaces an anonymous user or none, but not a user who came from a provider. An
  // anonymous sign-in is the last resort, when there is neither a user nor Play Games.
  for (const auto& r : rows) {
    EXPECT_EQ(DecideStartupSignIn(r.hasUser, r.anonymous, r.playGames), r.action)
        << r.hasUser << r.anonymous << r.playGames;
  }
}

}  // namespace
}  // namespace tg
