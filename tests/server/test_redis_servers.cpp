// Real tideglass-server processes over one test-started Redis: two clients on two servers duel each other,
// and a Redis that dies and comes back keeps everything it acknowledged while the server reconnects.
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <memory>
#include <string>

#include "server/child_process.h"
#include "tests/server/redis_server.h"
#include "tests/server/ws_client.h"

namespace tg::server::testing {
namespace {

using nlohmann::json;

// Gives each test its own Redis. The skip sits in SetUp() because gtest then leaves out the test
// body, which would otherwise use a null redis. Servers are locals of the test body, so they are
// destroyed before the Redis they use.
class RedisServersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RedisServer::Installed())
      GTEST_SKIP() << "redis-server is not installed: the Redis tests are skipped";
    redis = std::make_unique<RedisServer>();
  }

  // Each server picks its own port and reports it in its banner, so several can run side by side.
  // A failed start is recorded as a failure, but the process object is still returned.
  std::unique_ptr<ChildProcess> StartServer() {
    auto server = std::make_unique<ChildProcess>(
        std::vector<std::string>{std::string(TG_BINARY_DIR) + "/tideglass-server", "--port", "0", "--redis",
                                 redis->address(), "--exit-after", "60"},
        true);
    if (!server->bannerPort()) ADD_FAILURE() << "the server did not start: " << server->banner();
    return server;
  }

  // A signed-in player on one server. If sign-in brings no uid, the conversion to a string throws
  // in the constructor.
  struct Client {
    explicit Client(unsigned short port) : ws(port) {
      user = ws.Request({{"op", "signInAnonymously"}})["data"];
      uid = user["uid"];
    }
    json Call(const std::string& name, json data) {
      return ws.Request(
          {{"op", "call"}, {"token", user["idToken"]}, {"name", name}, {"data", std::move(data)}});
    }
    // Adds the two fields the match calls share; extra carries the rest, such as the word.
    json Match(const std::string& name, const std::string& matchId, json extra = json::object()) {
      extra["playerId"] = uid;
      extra["matchId"] = matchId;
      return Call(name, extra);
    }
    // For operations other than "call", whose fields sit beside the token at the top level instead
    // of under "data".
    json Op(json request) {
      request["token"] = user["idToken"];
      return ws.Request(std::move(request));
    }
    // The first pushed room value (kept or read now) that `wanted` accepts; null after 10 s of silence.
    json WaitForPush(const std::function<bool(const json&)>& wanted) {
      // Kept pushes come first, because Request() stores those that arrive ahead of its reply.
      // Frames read here that are not pushes are dropped, so no reply may be outstanding when this
      // is called.
      while (true) {
        for (auto it = ws.pushes.begin(); it != ws.pushes.end(); ++it) {
          json data = (*it)["data"];
          if (wanted(data)) {
            // Drops the match and everything older but keeps what came later. With pushes A, B, C
            // and B accepted, only C is left for the next wait.
            ws.pushes.erase(ws.pushes.begin(), it + 1);
            return data;
          }
        }
        // None of these matched, so they are cleared to avoid testing them again.
        ws.pushes.clear();
        auto frame = ws.Read();
        if (!frame) return nullptr;
        if (frame->contains("push")) ws.pushes.push_back(*frame);
      }
    }
    WsClient ws;
    json user;
    std::string uid;
  };

  static bool Wrote(const json& room, const std::string& uid, const char* word) {
    // A JSON pointer lets contains() answer false when any level is missing, with no need to check
    // each one. Callers give the word in capitals, as the room stores it: "plan" is looked up as
    // "PLAN".
    json::json_pointer at("/words/" + uid + "/" + word);
    return room.is_object() && room.contains(at);
  }

  std::unique_ptr<RedisServer> redis;
};

TEST_F(RedisServersTest, TwoClientsOnTwoServerProcessesDuelEachOther) {
  auto first = StartServer(), second = StartServer();
  Client ann(first->bannerPort()), bob(second->bannerPort());
  ASSERT_FALSE(ann.uid.empty());
  ASSERT_FALSE(bob.uid.empty());
  // Accounts are shared: each server knows the other's user.
  EXPECT_TRUE(
      bob.Call("setPlayerProfile", {{"userId", bob.uid}, {"username", "Bob"}, {"avatarId", 2}})["ok"]);
  EXPECT_EQ(ann.Call("getUserInfo", {{"userId", bob.uid}})["data"]["username"], "Bob");

  json created =
      ann.Call("playerJoints", {{"playerId", ann.uid}, {"word", "planet"}, {"language", "English"}})["data"];
  std::string id = created["gameId"];
  std::string path = "matchRoot/matchRooms/" + id;
  // Ann listens before Bob joins, so that his arrival reaches her as a push.
  ann.Op({{"op", "listen"}, {"path", path}});
  json joined =
      bob.Call("playerJoints", {{"playerId", bob.uid}, {"word", "orange"}, {"language", "English"}})["data"];
  // Bob offered "orange" but lands in Ann's room and gets the word she was given.
  EXPECT_EQ(joined["gameId"], id);
  EXPECT_EQ(joined["word"], created["word"]);
  bob.Op({{"op", "listen"}, {"path", path}});
  // Ann, on the other server, hears Bob arrive.
  EXPECT_FALSE(
      ann.WaitForPush([](const json& room) { return room.is_object() && room["players"].size() == 2; })
          .is_null());

  ann.Match("playerSetReady", id);
  bob.Match("playerSetReady", id);
  EXPECT_TRUE(ann.Match("playerWritesWord", id, {{"word", "plan"}})["ok"].get<bool>());
  // Other room changes may be pushed first; the predicate passes over them until Ann's word shows
  // up.
  json seenByBob = bob.WaitForPush([&](const json& room) { return Wrote(room, ann.uid, "PLAN"); });
  EXPECT_FALSE(seenByBob.is_null());
  EXPECT_TRUE(bob.Match("playerWritesWord", id, {{"word", "lane"}})["ok"].get<bool>());
  EXPECT_FALSE(ann.WaitForPush([&](const json& room) { return Wrote(room, bob.uid, "LANE"); }).is_null());

  // Both ask for the extra letter at once: one winner, and both replies name it.
  auto ask = [id](Client& c, const char* letter, long requestId) {
    // SendText() does not wait for a reply, so both requests can be under way together; Request()
    // would finish one before starting the other. Id 900 stays clear of the ids Request() counts
    // up from 1.
    c.ws.SendText(json{{"id", requestId},
                       {"op", "call"},
                       {"token", c.user["idToken"]},
                       {"name", "playerAddLetter"},
                       {"data", {{"matchId", id}, {"playerId", c.uid}, {"word", letter}}}}
                      .dump());
  };
  ask(ann, "s", 900);
  ask(bob, "x", 900);
  auto reply = [](Client& c) {
    while (auto frame = c.ws.Read()) {
      // Room pushes can arrive ahead of the reply, so only the frame with the request's id counts.
      if (!frame->contains("push") && (*frame)["id"] == 900) return (*frame)["data"];
    }
    return json(nullptr);
  };
  json annGot = reply(ann), bobGot = reply(bob);
  // Either player may win. What matters is that both servers give the same answer and the room
  // holds just that one letter, under the winner's uid.
  EXPECT_EQ(annGot, bobGot);
  EXPECT_TRUE(annGot["playerId"] == ann.uid || annGot["playerId"] == bob.uid) << annGot.dump();
  json room = ann.Op({{"op", "get"}, {"path", path}})["data"];
  EXPECT_EQ(room["addLetter"].size(), 1u);
  EXPECT_EQ(room["addLetter"][annGot["playerId"].get<std::string>()], annGot["letter"]);
}

// Every write before the kill has been answered, so each of them must be there afterwards. The
// same client connection is used throughout, so the server has to outlive the loss of Redis.
TEST_F(RedisServersTest, ARestartedRedisKeepsWhatItAcknowledgedAndTheServerReconnects) {
  auto server = StartServer();
  Client ann(server->bannerPort());
  ASSERT_TRUE(
      ann.Call("setPlayerProfile", {{"userId", ann.uid}, {"username", "Ann"}, {"avatarId", 3}})["ok"]);
  ASSERT_TRUE(
      ann.Op({{"op", "savedGameWrite"}, {"name", "main"}, {"data", "level 12"}, {"playedTime", 5000}})["ok"]);
  std::string id = ann.Call(
      "playerJoints", {{"playerId", ann.uid}, {"word", "planet"}, {"language", "English"}})["data"]["gameId"];

  redis->Kill();  // a crash: nothing more is flushed
  // With Redis down the server still answers, with an error code, and keeps the client connected.
  EXPECT_EQ(ann.Call("getUserInfo", {{"userId", ann.uid}})["code"], "Unavailable");
  // The running server was told the address only on its command line, so Redis has to come back at
  // the same one.
  redis->Start();

  // There is no retry here: the first call after the restart must already succeed.
  EXPECT_EQ(ann.Call("getUserInfo", {{"userId", ann.uid}})["data"]["username"], "Ann");
  json game = ann.Op({{"op", "savedGameRead"}, {"name", "main"}});
  EXPECT_EQ(game["data"]["data"], "level 12");
  EXPECT_EQ(ann.Op({{"op", "get"}, {"path", "matchRoot/matchRooms/" + id}})["data"]["players"],
            json::array({ann.uid}));
  // A server started after the restart finds the same account.
  auto later = StartServer();
  // The refresh token came from the first server, so a process that never saw that sign-in has to
  // accept it.
  json refreshed = WsClient(later->bannerPort())
                       .Request({{"op", "refreshToken"}, {"refreshToken", ann.user["refreshToken"]}});
  EXPECT_EQ(refreshed["data"]["uid"], ann.uid);
}

}  // namespace
}  // namespace tg::server::testing
