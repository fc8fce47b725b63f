// The match backend's developer harness against the real server: it joins with the signed-in user's id,
// the game's language and a word of that language, hears the rival join through the room, and writes
// words made of the room word's letters, which the server accepts. The payloads it used to send are
// refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "duels/elo_rating_test.h"
#include "duels/player_connect.h"
#include "engine/random/random.h"
#include "engine/text/utf8.h"
#include "engine/ui/text.h"
#include "tests/duels/backend_hub_test.h"

namespace tg {
namespace {

class BackendHarness : public BackendHubTest {
 protected:
  // Builds the harness by hand: the object with its bridge and the connect component, then a child
  // object for every text and button the component refers to. The fields are set before the world
  // is stepped again.
  PlayerConnect* MakeHarness() {
    engine::GameObject* go = engine::GameObject::Create("Harness");
    go->AddComponent<CloudBridge>();
    auto* connect = go->AddComponent<PlayerConnect>();
    auto text = [&](const char* name) {
      return engine::GameObject::Create(name, go)->AddComponent<engine::Text>();
    };
    connect->infoText = text("Info");
    connect->mainWordsText = text("Main");
    connect->rivalWordsText = text("Rival");
    connect->connectButton = engine::GameObject::Create("Connect", go);
    connect->addWordButton = engine::GameObject::Create("AddWord", go);
    return connect;
  }
  // Needs a signed-in user, because currentUser() is dereferenced unchecked; SetUp asserts that
  // there is one.
  std::string OwnId() { return FirebaseController::Instance()->Auth->currentUser()->uid; }
};

// Tells whether the word can be laid with the room word's letters, each used at most once and in
// any order. Every match is erased from the pool: "СЛОВОО" has three О, so "ООО" fits and a fourth
// О finds none left. Decoding to code points first makes a Cyrillic letter one element rather than
// two bytes. An empty word fits any room word.
bool LettersOf(const std::string& word, const std::string& roomWord) {
  std::u32string pool = engine::Utf8ToU32(roomWord);
  for (char32_t c : engine::Utf8ToU32(word)) {
    auto it = std::find(pool.begin(), pool.end(), c);
    if (it == pool.end()) return false;
    pool.erase(it);
  }
  return true;
}

TEST_F(BackendHarness, JoinsHearsTheRivalAndWritesWordsTheServerAccepts) {
  PlayerConnect* connect = MakeHarness();
  // RunFor gives up silently when its time is over, so the checks after each wait are what report
  // a failure.
  RunFor([&] { return !connect->playerName.empty(); });
  ASSERT_TRUE(connect->connectButton->activeSelf());
  EXPECT_FALSE(connect->addWordButton->activeSelf());
  EXPECT_EQ(connect->playerName, OwnId()) << "the id sent is the signed-in user's";
  connect->PlayerWantsToPlay();
  RunFor([&] { return connect->gameInfo.has_value(); });
  ASSERT_TRUE(connect->gameInfo) << Logged();
  EXPECT_EQ(connect->infoText->text(), "Игрок " + OwnId() + " в ожидании.");
  EXPECT_EQ(connect->gameInfo->word, "СЛОВОО");

  // The rival offers another word, КОШКА, but joins the room that is already waiting. The equal
  // game ids show this, and the words written later are still measured against СЛОВОО.
  const engine::Json join =
      RivalCall("playerJoints",
                {{"playerId", rivalId}, {"word", "КОШКА"}, {"language", "Russian"}, {"mode", "battle"}})
          .data;
  EXPECT_EQ(join.value("gameId", ""), connect->gameInfo->gameId);
  // Waits for both signs of the rival, the button and the second entry in the player list, as the
  // test relies on each of them.
  RunFor(
      [&] { return connect->addWordButton->activeSelf() && connect->gameInfo->playerInfoList.size() == 2; });
  ASSERT_TRUE(connect->addWordButton->activeSelf());

  connect->AddWord();
  RunFor([&] { return !connect->mainWordsText->text().empty(); });
  const std::string written = connect->mainWordsText->text();
  ASSERT_FALSE(written.empty()) << "the server accepted the harness's word" << Logged();
  // The text holds the word with a line break after it, so the last byte is cut off before the
  // letters are compared. The assertion above keeps size() - 1 from wrapping round on an empty
  // text.
  EXPECT_TRUE(LettersOf(written.substr(0, written.size() - 1), "СЛОВОО")) << written;

  // В, О and Л are all in СЛОВОО, so the server takes the rival's word and the harness learns of
  // it through the room.
  RivalCall("playerWritesWord",
            {{"matchId", join.value("gameId", "")}, {"playerId", rivalId}, {"word", "ВОЛ"}});
  RunFor([&] { return !connect->rivalWordsText->text().empty(); });
  EXPECT_EQ(connect->rivalWordsText->text(), "ВОЛ\n");
}

TEST_F(BackendHarness, TheOldPayloadsAreRefused) {
  // A started battle room of this player and the rival, for the word case.
  const std::string own = OwnId();
  // Calls go straight through the SDK, without PlayerConnect, so the test can send payloads the
  // harness itself would not build.
  platform::BackendSdk& sdk = *FirebaseController::Instance()->Functions;
  const engine::Json room =
      RivalCall("playerJoints",
                {{"playerId", rivalId}, {"word", "СЛОВОО"}, {"language", "Russian"}, {"mode", "battle"}})
          .data;
  ASSERT_TRUE(CallOf(sdk, "playerJoints",
                     {{"playerId", own}, {"word", "СЛОВОО"}, {"language", "Russian"}, {"mode", "battle"}})
                  .ok);
  const std::string matchId = room.value("gameId", "");
  // Each case spoils one thing the server checks and keeps the fields around it valid, so the
  // expected message names that one cause. The table is built after the joins because it copies
  // the match id and the user's own id.
  struct Case {
    const char* what;
    const char* function;
    engine::Json data;
    const char* code;
    const char* message;
  } cases[] = {
      {"a typed player id",
       "playerJoints",
       {{"playerId", "Вася"}, {"word", "СЛОВОО"}, {"language", "Russian"}},
       "PermissionDenied",
       "\"playerId\" is not the signed-in user"},
      {"no language",
       "playerJoints",
       {{"playerId", own}, {"word", "СЛОВОО"}},
       "InvalidArgument",
       "missing \"language\""},
      {"random Latin letters",
       "playerWritesWord",
       {{"matchId", matchId}, {"playerId", own}, {"word", "QXZ"}},
       "InvalidArgument",
       "letters not in the room word"},
  };
  for (const Case& c : cases) {
    const platform::BackendResult answer = CallOf(sdk, c.function, c.data);
    EXPECT_FALSE(answer.ok) << c.what;
    EXPECT_EQ(answer.errorCode, c.code) << c.what;
    EXPECT_EQ(answer.errorMessage, c.message) << c.what;
  }
}

TEST(BackendHarnessWordTest, GeneratedWordsAreTwoToFiveLettersOfTheRoomWord) {
  engine::testing::World world;
  // A fixed seed makes all 200 draws per room word repeat from run to run.
  engine::Random::InitState(7);
  for (const char* roomWord : {"СЛОВОО", "WORDSS", "АБ"}) {
    for (int i = 0; i < 200; ++i) {
      const std::string word = PlayerConnect::GenerateWord(roomWord);
      const size_t length = engine::Utf8Length(word);
      EXPECT_GE(length, 2u) << roomWord;
      // The upper limit is five letters or the whole room word if that is shorter: "СЛОВОО" allows
      // two to five, while "АБ" leaves exactly two.
      EXPECT_LE(length, std::min<size_t>(5, engine::Utf8Length(roomWord))) << roomWord;
      EXPECT_TRUE(LettersOf(word, roomWord)) << word;
    }
  }
}

// By the Elo formula a 1200 player expects 1 / (1 + 10^(-200 / 400)) = 0.759747 against 1000. A
// draw scores 0.5, and 32 * (0.5 - 0.759747) = -8.3119, which gives 1191.6881 and 1008.3119.
TEST(EloRatingTestHarness, TheDefaultsLogTheSameDrawUpdateInEachOfTheHundredRounds) {
  engine::testing::World world;
  engine::GameObject::Create("Elo")->AddComponent<EloRatingTest>();
  world.Step();
  EXPECT_TRUE(world.Logged("playerA=1200, playerB=1000"));
  EXPECT_TRUE(world.Logged("round 1"));
  EXPECT_TRUE(world.Logged("round 100"));
  EXPECT_FALSE(world.Logged("round 101"));
  int updates = 0;
  for (const engine::LogEntry& e : engine::Log::Recent())
    updates += e.text == "playerA=1191.6881, playerB=1008.3119";
  // A hundred identical lines mean that every round starts again from 1200 and 1000; ratings
  // carried over would change the second line already.
  EXPECT_EQ(updates, 100);
}

}  // namespace
}  // namespace tg
