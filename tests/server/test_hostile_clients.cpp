// The real server on loopback, against clients that break every rule, while a well-behaved one is served.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "server/server.h"
#include "tests/server/ws_client.h"

namespace tg::server::testing {
namespace {

using nlohmann::json;

// Runs a full server for each test. gtest builds a new fixture object per test, so storage,
// accounts and port are never shared between them. The tests talk to the server over its port, and
// reach into backend and storage directly to issue tokens or take snapshots.
class LiveServerTest : public ::testing::Test {
 protected:
  LiveServerTest() {
    std::filesystem::create_directories(dir);
    storage = MakeSqliteStorage((dir / "server.sqlite3").string());
    backend = std::make_unique<Backend>(*storage, BackendOptions{});
    ServerOptions options;
    // Port 0 asks the system for a free port. Start() returns the real one, which the clients
    // connect to.
    options.port = 0;
    options.countryCode = "DE";
    options.countryName = "Germany";
    server = std::make_unique<Server>(*backend, options);
    port = server->Start();
  }
  ~LiveServerTest() override {
    // Reverse order of construction: the server was built on *backend and the backend on *storage,
    // so each user goes before what it uses. The directory goes last, once nothing holds the
    // database in it.
    server.reset();
    backend.reset();
    storage.reset();
    std::filesystem::remove_all(dir);
  }

  json SignIn(WsClient& client) {
    json reply = client.Request({{"op", "signInAnonymously"}});
    EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    return reply["data"];
  }
  // Returns the sign-in data, not the profile reply, because callers need its uid and idToken for
  // later requests.
  json SignInWithProfile(WsClient& client, const std::string& name) {
    json user = SignIn(client);
    json reply = client.Request(Profile(user, name, user["uid"]));
    EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    return user;
  }
  // For frames sent raw with SendText. Request() would put its own id in place of the one given
  // here.
  static std::string Frame(json request, long id) {
    request["id"] = id;
    return request.dump();
  }
  // userId is passed apart from the user, so a test can pair one account's token with another
  // account's uid.
  static json Profile(const json& user, const std::string& name, const json& userId) {
    return {{"op", "call"},
            {"token", user["idToken"]},
            {"name", "setPlayerProfile"},
            {"data", {{"username", name}, {"avatarId", 1}, {"userId", userId}}}};
  }

  // The process id and test name keep tests that run at the same time in separate directories.
  // This initializer runs before the constructor body, which already needs the path.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tg-live-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<Storage> storage;
  std::unique_ptr<Backend> backend;
  std::unique_ptr<Server> server;
  unsigned short port = 0;
};

TEST_F(LiveServerTest, AnswersTheStatusConnectivityAndRegionProbes) {
  httplib::Client http("127.0.0.1", port);
  http.set_connection_timeout(5);
  http.set_read_timeout(5);
  auto status = http.Head("/getStatus");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->status, 200);
  auto page = http.Head("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  auto region = http.Get("/json/");
  ASSERT_TRUE(region);
  // Comparing parsed JSON ignores key order but still fails on an extra or missing field. The
  // country values are those set in the fixture's options.
  EXPECT_EQ(json::parse(region->body),
            json({{"status", "success"}, {"country", "Germany"}, {"countryCode", "DE"}}));
  auto missing = http.Get("/nothing");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

// All cases go over one attacker connection, so each answered case also shows that the refusal
// before it left the connection open.
TEST_F(LiveServerTest, EveryBrokenRequestIsRefusedClearlyAndChangesNothing) {
  WsClient victimClient(port), attacker(port);
  json victim = SignInWithProfile(victimClient, "Victim");
  json mallory = SignIn(attacker);
  // Taken after both sign-ins and the victim's profile write, so any later difference must come
  // from the broken frames.
  auto before = storage->Dump();

  // Issued by the backend itself with an expiry just behind its own clock, so age is the only
  // thing wrong with it.
  std::string expired = backend->IssueToken(victim["uid"], backend->Now() - 1);
  std::string tampered = victim["idToken"].get<std::string>();
  // The last character must really change: '0' becomes '1' and anything else becomes '0'. The
  // length stays the same.
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  struct Case {
    const char* what;
    std::string frame;
    const char* code;
    const char* message;
  } cases[] = {
      {"malformed JSON", R"({"id":1,"op":"call",)", "InvalidArgument", "malformed JSON"},
      {"not an object", "[1,2,3]", "InvalidArgument", "a request must be a JSON object"},
      {"deep nesting", std::string(200, '[') + std::string(200, ']'), "InvalidArgument",
       "JSON nested too deep"},
      {"no id", R"({"op":"signInAnonymously"})", "InvalidArgument", "missing request \"id\""},
      {"unknown op", R"({"id":2,"op":"dropTables"})", "InvalidArgument", "unknown op"},
      {"unknown call",
       json({{"id", 3},
             {"op", "call"},
             {"token", mallory["idToken"]},
             {"name", "grantCoins"},
             {"data", json::object()}})
           .dump(),
       "NotFound", "unknown function: grantCoins"},
      {"no token",
       json({{"id", 4},
             {"op", "call"},
             {"name", "setPlayerProfile"},
             {"data", {{"username", "X"}, {"avatarId", 1}, {"userId", victim["uid"]}}}})
           .dump(),
       "Unauthenticated", "no token: sign in first"},
      {"expired token", Frame(Profile({{"idToken", expired}}, "X", victim["uid"]), 5), "Unauthenticated",
       "token expired: refresh it"},
      {"tampered token", Frame(Profile({{"idToken", tampered}}, "X", victim["uid"]), 6), "Unauthenticated",
       "invalid token"},
      {"another account's token", Frame(Profile(mallory, "X", victim["uid"]), 7), "PermissionDenied",
       "\"userId\" is not the signed-in user"},
      {"another account's node",
       json({{"id", 8},
             {"op", "listen"},
             {"token", mallory["idToken"]},
             {"path", "users/" + victim["uid"].get<std::string>()}})
           .dump(),
       "PermissionDenied", "this path is not readable by the signed-in user"},
      {"path outside the tree",
       json({{"id", 9}, {"op", "get"}, {"token", mallory["idToken"]}, {"path", "../users"}}).dump(),
       "InvalidArgument", "invalid path"},
  };
  // Sent as raw text because some cases are not objects or have no id, and Request() would add
  // one. The next frame can be taken as the reply, since the attacker's only listen is refused and
  // brings no pushes.
  for (const auto& c : cases) {
    attacker.SendText(c.frame);
    auto reply = attacker.Read();
    ASSERT_TRUE(reply) << c.what;
    EXPECT_FALSE((*reply)["ok"].get<bool>()) << c.what;
    EXPECT_EQ((*reply)["code"], c.code) << c.what;
    EXPECT_EQ((*reply)["message"], c.message) << c.what;
  }
  EXPECT_EQ(storage->Dump(), before);
  // The victim's older connection and token must still work after all the refusals.
  EXPECT_TRUE(victimClient
                  .Request({{"op", "get"},
                            {"token", victim["idToken"]},
                            {"path", "users/" + victim["uid"].get<std::string>()}})["ok"]
                  .get<bool>());
}

TEST_F(LiveServerTest, AFrameOverTheCapClosesThatConnectionOnly) {
  WsClient big(port), other(port);
  json user = SignIn(other);
  // The name alone is 70 * 1024 = 71,680 bytes. The token and uid are genuine, so size is the only
  // ground for refusal.
  json frame = Profile(user, std::string(70 * 1024, 'a'), user["uid"]);
  frame["id"] = 1;
  // The server may close while the frame is still being written, so a failed write is acceptable
  // here.
  big.TrySendText(frame.dump());
  // The failed read is also what records the close code checked next.
  EXPECT_FALSE(big.Read());
  EXPECT_EQ(big.closeCode(), 1009);  // message too big
  EXPECT_TRUE(other.Request(Profile(user, "Fine", user["uid"]))["ok"].get<bool>());
}

TEST_F(LiveServerTest, AFloodingClientIsCutOffWhileOthersAreServed) {
  WsClient flooder(port), calm(port);
  json floodUser = SignIn(flooder);
  json calmUser = SignInWithProfile(calm, "Calm");
  auto before = storage->Dump();

  // WsClient has no lock, so calm belongs to the thread until the join and flooder to the main
  // thread. Each of the 50 calls waits for its reply before the next is sent.
  std::atomic<int> calmServed = 0;
  std::thread calmThread([&] {
    for (int i = 0; i < 50; ++i) {
      json reply = calm.Request({{"op", "call"},
                                 {"token", calmUser["idToken"]},
                                 {"name", "getUserInfo"},
                                 {"data", {{"userId", calmUser["uid"]}}}});
      // Request() returns null once the connection is gone, and such a call is not counted.
      if (reply.is_object() && reply["ok"] == true) ++calmServed;
    }
  });
  // 10,000 calls that would each overwrite the calm player's profile if the server let them through.
  std::string forged = Frame(Profile(floodUser, "Flood", calmUser["uid"]), 1);
  // The loop stops early if the server closes during the burst. No reply is read until it ends.
  int sent = 0;
  while (sent < 10000 && flooder.TrySendText(forged)) ++sent;
  int refusedForRate = 0, refusedForId = 0;
  // Drains the replies until the connection closes; that last, failed read sets the close code.
  while (auto reply = flooder.Read()) {
    if ((*reply)["code"] == "ResourceExhausted") ++refusedForRate;
    if ((*reply)["code"] == "PermissionDenied") ++refusedForId;
    EXPECT_FALSE((*reply)["ok"].get<bool>());
  }
  calmThread.join();

  EXPECT_EQ(flooder.closeCode(), 1008);  // policy violation: flooding
  EXPECT_GT(refusedForRate, 0);
  // Both counts must be above zero: some calls got as far as the ownership check, others were
  // stopped for their rate.
  EXPECT_GT(refusedForId, 0);
  EXPECT_LT(refusedForRate + refusedForId, 10000);  // it was cut off before the end of its burst
  EXPECT_EQ(calmServed.load(), 50);
  EXPECT_EQ(storage->Dump(), before);
}

}  // namespace
}  // namespace tg::server::testing
