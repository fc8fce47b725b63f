// The duel functions' rules, on the embedded test engine and on Redis: pairing, the round's word checks,
// the extra letter's arbitration, leaving, battle results with Elo, the rematch and the rating board.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "server/duel_functions.h"
#include "tests/server/backend_fixture.h"
#include "tests/server/redis_server.h"

namespace tg::server::testing {
namespace {

using nlohmann::json;

// The engine's own server, made before the engine that connects to it and stopped after it.
struct EngineServer {
  // Stays null for the memory engine.
  std::unique_ptr<RedisServer> redis;
};

// The order of the bases matters. Engine() runs while BackendHarness is being built and stores
// into redis, so EngineServer must be built by then; on the way out the storage is destroyed
// first, while its server still runs.
class DuelTest : public ::testing::TestWithParam<std::string>, public EngineServer, public BackendHarness {
 protected:
  DuelTest() : BackendHarness(Engine()) { RegisterDuelFunctions(backend, DuelRules{}); }
  void SetUp() override {
    if (!storage) GTEST_SKIP() << "redis-server is not installed: the Redis engine's duel rules are not run";
  }

  std::unique_ptr<Storage> Engine() {
    if (GetParam() == "memory") return MakeMemoryStorage();
    if (!RedisServer::Installed()) return MakeMemoryStorage();  // SetUp skips
    // Returns once the server answers PING, so the storage below can connect at once.
    redis = std::make_unique<RedisServer>();
    return MakeRedisStorage("127.0.0.1", redis->port());
  }

  struct Player {
    json user;
    std::string uid;
    // One connection per player, so a test can see who was pushed what and can close one player's
    // connection without the other's.
    std::shared_ptr<RecordingPeer> connection = std::make_shared<RecordingPeer>();
  };
  // Signs in over the harness's shared peer, then stores a profile over the player's own
  // connection. The name given here is the one the rating board shows.
  Player NewPlayer(const std::string& name) {
    json user = Anonymous();
    Player player{user, user["uid"]};
    EXPECT_TRUE(
        Call(player, "setPlayerProfile", {{"userId", player.uid}, {"username", name}, {"avatarId", 1}})["ok"]
            .get<bool>());
    return player;
  }
  json Call(const Player& player, const std::string& name, json data) {
    return CallAs(player.user, name, std::move(data), player.connection);
  }
  // Expects success and returns the room as the joiner sees it; refused joins are tested through
  // Call() instead. Without a mode the field is not sent, and the room is a crab one.
  json Join(const Player& player, const std::string& word, const std::string& language = "English",
            const char* mode = nullptr) {
    json data = {{"playerId", player.uid}, {"word", word}, {"language", language}};
    if (mode) data["mode"] = mode;
    json reply = Call(player, "playerJoints", data);
    EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    return reply["data"];
  }
  // Reads the node straight from the backend, with no user's token, so a test can look into a room
  // whoever is in it.
  json Room(const std::string& gameId) { return backend.ReadNode("matchRoot/matchRooms/" + gameId); }
  json Match(const Player& player, const char* name, const std::string& matchId,
             json extra = json::object()) {
    extra["playerId"] = player.uid;
    extra["matchId"] = matchId;
    return Call(player, name, extra);
  }
  // Two players in one running crab round on "PLANET".
  std::string CrabRound(const Player& a, const Player& b) {
    // The first player's word becomes the room's; the joiner's "orange" is checked but not played.
    // The round starts once both have said they are ready.
    std::string id = Join(a, "planet")["gameId"];
    EXPECT_EQ(Join(b, "orange")["gameId"], id);
    Match(a, "playerSetReady", id);
    Match(b, "playerSetReady", id);
    return id;
  }
};

TEST_P(DuelTest, AJoinerGetsTheOldestLiveRoomOfItsModeAndLanguageAndItsWord) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob"), c = NewPlayer("Cid"), d = NewPlayer("Dan");
  json created = Join(a, "planet");
  EXPECT_EQ(created["players"], json::array({a.uid}));
  EXPECT_EQ(created["word"], "PLANET");
  EXPECT_EQ(created["mode"], "crab");
  // Written before the reply: the room and its lobby entry are there.
  EXPECT_EQ(Room(created["gameId"])["players"], json::array({a.uid}));
  EXPECT_TRUE(backend.ReadNode("matchRoot/crabLobby").contains(created["gameId"].get<std::string>()));

  // Another language and the battle mode never land in a crab room of English.
  EXPECT_EQ(Join(b, "собака", "Russian")["players"].size(), 1u);
  json battle = Join(c, "garden", "English", "battle");
  EXPECT_EQ(battle["players"].size(), 1u);
  EXPECT_EQ(backend.ReadNode("matchRoot/matchLobby")[battle["gameId"].get<std::string>()]["language"],
            "English");

  json joined = Join(d, "orange");
  EXPECT_EQ(joined["gameId"], created["gameId"]);
  EXPECT_EQ(joined["word"], "PLANET");
  EXPECT_EQ(joined["players"], json::array({a.uid, d.uid}));
  // A full room leaves the lobby, so a third player cannot be sent to it.
  EXPECT_FALSE(backend.ReadNode("matchRoot/crabLobby").contains(created["gameId"].get<std::string>()));
}

TEST_P(DuelTest, OfTwoOpenRoomsTheOlderIsPairedFirst) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob"), c = NewPlayer("Cid"), d = NewPlayer("Dan");
  std::string older = Join(a, "planet")["gameId"];
  // Bob opens a second room while Ann's entry is held aside, as a join racing on another process would.
  json held = backend.ReadNode("matchRoot/crabLobby");
  // With the lobby empty Bob finds no room to join and opens his own; otherwise he would be paired
  // with Ann.
  backend.WriteNode("matchRoot/crabLobby", json::object());
  // Gives the two rooms different ages while both are still young enough to be paired.
  now += 1;
  std::string younger = Join(b, "orange")["gameId"];
  json lobby = backend.ReadNode("matchRoot/crabLobby");
  // Puts Ann's entry back beside Bob's, so that Cid has two rooms to choose from.
  lobby.update(held);
  backend.WriteNode("matchRoot/crabLobby", lobby);

  EXPECT_EQ(Join(c, "garden")["gameId"], older);
  EXPECT_EQ(Join(d, "window")["gameId"], younger);
}

TEST_P(DuelTest, ARoomWhoseCreatorsWatchdogFiredIsNeverPaired) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob");
  json old = Join(a, "planet");
  now += 6;  // the lobby entry lives 6 s: the creator's 7 s watchdog less the joiner's ready delay
  json fresh = Join(b, "orange");
  EXPECT_NE(fresh["gameId"], old["gameId"]);
  EXPECT_EQ(fresh["players"], json::array({b.uid}));
  // Bob's join not only passed over the dead entry but also removed it from the lobby.
  EXPECT_FALSE(backend.ReadNode("matchRoot/crabLobby").contains(old["gameId"].get<std::string>()));
}

TEST_P(DuelTest, ASecondSearchOfTheSamePlayerReplacesItsOpenRoom) {
  Player a = NewPlayer("Ann");
  json first = Join(a, "planet");
  json second = Join(a, "orange");
  EXPECT_NE(second["gameId"], first["gameId"]);
  // The first room is marked as left by its creator, so it cannot be paired with someone while Ann
  // waits in the second.
  EXPECT_EQ(Room(first["gameId"])["playerStates"][a.uid]["state"], "leftLobby");
}

TEST_P(DuelTest, JoinRefusesWhatIsNotAWordOfTheLanguage) {
  Player a = NewPlayer("Ann");
  // Each row breaks one rule and is otherwise valid, so its message shows which check refused it.
  struct Case {
    json data;
    const char* message;
  } cases[] = {
      {{{"word", "собака"}, {"language", "English"}}, "the word is not a word of the language"},
      {{{"word", "pl4net"}, {"language", "English"}}, "the word is not a word of the language"},
      {{{"word", "a"}, {"language", "English"}}, "the word is not a word of the language"},
      {{{"word", "planet"}, {"language", "Klingon"}}, "unknown language"},
      {{{"word", "planet"}, {"language", "English"}, {"mode", "chess"}}, "unknown mode"},
  };
  for (auto& c : cases) {
    c.data["playerId"] = a.uid;
    json reply = Call(a, "playerJoints", c.data);
    EXPECT_EQ(reply["code"], "InvalidArgument") << c.data.dump();
    EXPECT_EQ(reply["message"], c.message) << c.data.dump();
  }
  // The word and language are valid, so it is the foreign playerId that is refused, and with a
  // different code from the cases above.
  json forged =
      Call(a, "playerJoints", {{"playerId", "someoneElse"}, {"word", "planet"}, {"language", "English"}});
  EXPECT_EQ(forged["code"], "PermissionDenied");
}

TEST_P(DuelTest, TheRoundAcceptsOnlyNewWordsOfTheRoomsLettersBeforeItsDeadline) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob"), outsider = NewPlayer("Eve");
  std::string id = Join(a, "planet")["gameId"];
  Join(b, "orange");
  // Two players in the room are not enough in a crab duel: words are refused until both are ready.
  EXPECT_EQ(Match(a, "playerWritesWord", id, {{"word", "plan"}})["message"], "the round has not started");
  Match(a, "playerSetReady", id);
  Match(b, "playerSetReady", id);
  // Exact because the clock has not moved since the second player became ready: 45 and 5 seconds
  // give a deadline 50 seconds away.
  EXPECT_DOUBLE_EQ(Room(id)["deadline"].get<double>(), now + 45 + 5);

  // The rows run in order on one room, so "PLAN" is a repeat because "plan" was accepted just
  // before it.
  struct Case {
    const char* word;
    const char* message;  // null: accepted
  } cases[] = {
      {"plan", nullptr},
      {"PLAN", "already written"},  // letters compare case-insensitively
      {"Net", nullptr},
      {"at", "too short"},  // the crab duel's minLettersInput
      {"planets", "letters not in the room word"},
      {"pplan", "letters not in the room word"},  // each letter as often as the room word has it
      {"plan3", "letters not in the room word"},
  };
  for (const auto& c : cases) {
    json reply = Match(a, "playerWritesWord", id, {{"word", c.word}});
    if (!c.message) {
      EXPECT_TRUE(reply["ok"].get<bool>()) << c.word << ": " << reply.dump();
    } else {
      EXPECT_EQ(reply["message"], c.message) << c.word;
    }
  }
  // Of the seven tries "plan" and "Net" were accepted. Words are stored in capitals, which is what
  // makes the repeat check ignore case.
  EXPECT_EQ(Room(id)["words"][a.uid].size(), 2u);
  EXPECT_TRUE(Room(id)["words"][a.uid].contains("NET"));
  // The rival's list is its own: the same word counts for it too.
  EXPECT_TRUE(Match(b, "playerWritesWord", id, {{"word", "plan"}})["ok"].get<bool>());
  // The word fits the room's letters and is new, so it is being outside the room that refuses it.
  EXPECT_EQ(Call(outsider, "playerWritesWord",
                 {{"matchId", id}, {"playerId", outsider.uid}, {"word", "lane"}})["code"],
            "PermissionDenied");
  // Half a second past the 50-second deadline. Ann has not written "lane" yet, so the refusal
  // below is about time.
  now += 50.5;
  EXPECT_EQ(Match(a, "playerWritesWord", id, {{"word", "lane"}})["message"], "the round is over");
}

TEST_P(DuelTest, TheExtraLetterGoesToTheFirstCallerOnceAndJoinsTheRoomWord) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob");
  std::string id = CrabRound(a, b);
  double deadline = Room(id)["deadline"];
  // A malformed try does not use up the extra letter: the next call still wins it.
  EXPECT_EQ(Match(a, "playerAddLetter", id, {{"word", "st"}})["message"], "one letter expected");
  json won = Match(a, "playerAddLetter", id, {{"word", "s"}});
  EXPECT_EQ(won["data"], json({{"playerId", a.uid}, {"letter", "S"}}));
  // Coming second is not an error. The loser gets the winner's id and letter, and its own "x" is
  // dropped.
  json lost = Match(b, "playerAddLetter", id, {{"word", "x"}});
  EXPECT_EQ(lost["data"], json({{"playerId", a.uid}, {"letter", "S"}}));
  EXPECT_EQ(Room(id)["addLetter"], json({{a.uid, "S"}}));
  // The letter adds 15 seconds once; the losing call must not add another 15.
  EXPECT_DOUBLE_EQ(Room(id)["deadline"].get<double>(), deadline + 15);
  // The granted letter counts for both players.
  EXPECT_TRUE(Match(b, "playerWritesWord", id, {{"word", "planets"}})["ok"].get<bool>());
  // PLANET with one S allows "planets", but "plantss" needs two.
  EXPECT_EQ(Match(b, "playerWritesWord", id, {{"word", "plantss"}})["message"],
            "letters not in the room word");
}

TEST_P(DuelTest, LeavingTellsTheRivalAndClosesTheLobbyEntry) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob"), c = NewPlayer("Cid");
  std::string alone = Join(a, "planet")["gameId"];
  // The creator was still alone, so the state is leftLobby; the same call in a paired room below
  // gives leftMatch.
  EXPECT_EQ(Call(a, "playerLeftLobby", {{"gameId", alone}})["data"]["state"], "leftLobby");
  EXPECT_NE(Join(b, "orange")["gameId"], alone);  // the left room is not paired

  std::string paired = Join(c, "garden")["gameId"];  // into b's room
  EXPECT_EQ(Call(b, "playerLeftLobby", {{"gameId", paired}})["data"]["state"], "leftMatch");
  EXPECT_EQ(Room(paired)["playerStates"][b.uid]["state"], "leftMatch");
  EXPECT_EQ(Match(c, "playerSetReady", paired)["message"], "the match is over");
  // Leaving twice is accepted and keeps the state, even when the second call is the other leaving
  // function.
  EXPECT_EQ(Match(b, "playerLeftMatch", paired)["data"]["state"], "leftMatch");
  // A room that exists but is not Ann's gives another code than one that does not exist.
  EXPECT_EQ(Call(a, "playerLeftLobby", {{"gameId", paired}})["code"], "PermissionDenied");
  EXPECT_EQ(Call(a, "playerLeftLobby", {{"gameId", "nosuchroom"}})["code"], "NotFound");
}

// A player whose connection closes (the app quit or was killed) leaves its room as "playerLeftLobby"
// would, while the room waits or its round runs: the rival hears it through the room. After a crab round
// nothing changes; a battle room is left after its round too (the rival would wait for a rematch).
TEST_P(DuelTest, AClosedConnectionLeavesItsRoomWhileTheRoomWaitsOrItsRoundRuns) {
  struct Case {
    const char* what;
    // Brings a room to the wanted moment and returns its id; goes is the player whose connection
    // is then closed.
    std::function<std::string(const Player& stays, const Player& goes)> room;
    const char* state;  // the state of the player who went, "" for none
  };
  const Case cases[] = {
      {"mid-round", [&](const Player& a, const Player& b) { return CrabRound(a, b); }, "leftMatch"},
      {"paired, not ready",
       [&](const Player& a, const Player& b) {
         std::string id = Join(a, "planet")["gameId"];
         Join(b, "orange");
         return id;
       },
       "leftMatch"},
      {"in the lobby", [&](const Player&, const Player& b) { return Join(b, "planet")["gameId"]; },
       "leftLobby"},
      {"after the round",
       [&](const Player& a, const Player& b) {
         std::string id = CrabRound(a, b);
         // Moves the clock one second past the deadline stored in the room, so the crab round is
         // over.
         now = Room(id)["deadline"].get<double>() + 1;
         return id;
       },
       ""},
      {"battle, mid-round",
       [&](const Player& a, const Player& b) {
         std::string id = Join(a, "planet", "English", "battle")["gameId"];
         Join(b, "orange", "English", "battle");
         return id;
       },
       "leftMatch"},
      {"battle, after the round",
       [&](const Player& a, const Player& b) {
         std::string id = Join(a, "planet", "English", "battle")["gameId"];
         Join(b, "orange", "English", "battle");
         // A battle round needs no ready calls: it started at the join above, and 70 seconds later
         // it is over.
         now += 70;
         return id;
       },
       "leftMatch"},
      {"battle, in the lobby",
       [&](const Player&, const Player& b) { return Join(b, "planet", "English", "battle")["gameId"]; },
       "leftLobby"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now += 200;  // every earlier lobby entry is dead
    Player a = NewPlayer("Ann"), b = NewPlayer("Bob");
    std::string id = c.room(a, b);
    Ask({{"op", "listen"}, {"token", a.user["idToken"]}, {"path", "matchRoot/matchRooms/" + id}},
        a.connection);
    // Drops what was pushed during the set-up, so anything found afterwards comes from the closed
    // connection.
    a.connection->pushed.clear();
    // Stands for the closing of the goer's connection; no request of that player's comes with it.
    backend.Forget(b.connection.get());
    json states = Room(id).value("playerStates", json::object());
    // A player without an entry, or a room without playerStates, reads as "", which is what the
    // crab room after its round expects.
    EXPECT_EQ(states.contains(b.uid) ? states[b.uid].value("state", "") : "", c.state);
    // A push is expected exactly when a state was written: the silent case must be silent for the
    // staying player too.
    EXPECT_EQ(!a.connection->pushed.empty(), !std::string(c.state).empty()) << "the staying player hears it";
    EXPECT_FALSE(backend.ReadNode("matchRoot/crabLobby").contains(id));
    EXPECT_FALSE(backend.ReadNode("matchRoot/matchLobby").contains(id));
    // The next case makes new players, so this one's listener is dropped before its connection
    // goes out of scope.
    backend.Forget(a.connection.get());
  }
}

TEST_P(DuelTest, AfterTheRivalsConnectionClosedTheRoundGoesOnForThePlayerWhoStayed) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob");
  std::string id = CrabRound(a, b);
  EXPECT_TRUE(Match(b, "playerWritesWord", id, {{"word", "plane"}})["ok"].get<bool>());
  // Bob leaves in mid-round, after one word of his was accepted.
  backend.Forget(b.connection.get());
  EXPECT_TRUE(Match(a, "playerWritesWord", id, {{"word", "planet"}})["ok"].get<bool>());
  EXPECT_EQ(Match(a, "playerAddLetter", id, {{"word", "s"}})["data"]["playerId"], a.uid);
  // Back on a connection of its own, the player who went may write nothing more.
  b.connection = std::make_shared<RecordingPeer>();
  EXPECT_EQ(Match(b, "playerWritesWord", id, {{"word", "lane"}})["message"], "the match is over");
  // Each word is stored with the time it was written, and the clock has not moved. Bob's word from
  // before he left is kept, while the refused "lane" left no trace.
  EXPECT_EQ(Room(id)["words"], json({{a.uid, {{"PLANET", now}}}, {b.uid, {{"PLANE", now}}}}));
}

TEST_P(DuelTest, ABattleResultAppliesEloOnceAndEveryAskerGetsTheSameOne) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob");
  std::string id = Join(a, "planet", "English", "battle")["gameId"];
  Join(b, "orange", "English", "battle");
  EXPECT_TRUE(Room(id).contains("deadline"));  // a battle round starts when the rival joins
  EXPECT_TRUE(Match(a, "playerWritesWord", id, {{"word", "at"}})["ok"].get<bool>());  // no length rule
  // With "at" before it this brings Ann to 2 + 5 = 7 letters against Bob's 4 for "lane"; these are
  // the points expected below.
  Match(a, "playerWritesWord", id, {{"word", "plane"}});
  Match(b, "playerWritesWord", id, {{"word", "lane"}});
  auto result = [&](const Player& p) {
    return Call(p, "getBattleResult", {{"userId", p.uid}, {"matchId", id}});
  };
  EXPECT_EQ(result(a)["message"], "the round is still running");
  now += 58.5;  // the clients' time-out: the last second of a round is not played
  json first = result(a);
  // Both start at 1400, so each is expected to score one half and the winner takes 10 from the
  // loser. If asking again applied the result again, Ann would reach 1420.
  json expected = {{"players", {a.uid, b.uid}}, {"points", {7, 4}}, {"ratings", {1410, 1390}}};
  EXPECT_EQ(first["data"], expected);
  EXPECT_EQ(result(b)["data"], expected);
  EXPECT_EQ(result(a)["data"], expected);
  json users = Call(a, "getUserInfo", {{"userId", a.uid}})["data"];
  // The stored profiles must agree with the reply: the rating and the win and loss counters are
  // written along with the result, and once.
  EXPECT_EQ(users["rating"], 1410);
  EXPECT_EQ(users["wins"], 1);
  EXPECT_EQ(Call(b, "getUserInfo", {{"userId", b.uid}})["data"]["loses"], 1);
  // The word is new for Bob and fits the letters, so it is refused because the round has been
  // decided.
  EXPECT_EQ(Match(b, "playerWritesWord", id, {{"word", "plan"}})["message"], "the round is over");
  Player c = NewPlayer("Cid"), d = NewPlayer("Dan");
  std::string crab = CrabRound(c, d);
  EXPECT_EQ(Call(c, "getBattleResult", {{"userId", c.uid}, {"matchId", crab}})["message"],
            "not a battle match");
}

TEST_P(DuelTest, ARematchStartsANewRoundOnTheFirstOfferedWordOnceBothAreReady) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob");
  std::string id = Join(a, "planet", "English", "battle")["gameId"];
  Join(b, "orange", "English", "battle");
  // Bob writes nothing, so Ann wins the first round by 5 to 0.
  Match(a, "playerWritesWord", id, {{"word", "plane"}});
  now += 70;
  // A refused offer does not count as ready. It would be the first offer, whose word is the one to
  // be played.
  EXPECT_EQ(Match(a, "playerReadyForRematch", id, {{"word", "planet"}})["message"],
            "the word is the current word");
  // An offer decides the round that ended, if nobody asked yet.
  EXPECT_TRUE(Match(a, "playerReadyForRematch", id, {{"word", "garden"}})["ok"].get<bool>());
  // Results are kept by round number, here "1", so the next round does not overwrite them.
  EXPECT_EQ(Room(id)["results"]["1"]["ratings"], json::array({1410, 1390}));
  // One offer changes nothing yet: the new word waits until both are ready.
  EXPECT_EQ(Room(id)["word"], "PLANET");
  // Only the first offer's word is played: a second offer drawing the current word is no refusal.
  EXPECT_TRUE(Match(b, "playerReadyForRematch", id, {{"word", "planet"}})["ok"].get<bool>());
  json room = Room(id);
  EXPECT_EQ(room["word"], "GARDEN");
  EXPECT_EQ(room["round"], 2);
  // The words and states of the first round are gone, so the old words neither score again nor
  // count as already written.
  EXPECT_FALSE(room.contains("words"));
  EXPECT_FALSE(room.contains("playerStates"));
  EXPECT_TRUE(Match(b, "playerWritesWord", id, {{"word", "garden"}})["ok"].get<bool>());
  now += 70;
  json second = Call(b, "getBattleResult", {{"userId", b.uid}, {"matchId", id}})["data"];
  EXPECT_EQ(second["points"], json::array({0, 6}));
  // From 1410 against 1390 Ann is expected to score about 0.53, so her loss costs more than the 10
  // of an even match: 1410 - 10.6 gives 1399 and 1390 + 10.6 gives 1401.
  EXPECT_EQ(second["ratings"], json::array({1399, 1401}));
}

TEST_P(DuelTest, TheRatingBoardListsAscendingRatingsWithOnlyTheCallersOwnId) {
  Player a = NewPlayer("Ann"), b = NewPlayer("Bob"), c = NewPlayer("Cid");
  std::string id = Join(a, "planet", "English", "battle")["gameId"];
  Join(b, "orange", "English", "battle");
  // Gives Ann the win over Bob, while Cid never plays.
  Match(a, "playerWritesWord", id, {{"word", "plane"}});
  now += 70;
  Call(a, "getBattleResult", {{"userId", a.uid}, {"matchId", id}});

  auto board = [&](const Player& p) {
    json reply = Call(p, "getLeaderboard", {{"playerId", p.uid}});
    EXPECT_TRUE(reply["data"].is_string()) << reply.dump();  // the board travels as one JSON string
    return json::parse(reply["data"].get<std::string>());
  };
  json mine = board(a);
  // Bob's 1390 comes before Ann's 1410, and his id is blanked because Ann is the one asking. Cid
  // has a profile but no battle, and is not listed.
  EXPECT_EQ(mine["users"], json::parse(R"([{"u": "Bob", "w": 0, "r": 1390, "i": ""},
                                           {"u": "Ann", "w": 1, "r": 1410, "i": ")" +
                                       a.uid + R"("}])"));
  // Counted from 0 in the ascending list, so Ann in the second row is at 1; -1 below means the
  // caller is not on the board.
  EXPECT_EQ(mine["playerPos"], 1);
  json theirs = board(c);
  EXPECT_EQ(theirs["playerPos"], -1);
  for (const auto& row : theirs["users"]) EXPECT_EQ(row["i"], "");
}

// Runs each duel test once per engine, with the engine's name in the test's name, so a failure
// shows which one it was.
INSTANTIATE_TEST_SUITE_P(Engines, DuelTest, ::testing::Values("memory", "redis"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tg::server::testing
