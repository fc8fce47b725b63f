// The duel protocol client against the real server on loopback: a join that creates a room, a second
// player joining it, the rival's profile found, both ready; in the round the rival's words come through
// the room listener until it is detached, and the extra letter goes to the first who asks for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duels/duel_connect.h"
#include "duels/duel_listener.h"
#include "duels/duel_proxy.h"
#include "duels/game_info.h"
#include "tests/duels/backend_hub_test.h"

namespace tg {
namespace {

class DuelBackend : public BackendHubTest {
 protected:
  void TearDown() override { DuelProxy::gameInfo().reset(); }

  // A room of this client and the rival, both ready.
  std::shared_ptr<GameInfo> ReadyRoom() {
    auto connect = std::make_shared<DuelConnect>();
    bool created = false, failed = false, ready = false;
    std::shared_ptr<GameInfo> found;
    connect->Connect(
        "АРБУЗ", [&](std::shared_ptr<GameInfo> room) { found = room; }, [&] { created = true; }, [] {},
        [&] { failed = true; });
    RunFor([&] { return created || failed; });
    EXPECT_TRUE(created) << "the first join creates a room" << Logged();
    if (!created) return nullptr;
    const engine::Json join =
        RivalCall("playerJoints",
                  {{"playerId", rivalId}, {"word", "КОШКА"}, {"language", "Russian"}, {"mode", "crab"}})
            .data;
    EXPECT_EQ(join.value("word", ""), "АРБУЗ") << "the joiner gets the room's word";
    RunFor([&] { return found != nullptr; });
    EXPECT_NE(found, nullptr);
    if (!found) return nullptr;
    const Player* other = found->GetRivalInfo();
    EXPECT_TRUE(other && other->playerInfo.username == "Соперник");
    auto subscription = connect->OnAllPlayersReady.Subscribe([&] { ready = true; });
    connect->StopListening();
    connect->PlayerSetReady(DuelProxy::GetPlayerId(), found->gameId);
    RivalCall("playerSetReady", {{"playerId", rivalId}, {"matchId", found->gameId}});
    RunFor([&] { return ready; });
    EXPECT_TRUE(ready);
    connect->StopListening();
    return found;
  }
};

TEST_F(DuelBackend, TheRivalsWordsComeThroughTheRoomUntilTheListenerIsDetached) {
  std::shared_ptr<GameInfo> room = ReadyRoom();
  ASSERT_NE(room, nullptr);
  std::vector<std::string> heard;
  auto words = room->OnNewWordFound.Subscribe([&](const std::string& word, const std::string& id) {
    if (id != DuelProxy::GetPlayerId()) heard.push_back(word);
  });
  auto listener = std::make_shared<DuelListener>();
  listener->ListenToDuel(room);
  RivalCall("playerWritesWord", {{"matchId", room->gameId}, {"playerId", rivalId}, {"word", "БАР"}});
  RunFor([&] { return !heard.empty(); });
  EXPECT_EQ(heard, std::vector<std::string>{"БАР"});
  // A second listener that stays attached tells when the next change has been pushed.
  auto witnessRoom = std::make_shared<GameInfo>();
  witnessRoom->gameId = room->gameId;
  witnessRoom->playerInfoList = room->playerInfoList;
  bool witnessed = false;
  auto witness = witnessRoom->OnNewWordFound.Subscribe(
      [&](const std::string& word, const std::string&) { witnessed |= word == "РАБ"; });
  auto stays = std::make_shared<DuelListener>();
  stays->ListenToDuel(witnessRoom);
  listener->ListenToGame(room->gameId, false);
  EXPECT_FALSE(listener->listening());
  RivalCall("playerWritesWord", {{"matchId", room->gameId}, {"playerId", rivalId}, {"word", "РАБ"}});
  RunFor([&] { return witnessed; });
  ASSERT_TRUE(witnessed);
  EXPECT_EQ(heard, std::vector<std::string>{"БАР"}) << "nothing after the detach";
}

TEST_F(DuelBackend, TheExtraLetterGoesToTheFirstWhoAsks) {
  std::shared_ptr<GameInfo> room = ReadyRoom();
  ASSERT_NE(room, nullptr);
  DuelProxy::gameInfo() = room;
  std::optional<AddLetterInfo> mine;
  bool answered = false;
  DuelProxy::PlayerAddLetter("О", [&](std::optional<AddLetterInfo> info) {
    mine = info;
    answered = true;
  });
  RunFor([&] { return answered; });
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->playerId, DuelProxy::GetPlayerId());
  const engine::Json late =
      RivalCall("playerAddLetter", {{"matchId", room->gameId}, {"playerId", rivalId}, {"word", "А"}}).data;
  EXPECT_EQ(late.value("playerId", ""), DuelProxy::GetPlayerId()) << "the race is lost: the winner is named";
}

}  // namespace
}  // namespace tg
