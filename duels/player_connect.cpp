/*
 * Drives a developer window that joins a real duel room and shows the words of both players.
 * Control runs from `Start` to `OnConnected`, then on a tap through `CloudBridge` to `OnJoined`,
 * which stores the room and attaches a listener; each room value then passes through `OnRoom` to
 * `ShowWords`. Written words are only sent: they reach the screen when the room reports them back.
 * `gameInfo`, `initGame` and `listener_` hold the state of the current room, so one window follows
 * one room at a time.
 */
#include "duels/player_connect.h"

#include <algorithm>

#include "core/canvas_wins.h"
#include "core/firebase_controller.h"
#include "core/game_manager.h"
#include "duels/battle_backend.h"
#include "duels/elo_rating_test.h"
#include "engine/art/palette.h"
#include "engine/core/context_instance.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/win_basic.h"
#include "ui/window_card.h"

namespace tg {

namespace {

// The harness plays the battle mode: its round starts when the second player joins, so words can be
// written with no ready step.
constexpr const char* kMode = "battle";

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + "\n";
  return text;
}

}  // namespace

void PlayerConnect::Start() {
  // Each button stays hidden until its step is possible: joining needs a user id, writing a word
  // needs a room value that names a player.
  if (connectButton) connectButton->SetActive(false);
  if (addWordButton) addWordButton->SetActive(false);
  // The window may open long after the connection was made, when OnConnected has already been raised.
  if (FirebaseController::HasSignedInUser()) return OnConnected();
  UpdateInfoText("Waiting for the backend and a signed-in user");
  if (FirebaseController* firebase = FirebaseController::Instance()) {
    connected_ = firebase->OnConnected.Subscribe(this, [this] { OnConnected(); });
  }
}

void PlayerConnect::OnDestroy() {
  BattleBackend::Unlisten(listener_);
  listener_ = 0;
}

void PlayerConnect::OnConnected() {
  // Dropping the subscription makes this run once, so a later connection event cannot bring the
  // join button back in the middle of a game.
  connected_ = {};
  // The server takes only the caller's own id, so the typed name is only what the lines show.
  playerName = BattleBackend::UserId();
  if (playerName.empty()) return UpdateInfoText("No signed-in backend user");
  // The typed name is read once, here; later edits of the field do not change the lines shown.
  shownName = inputField && !inputField->text().empty() ? inputField->text() : playerName;
  if (connectButton) connectButton->SetActive(true);
  UpdateInfoText("Игрок " + shownName + " онлайн");
}

void PlayerConnect::PlayerWantsToPlay() {
  if (playerName.empty()) return;
  UpdateInfoText(shownName + " хочет сыграть");
  // Hiding the button prevents a second join while the first is under way. `OnJoined` shows it
  // again if the reply brings no usable room.
  if (connectButton) connectButton->SetActive(false);
  PlayerJoins2();
}

void PlayerConnect::PlayerJoins2() {
  // Clearing the flag lets the first value of the next room replace the player list instead of
  // adding to the old one.
  initGame = false;
  CloudBridge* bridge = CloudBridge::Instance();
  if (!bridge) return;
  bridge->PlayerWantsToConnect2(
      playerName, JoinWord(CloudBridge::Language()),
      [ref = engine::Ref<PlayerConnect>(this)](const std::optional<engine::Json>& data) {
        if (PlayerConnect* self = ref.get()) self->OnJoined(data);
      });
}

std::string PlayerConnect::JoinWord(const std::string& language) {
  // Both words have six letters, and any language other than Russian gets the Latin one.
  return language == "Russian" ? "СЛОВОО" : "WORDSS";
}

void PlayerConnect::OnJoined(const std::optional<engine::Json>& data) {
  if (!data) {
    if (connectButton) connectButton->SetActive(true);
    return;
  }
  GameInfo info;
  // A reply can be readable and still name no room, so the id is checked as well as the parse.
  // Without an id the listener's path would end at the parent of all rooms.
  if (!engine::FromJsonOverwrite(engine::DumpCompact(*data), info) || info.gameId.empty()) {
    engine::Log::Error("The join reply names no room");
    if (connectButton) connectButton->SetActive(true);
    return;
  }
  engine::Log::Info(info.word);
  UpdateInfoText(info.players.size() < 2 ? "Игрок " + shownName + " в ожидании."
                                         : "Игрок " + shownName + " присоединился. Матч начался!");
  // This must be stored before listening begins: `OnRoom` ignores values while `gameInfo` is
  // empty, so a value delivered at once would be lost.
  gameInfo = info;
  ListenToGame(info.gameId, [ref = engine::Ref<PlayerConnect>(this)](const engine::Json& room) {
    if (PlayerConnect* self = ref.get()) self->OnRoom(room);
  });
}

void PlayerConnect::ListenToGame(const std::string& matchId,
                                 std::function<void(const engine::Json&)> onEvent) {
  const std::string path = std::string(MATCH_PATH) + "/" + matchId;
  engine::Log::Info(playerName + " слушает " + path);
  // The previous room's listener is released first; otherwise values from two rooms would feed the
  // same word lists.
  BattleBackend::Unlisten(listener_);
  listener_ = BattleBackend::Listen(
      path, [name = playerName, onEvent = std::move(onEvent)](const engine::Json& room) {
        engine::Log::Info("OnEvent for " + name);
        if (onEvent) onEvent(room);
      });
}

void PlayerConnect::OnRoom(const engine::Json& room) {
  // A value that is not an object, such as null for a room that no longer exists, leaves the last
  // words on screen.
  if (!gameInfo || !room.is_object()) return;
  // The list is built from the first value that names at least one player. For example, ["a"]
  // creates the list with a; a later ["a", "b"] skips this block, and the loop further down
  // appends b while a keeps the words gathered so far.
  if (!initGame) {
    std::vector<Player> players;
    if (auto it = room.find("players"); it != room.end() && it->is_array()) {
      for (const engine::Json& id : *it) {
        if (id.is_string()) players.push_back({id.get<std::string>(), {}});
      }
    }
    if (!players.empty()) {
      gameInfo->playerInfoList = std::move(players);
      initGame = true;
      if (addWordButton) addWordButton->SetActive(true);
    }
  }
  engine::Log::Info(playerName + ":" + engine::DumpCompact(room));
  // A room with its rival joined names both players; the first snapshot may hold only the creator.
  if (auto it = room.find("players"); it != room.end() && it->is_array()) {
    for (const engine::Json& id : *it) {
      if (!id.is_string()) continue;
      auto& list = gameInfo->playerInfoList;
      if (std::none_of(list.begin(), list.end(), [&](const Player& p) { return p.playerId == id; })) {
        list.push_back({id.get<std::string>(), {}});
      }
    }
  }
  auto words = room.find("words");
  if (words != room.end() && words->is_object()) {
    for (Player& player : gameInfo->playerInfoList) {
      // Words are stored by player id and then by the word itself, as in {"a": {"word": value}}.
      // The inner key is what is shown; its value is not used.
      auto own = words->find(player.playerId);
      if (own == words->end() || !own->is_object()) continue;
      for (const auto& [word, acceptedAt] : own->items()) {
        // Each value carries the room's words so far, so known ones come round again and are
        // skipped. The list only grows: a word that disappears from the room stays shown.
        if (std::find(player.words.begin(), player.words.end(), word) == player.words.end()) {
          player.words.push_back(word);
        }
      }
    }
  }
  ShowWords();
}

void PlayerConnect::ShowWords() {
  if (!gameInfo) return;
  for (const Player& player : gameInfo->playerInfoList) {
    // Every player other than this one writes to the rival column, replacing its text, which suits
    // a room of two.
    UpdateWordsText(player.playerId == playerName ? mainWordsText : rivalWordsText, player.words);
  }
}

void PlayerConnect::AddWord() {
  CloudBridge* bridge = CloudBridge::Instance();
  if (!gameInfo || !bridge) return;
  // Nothing is added to the local list here, so a word that the room does not take up never
  // appears.
  bridge->AddWord2({gameInfo->gameId, playerName, GenerateWord(gameInfo->word)});
}

std::string PlayerConnect::GenerateWord(const std::string& roomWord) {
  // Shuffling and cutting are done on whole code points, because a Cyrillic letter takes two bytes
  // in UTF-8 and cutting bytes could split it.
  std::u32string letters = engine::Utf8ToU32(roomWord);
  engine::Random::Shuffle(letters);
  // For a six-letter room word `most` is 5 and the range below is 2 to 6 with the upper end
  // excluded, giving 2 to 5 letters. A three-letter word gives 2 or 3.
  const int most = std::min<int>(5, static_cast<int>(letters.size()));
  // With no letter or just one there is no valid range starting at 2, so the text is returned
  // whole.
  if (most < 2) return engine::U32ToUtf8(letters);
  letters.resize(engine::Random::Range(2, most + 1));
  return engine::U32ToUtf8(letters);
}

void PlayerConnect::UpdateInfoText(const std::string& message) {
  if (infoText) infoText->SetText(message);
}

void PlayerConnect::UpdateWordsText(engine::Text* text, const std::vector<std::string>& words) {
  if (text) text->SetText(Joined(words));
}

CloudBridge* CloudBridge::Instance() {
  return engine::ContextInstance<CloudBridge>::Find();
}

void CloudBridge::Awake() {
  engine::ContextInstance<CloudBridge>::Claim(this);
}

void CloudBridge::OnDestroy() {
  engine::ContextInstance<CloudBridge>::Clear(this);
}

std::string CloudBridge::Language() {
  return ToString(GameManager::Instance().GameLanguage());
}

void CloudBridge::PlayerWantsToConnect2(const std::string& playerId, const std::string& word,
                                        std::function<void(const std::optional<engine::Json>&)> onResult) {
  // The language is read again here rather than passed in; it is the same source the caller used
  // to choose the join word.
  const engine::Json data{{"playerId", playerId}, {"word", word}, {"language", Language()}, {"mode", kMode}};
  BattleBackend::Call("playerJoints", data, /*logReply=*/true, std::move(onResult));
}

void CloudBridge::AddWord2(const PlayerConnect::PlayerWord& playerWord) {
  const engine::Json data{
      {"matchId", playerWord.matchId}, {"playerId", playerWord.playerId}, {"word", playerWord.word}};
  // No reply handler is given: an accepted word is noticed only through the room listener.
  BattleBackend::Call("playerWritesWord", data, /*logReply=*/false, nullptr);
}

void CloudBridge::CloudFunctionTest() {
  engine::Log::Info("Start CloudFunctionTest");
}

void RegisterBackendHarnessWindow() {
  // The code inside runs when the template is built, not at registration, so each opened window
  // gets its own components and callbacks.
  engine::Resources::RegisterTemplate("Windows/Wins/backendHarnessWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    namespace pal = engine::palette;
    Win_Basic* window = nullptr;
    engine::GameObject* card = BuildDeveloperWindow(root, "Match backend test", &window);
    // The bridge sits on the same card as the component that uses it, so the window needs no other
    // object to supply one.
    card->AddComponent<CloudBridge>();
    auto* connect = card->AddComponent<PlayerConnect>();
    connect->infoText = WrappedText(card, "InfoText", 500, 40, {860, 150});
    connect->inputField = BuildNameField(card, 360);
    auto button = [&](const char* name, const char* caption, float y, std::function<void()> onClick) {
      engine::GameObject* go = Button(name, card, "", y, std::move(onClick));
      go->transform().SetSizeDelta({760, 130});
      go->GetComponentInChildren<engine::Text>(true)->SetText(caption);
      return go;
    };
    connect->connectButton =
        button("PlayerWantsToPlay", "Join the lobby", 210, Call(connect, &PlayerConnect::PlayerWantsToPlay));
    connect->addWordButton = button("AddWord", "Write a word", 60, Call(connect, &PlayerConnect::AddWord));
    auto column = [&](const char* name, float x) {
      engine::GameObject* box = Place(name, card, {0.5f, 0.5f}, {x, -270}, {420, 520});
      // The two boxes are 420 wide with centres 440 apart, which leaves a gap of 20 between them.
      Picture(box, "rounded:0.1", pal::navy);
      engine::Text* text =
          Write(Cover("Text", box, 20), "", 36, pal::pearl, false, engine::TextAnchor::UpperCenter);
      // Words come from the room and may be the rival's, so any markup in them is shown as plain
      // characters.
      text->SetSupportRichText(false);
      return text;
    };
    connect->mainWordsText = column("MainWords", -220);
    connect->rivalWordsText = column("RivalWords", 220);
    // The Elo test logs when its component starts: each tap starts one.
    button("EloRatingTest", "Elo test (log)", -620, [ref = engine::Ref<engine::GameObject>(card)] {
      if (engine::GameObject* go = ref.get()) go->AddComponent<EloRatingTest>();
    });
    CornerCloseButton(window, card, "CloseButton");
  });
}

}  // namespace tg
