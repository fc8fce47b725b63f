// The backend SDK against the real server on loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/asio.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/testing/world.h"
#include "platform/backend_sdk.h"
#include "tests/platform/backend_server.h"

namespace platform {
namespace {

using engine::Json;
using testing::BackendServer;

// Each test gets a fresh world and server process, while the SDK is reached through the shared
// Current(). The members are built before the constructor body runs, so the server has already
// reported its port when url() is read. On the way out the server stops before the world is
// destroyed.
class BackendSdkTest : public ::testing::Test {
 protected:
  BackendSdkTest() { Configure(server.url()); }

  // Replaces the whole settings object, so a test may call it again to point the SDK at another
  // server, shorten the deadline or keep a session file.
  void Configure(const std::string& url, double deadline = 10, const std::string& sessionFile = "") {
    BackendSettings settings;
    settings.url = url;
    settings.deadlineSeconds = deadline;
    settings.sessionFile = sessionFile;
    sdk().Configure(settings);
  }
  BackendSdk& sdk() { return BackendSdk::Current(); }

  // Starts `start` with a callback and steps frames until it was called (replies come in real time);
  // checks that it was called on this, the main, thread.
  template <class Start>
  BackendResult Await(Start start) {
    std::optional<BackendResult> result;
    auto mainThread = std::this_thread::get_id();
    start([&](const BackendResult& r) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      result = r;
    });
    // 20000 rounds of at least 0.5 ms give ten seconds or more of real time, no less than the
    // default deadline of 10, so a call that runs into its deadline can still report that. The
    // sleep leaves time for the network between frames.
    for (int i = 0; i < 20000 && !result; ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_TRUE(result) << "no answer";
    // Without an answer the failure is already recorded above; an empty result is returned so that
    // the caller does not read a missing value.
    return result.value_or(BackendResult{});
  }
  BackendResult SignInAnonymously() {
    return Await([&](auto done) { sdk().SignInAnonymously(done); });
  }
  // Signs in at the provider and returns only the credential, which the caller then links or signs
  // in with. The password is the same for every account, so a second call with the same names
  // reaches the same provider account.
  std::string Credential(const std::string& provider, const std::string& account) {
    auto r = Await([&](auto done) { sdk().ProviderSignIn(provider, account, "secret1", "", done); });
    EXPECT_TRUE(r.ok) << r.errorMessage;
    return r.data.value("credential", std::string());
  }
  BackendResult Link(const std::string& provider, const std::string& credential) {
    return Await([&](auto done) { sdk().LinkWithCredential(provider, credential, done); });
  }
  // The userId is sent as given and not taken from the current user, which lets a test write under
  // someone else's id.
  BackendResult SetProfile(const std::string& name, const std::string& userId) {
    Json data = {{"username", name}, {"avatarId", 2}, {"userId", userId}};
    return Await([&](auto done) { sdk().Call("setPlayerProfile", data, done); });
  }
  BackendResult Get(const std::string& path) {
    return Await([&](auto done) { sdk().GetValue(path, done); });
  }
  // Dereferences the current user without a check, so a sign-in must have succeeded first.
  std::string uid() const { return BackendSdk::Current().currentUser()->uid; }

  engine::testing::World world;
  BackendServer server;
};

// The status probe follows the server that backend.json names; without one the remote setting holds.
TEST(BackendSettings, TheStatusProbeAsksTheServerBackendJsonNames) {
  // The status address keeps the host and port of url, turns ws into http and wss into https, and
  // has /getStatus in place of /ws. A file that sets only the deadline gives the same result as no
  // file.
  const struct {
    const char* file;  // backend.json, or none
    const char* statusUrl;
  } cases[] = {{nullptr, ""},
               {R"({"url":"ws://127.0.0.1:4242/ws"})", "http://127.0.0.1:4242/getStatus"},
               {R"({"url":"wss://play.example:443/ws"})", "https://play.example:443/getStatus"},
               {R"({"deadlineSeconds":3})", ""}};
  for (const auto& c : cases) {
    std::string dir = (std::filesystem::temp_directory_path() / "tg-backend-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    if (c.file) std::ofstream(dir + "/backend.json") << c.file;
    EXPECT_EQ(BackendSettings::Load(dir).statusUrl, c.statusUrl) << (c.file ? c.file : "no file");
    std::filesystem::remove_all(dir);
  }
}

TEST_F(BackendSdkTest, AnonymousSignInSetsTheCurrentUserOnTheMainThread) {
  EXPECT_FALSE(sdk().currentUser());
  auto result = SignInAnonymously();
  ASSERT_TRUE(result.ok) << result.errorMessage;
  ASSERT_TRUE(sdk().currentUser());
  EXPECT_TRUE(sdk().currentUser()->isAnonymous);
  EXPECT_EQ(sdk().currentUser()->providerId, "Firebase");
  // The refresh token must not reach callers through the result data.
  EXPECT_FALSE(result.data.contains("refreshToken"));
}

TEST_F(BackendSdkTest, LinkingKeepsTheUidAndAProviderSignInReplacesIt) {
  ASSERT_TRUE(SignInAnonymously().ok);
  std::string first = uid();
  auto linked = Link("playgames", Credential("playgames", "alice"));
  ASSERT_TRUE(linked.ok) << linked.errorMessage;
  EXPECT_EQ(uid(), first);
  EXPECT_EQ(sdk().currentUser()->providers, std::vector<std::string>{"playgames"});

  // A second anonymous sign-in makes a different user, so getting the first uid back below can
  // only come from the credential linked to it.
  ASSERT_TRUE(SignInAnonymously().ok);
  EXPECT_NE(uid(), first);
  std::string credential = Credential("playgames", "alice");
  auto signedIn = Await([&](auto done) { sdk().SignInWithCredential("playgames", credential, done); });
  ASSERT_TRUE(signedIn.ok) << signedIn.errorMessage;
  EXPECT_EQ(uid(), first);
}

TEST_F(BackendSdkTest, LinkingErrorsCarryTheTextsTheSignInFlowsMatch) {
  ASSERT_TRUE(SignInAnonymously().ok);
  ASSERT_TRUE(Link("facebook", Credential("facebook", "bob")).ok);
  // The account differs from the first one, so the refusal is about the user already having a
  // facebook link and not about the credential being in use.
  auto again = Link("facebook", Credential("facebook", "bob2"));
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.errorMessage, "User has already been linked to the given provider.");

  // The opposite case: this new user has no facebook link, but bob's account already belongs to
  // the previous user.
  ASSERT_TRUE(SignInAnonymously().ok);
  std::string other = uid();
  auto taken = Link("facebook", Credential("facebook", "bob"));
  EXPECT_EQ(taken.errorMessage, "This credential is already associated with a different user account.");
  EXPECT_EQ(uid(), other);  // a refused link leaves the user as it was
}

TEST_F(BackendSdkTest, AProfileWriteIsReadBackFromTheUsersNodeAndAForgedUserIdIsRefused) {
  ASSERT_TRUE(SignInAnonymously().ok);
  std::string me = uid();
  ASSERT_TRUE(SetProfile("Marina", me).ok);
  auto node = Get("users/" + me);
  ASSERT_TRUE(node.ok) << node.errorMessage;
  EXPECT_EQ(node.data["username"], "Marina");
  // SetProfile sends no rating, so this value was filled in on the server side.
  EXPECT_EQ(node.data["rating"], 1400);

  // The current user is now another one, while me still holds the first uid; the write names a
  // user that the caller is not signed in as.
  ASSERT_TRUE(SignInAnonymously().ok);
  auto forged = SetProfile("Owned", me);
  EXPECT_FALSE(forged.ok);
  EXPECT_EQ(forged.errorCode, "PermissionDenied");
}

TEST_F(BackendSdkTest, AValueListenerHearsTheValueAtAttachAndEachChange) {
  ASSERT_TRUE(SignInAnonymously().ok);
  std::string me = uid();
  std::vector<Json> values;
  long id = sdk().Listen("users/" + me, [&](const BackendResult& r) {
    EXPECT_TRUE(r.ok) << r.errorMessage;
    values.push_back(r.data);
  });
  // Returns as soon as enough values have come or the rounds run out. The size checks after each
  // wait then catch missing values as well as surplus ones.
  auto waitFor = [&](size_t count) {
    for (int i = 0; i < 20000 && values.size() < count; ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  };
  waitFor(1);
  ASSERT_EQ(values.size(), 1u);
  // Nothing has been written for this user yet, so the value heard at attach is null and not an
  // error.
  EXPECT_TRUE(values[0].is_null());
  ASSERT_TRUE(SetProfile("One", me).ok);
  ASSERT_TRUE(SetProfile("Two", me).ok);
  waitFor(3);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[1]["username"], "One");
  EXPECT_EQ(values[2]["username"], "Two");

  // The third write is awaited until the server has confirmed it, and the world is stepped once
  // more, so a change still being delivered would have time to show up as a fourth value.
  sdk().Unlisten(id);
  ASSERT_TRUE(SetProfile("Three", me).ok);
  world.Step(10);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(BackendSdkTest, AServerThatNeverAnswersEndsTheCallWithDeadlineExceeded) {
  boost::asio::io_context ioc;
  // The socket listens but accept is never called. The system still completes the TCP connection
  // from the backlog, so connecting works and only the reply is missing; that is what separates
  // this case from a server that is not there.
  boost::asio::ip::tcp::acceptor silent(ioc, {boost::asio::ip::make_address("127.0.0.1"), 0});
  Configure("ws://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/ws", 0.3);
  auto result = SignInAnonymously();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.errorCode, "DeadlineExceeded");
}

TEST_F(BackendSdkTest, NoServerAtAllIsUnavailable) {
  server.Stop();
  std::optional<DependencyStatus> status;
  // Await cannot be used here because it passes a callback that takes a BackendResult, so the same
  // stepping loop is written out for the status.
  sdk().CheckDependencies([&](DependencyStatus s) { status = s; });
  for (int i = 0; i < 20000 && !status; ++i) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  EXPECT_EQ(status, DependencyStatus::UnavailableOther);
  EXPECT_EQ(SignInAnonymously().errorCode, "Unavailable");
}

TEST_F(BackendSdkTest, TheUserAndEverythingCommittedSurviveARestartOfBoth) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // database and session file.
  auto dir = std::filesystem::temp_directory_path() / ("tg-sdk-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string db = (dir / "server.sqlite3").string(), session = (dir / "backend_session.json").string();
  auto persistent = std::make_unique<BackendServer>(db);
  // The second server has to listen on the same port, as a restart in place would, so the number
  // is kept before the first one is destroyed.
  int port = persistent->port();
  Configure(persistent->url(), 10, session);
  ASSERT_TRUE(SignInAnonymously().ok);
  std::string me = uid();
  ASSERT_TRUE(SetProfile("Kept", me).ok);
  EXPECT_EQ(std::filesystem::status(session).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  persistent.reset();  // the server stops with the connection open
  persistent = std::make_unique<BackendServer>(db, port);
  Configure(persistent->url(), 10, session);  // a new run of the game
  // No frame is stepped between Configure and this check, so the user must be restored from the
  // session file within Configure itself.
  ASSERT_TRUE(sdk().currentUser());
  EXPECT_EQ(uid(), me);
  auto node = Get("users/" + me);  // needs a fresh id token: the kept refresh token gives it
  ASSERT_TRUE(node.ok) << node.errorMessage;
  EXPECT_EQ(node.data["username"], "Kept");
  // The server is stopped first so that it no longer has the database open when the folder is
  // removed.
  persistent.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
