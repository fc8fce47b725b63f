/*
 * Plays one client's side of a two-player word round through the match backend. Start asks to join
 * and sets a waiting timer; OnJoinReply builds gameInfo and attaches the room listener, which
 * feeds room snapshots to OnMatchValueChanged. The first snapshot with two players sets initGame
 * and starts the round, and GameInfo filters what later ones repeat. GetBattleResult detaches the
 * listener while it asks for the result and attaches it again after the reply, so that a rematch
 * word can be noticed. Callbacks that touch the controller hold a Ref and check it, because an
 * answer can outlive the component.
 */
#include "duels/battle_controller.h"

#include <algorithm>

#include "core/analytics_controller.h"
#include "core/battle_settings.h"
#include "core/game_manager.h"
#include "core/user_profile.h"
#include "duels/battle_backend.h"
#include "duels/battle_widgets.h"
#include "duels/get_random_word_from_list.h"
#include "duels/lobby_listener.h"
#include "engine/core/context_instance.h"
#include "engine/core/log.h"
#include "engine/text/letter_case.h"
#include "ui/waiting_panel.h"

namespace tg {

namespace {

// A missing field, a null and a value of another type all become an empty string, so callers need
// only one emptiness test.
std::string Text(const engine::Json& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

// The values of an object's children, or an array's entries.
std::vector<const engine::Json*> Children(const engine::Json& node) {
  // The entries point into `node`, so the caller must keep it alive while using them; a scalar or
  // null gives an empty list.
  std::vector<const engine::Json*> out;
  if (node.is_object() || node.is_array())
    for (const auto& child : node) out.push_back(&child);
  return out;
}

// Does nothing where no LobbyListener exists, so leaving a battle needs no check of its own.
void StartLobbyListener() {
  if (LobbyListener* lobby = LobbyListener::Instance()) lobby->StartListenToLobby();
}

void StopLobbyListener() {
  if (LobbyListener* lobby = LobbyListener::Instance()) lobby->StopListenToLobby();
}

}  // namespace

// ---- GameInfo ----

void BattleController::GameInfo::AddWordByPlayer(const std::string& id, const std::string& word) {
  // Snapshots carry the whole word list again, so a word already stored is dropped here and the
  // event fires once per player and word. A player id missing from playerInfoList is ignored.
  BattlePlayer* player = GetPlayerById(id);
  if (!player || std::find(player->words.begin(), player->words.end(), word) != player->words.end()) return;
  player->words.push_back(word);
  OnNewWordFound.Invoke(word, id);
}

void BattleController::GameInfo::SetPlayerState(const std::string& id, const std::string& state) {
  // A player's first state is added and a changed one overwrites the old; both reach the event
  // below. An equal state returns early, so repeated snapshots do not announce it again.
  auto it = std::find_if(playersState.begin(), playersState.end(),
                         [&](const PlayerState& s) { return s.playerId == id; });
  if (it == playersState.end()) {
    playersState.push_back({id, state});
  } else if (it->state == state) {
    return;
  } else {
    it->state = state;
  }
  OnPlayerStateUpdate.Invoke(id, state);
}

BattlePlayer* BattleController::GameInfo::GetPlayerById(const std::string& id) {
  // The pointer goes into playerInfoList and is valid only until that vector is replaced or grows;
  // look the player up again in later callbacks.
  auto it = std::find_if(playerInfoList.begin(), playerInfoList.end(),
                         [&](const BattlePlayer& p) { return p.id == id; });
  return it == playerInfoList.end() ? nullptr : &*it;
}

bool BattleController::GameInfo::SomeoneLeft() const {
  return std::any_of(playersState.begin(), playersState.end(),
                     [](const PlayerState& s) { return s.state == "leftMatch"; });
}

// ---- BattleController ----

BattleController* BattleController::Find() {
  return engine::ContextInstance<BattleController>::Find();
}

void BattleController::Awake() {
  engine::ContextInstance<BattleController>::Set(this);
  playerId = BattleBackend::UserId();
  // Needs getRandomWordFromList to be set by now; without it the word stays empty.
  battleWord = GetNewBattleWord();
  if (BattleSceneController* scene = battleSceneController.get())
    playerWord_ =
        scene->OnPlayerFoundWord.Subscribe(this, [this](const std::string& w) { OnPlayerFoundWord(w); });
}

void BattleController::Start() {
  // Notices of other lobby games pause during a battle; LeaveLobby and
  // LeaveLobbyAndStartCompBattle switch them on again.
  StopLobbyListener();
  // Starts before the early return below, so the crab is still offered after the wait when no join
  // is attempted.
  StartWaiting();
  const BattleSettings& settings = BattleSettings::GetSettings();
  if (settings.onlyCrabBattle || !BattleBackend::Available()) return;
  LogGameEvent(AnalyticsEventName::playerWantsToConnectLobby);
  joining_ = true;
  engine::Ref<BattleController> self(this);
  PlayerWantsToConnect(playerId, battleWord, [self](const std::optional<engine::Json>& data) {
    if (BattleController* c = self.get()) c->OnJoinReply(data);
  });
}

void BattleController::OnDisable() {
  // Both subscriptions call into this component, so they end as soon as it is disabled.
  playerWord_.reset();
  newWord_.reset();
}

void BattleController::OnDestroy() {
  // A room heard after the scene is gone would change nothing that counts.
  ListenToGame({}, false);
  waiting_.Kill();
  engine::ContextInstance<BattleController>::Clear(this);
}

void BattleController::PlayerWantsToConnect(
    const std::string& id, const std::string& word,
    std::function<void(const std::optional<engine::Json>&)> onResult) {
  GameManager* hub = GameManager::Find();
  // Without a GameManager the join still names a language, since the request has a fixed set of
  // fields.
  const std::string language = hub ? ToString(hub->GameLanguage()) : "Russian";
  engine::Json data = {{"playerId", id}, {"word", word}, {"language", language}, {"mode", "battle"}};
  BattleBackend::Call("playerJoints", data, true, std::move(onResult));
}

void BattleController::OnJoinReply(const std::optional<engine::Json>& data) {
  joining_ = false;
  // A missing reply, one that is not an object, and one whose gameId is absent, empty or not a
  // string all count as a failed join.
  if (!data || !data->is_object() || Text(data->value("gameId", engine::Json())).empty()) {
    // No room will come: the crab is offered at once.
    engine::Log::Warning("Битва: вход в лобби не удался, предлагаем бой с крабом");
    OnRivalMissing();
    return;
  }
  engine::Log::Info("Server responded.");
  if (battleState != BattleState::none) {
    // The crab was chosen while the join was under way: the room is left at once.
    engine::Log::Info("Покидаем лобби...");
    BattleBackend::Call("playerLeftLobby", {{"gameId", Text(data->value("gameId", engine::Json()))}}, true,
                        {});
    return;
  }
  gameInfo = std::make_unique<GameInfo>();
  gameInfo->language = Text(data->value("language", engine::Json()));
  gameInfo->gameId = Text(data->value("gameId", engine::Json()));
  // Words from the room are upper-cased too, so the rematch comparison in OnMatchValueChanged is
  // not misled by letter case.
  gameInfo->word = engine::ToUpperUtf8(Text(data->value("word", engine::Json())));
  const engine::Json players = data->value("players", engine::Json::array());  // Children points into it
  for (const engine::Json* p : Children(players)) gameInfo->players.push_back(Text(*p));
  newWord_ = gameInfo->OnNewWordFound.Subscribe(
      this, [this](const std::string& word, const std::string& id) { OnNewWordFound(word, id); });
  // A reply listing one player means this client was first in the room. That client later asks for
  // the result first, while the other waits a second.
  master = gameInfo->players.size() == 1;
  ListenToGame(gameInfo->gameId, true);
}

void BattleController::ListenToGame(const std::string& matchId, bool listenTo) {
  if (!listenTo) {
    BattleBackend::Unlisten(gameRef);
    // Cleared so that a later detach does not pass the id of a listener that is already released.
    gameRef = 0;
    return;
  }
  // The previous listener goes first, so the controller never follows two rooms at once.
  BattleBackend::Unlisten(gameRef);
  engine::Ref<BattleController> self(this);
  gameRef = BattleBackend::Listen(std::string(BattleBackend::MATCH_PATH) + "/" + matchId,
                                  [self](const engine::Json& room) {
                                    if (BattleController* c = self.get()) c->OnMatchValueChanged(room);
                                  });
}

void BattleController::ReadPlayers(const engine::Json& players) {
  std::vector<BattlePlayer> list;
  for (const engine::Json* p : Children(players)) list.push_back({Text(*p), {}, {}});
  // The live round is played once the rival is in.
  if (list.size() < 2) return;
  // Reached only with two or more entries. A first client's early snapshot with one player returns
  // above, leaving initGame false, and the next snapshot tries again.
  gameInfo->playerInfoList = std::move(list);
  // Set before the round starts: from here OnRivalMissing stays quiet, LiveRoom can return the
  // room and ReadPlayers is not run again.
  initGame = true;
  waiting_.Kill();
  for (BattlePlayer& player : gameInfo->playerInfoList) {
    if (player.id == playerId) {
      // The player's own figures come from the local profile; only the rival's need a backend
      // call.
      const UserProfile profile = UserProfile::Get();
      player.info = {profile.username, profile.rating, profile.wins, profile.loses};
      if (BattleSceneController* scene = battleSceneController.get()) scene->UpdatePlayerTitle(player.info);
      continue;
    }
    engine::Ref<BattleController> self(this);
    // Copied by value because the reply may come after the loop variable, or even the list, has
    // been replaced.
    const std::string id = player.id;
    GetUserInfo2(id, [self, id](const std::optional<BattlePlayerInfo>& info) {
      BattleController* c = self.get();
      // The rival is looked up again by id when the answer arrives. If the controller, the room or
      // that player is gone, the answer is dropped.
      BattlePlayer* rival = c && c->gameInfo ? c->gameInfo->GetPlayerById(id) : nullptr;
      if (!rival || !info) return;
      rival->info = *info;
      if (BattleSceneController* scene = c->battleSceneController.get())
        scene->OnRivalInfoUpdated.Invoke(*info);
    });
  }
  // The round does not wait for the rival's details; they update the title when they arrive. The
  // second argument is false for a live round and true for the crab.
  if (BattleSceneController* scene = battleSceneController.get()) scene->StartBattle(gameInfo->word, false);
}

void BattleController::OnMatchValueChanged(const engine::Json& room) {
  engine::Log::Info("OnEvent for " + playerId);
  if (!gameInfo || !room.is_object()) return;
  // Runs until the round has started; the snapshot that starts it falls through, so its words and
  // states are read as well.
  if (!initGame) ReadPlayers(room.value("players", engine::Json::array()));
  engine::Log::Info(playerId + ":" + engine::DumpCompact(room));
  if (!initGame) return;
  // The room's layout is player id, then word, then a value that is not used. For example {"u1":
  // {"cat": 1}} becomes AddWordByPlayer("u1", "CAT"). The local copy keeps the data alive during
  // the loops.
  const engine::Json words = room.value("words", engine::Json::object());
  if (words.is_object())
    for (const auto& [id, list] : words.items())
      if (list.is_object())
        for (const auto& [word, at] : list.items()) gameInfo->AddWordByPlayer(id, engine::ToUpperUtf8(word));
  // Every string under a player's node is passed on in order, so the last one is the state that
  // stays stored.
  const engine::Json states = room.value("playerStates", engine::Json::object());
  if (states.is_object())
    for (const auto& [id, node] : states.items())
      for (const engine::Json* state : Children(node))
        if (state->is_string()) gameInfo->SetPlayerState(id, state->get<std::string>());
  // Once the result phase has begun, a room word that differs from the played one means a rematch.
  // With "MARE" played, "mare" changes nothing while "stone" calls Rematch("STONE").
  if (battleState == BattleState::results) {
    const std::string word = engine::ToUpperUtf8(Text(room.value("word", engine::Json())));
    if (!word.empty() && word != gameInfo->word)
      if (BattleSceneController* scene = battleSceneController.get()) {
        // The rematch starts from the listener again: the round's last listener was detached.
        scene->Rematch(word);
      }
  }
}

void BattleController::GetUserInfo2(const std::string& userId,
                                    std::function<void(const std::optional<BattlePlayerInfo>&)> onResult) {
  BattleBackend::Call("getUserInfo", {{"userId", userId}}, false,
                      [onResult](const std::optional<engine::Json>& data) {
                        // No reply and a reply that is not an object both yield none, which leaves
                        // the rival's info as it was.
                        if (!data || !data->is_object()) {
                          if (onResult) onResult(std::nullopt);
                          return;
                        }
                        BattlePlayerInfo info;
                        info.username = Text(data->value("username", engine::Json()));
                        // Fields absent from the reply fall back to a rating of 1400 with no wins
                        // and no losses.
                        info.rating = data->value("rating", 1400);
                        info.wins = data->value("wins", 0);
                        info.loses = data->value("loses", 0);
                        if (onResult) onResult(info);
                      });
}

void BattleController::OnNewWordFound(const std::string& word, const std::string& id) {
  // The room lists this player's words too; the scene already has those, so only the rival's are
  // passed on.
  if (id == playerId) return;
  if (BattleSceneController* scene = battleSceneController.get()) scene->OnLiveRivalWord(word);
}

void BattleController::OnPlayerFoundWord(const std::string& word) {
  // Outside a live round, as against the crab, found words are not sent.
  GameInfo* room = LiveRoom();
  if (!room) return;
  BattleBackend::Call("playerWritesWord", {{"matchId", room->gameId}, {"playerId", playerId}, {"word", word}},
                      false, {});
}

BattleController::GameInfo* BattleController::LiveRoom() const {
  const BattleSceneController* scene = battleSceneController.get();
  // gameInfo alone is not enough: a room may exist before the rival is in, or still be held while
  // an imitation round is played.
  if (!gameInfo || !initGame || (scene && scene->imitation)) return nullptr;
  return gameInfo.get();
}

std::optional<std::pair<int, int>> BattleController::PointsOf(const BattleResultResponce& result,
                                                              const std::string& me) {
  // Exactly two entries are required because the other side's index is taken as 1 - i. The pair
  // holds the points of `me` first: players {"a", "b"}, points {7, 12} and me "b" give i = 1 and
  // (12, 7).
  if (result.players.size() != 2 || result.points.size() != 2) return std::nullopt;
  const auto mine = std::find(result.players.begin(), result.players.end(), me);
  if (mine == result.players.end()) return std::nullopt;
  const size_t i = static_cast<size_t>(mine - result.players.begin());
  return std::make_pair(result.points[i], result.points[1 - i]);
}

void BattleController::GetBattleResult(
    std::function<void(const std::optional<BattleResultResponce>&)> onResult) {
  // Set before the room check, so a round against the crab enters the result phase as well.
  battleState = BattleState::results;
  GameInfo* room = LiveRoom();
  if (!room) {
    if (onResult) onResult(std::nullopt);
    return;
  }
  // Rival words after the time-out are the backend's to judge, not this listener's.
  ListenToGame({}, false);
  engine::Ref<BattleController> self(this);
  // Copied, because the request may run a second later and its reply later still.
  const std::string gameId = room->gameId;
  auto ask = [self, gameId, onResult] {
    BattleController* c = self.get();
    // If the controller is gone before the delayed request runs, nothing is sent and onResult is
    // not called.
    if (!c) return;
    BattleBackend::Call("getBattleResult", {{"userId", c->playerId}, {"matchId", gameId}}, false,
                        [self, gameId, onResult](const std::optional<engine::Json>& data) {
                          BattleController* me = self.get();
                          std::optional<BattleResultResponce> result;
                          if (data) {
                            BattleResultResponce r;
                            // Data that does not parse into the record leaves `result` empty, and
                            // onResult then receives none just as for a failed call.
                            if (engine::FromJsonOverwrite(engine::DumpCompact(*data), r)) result = r;
                          }
                          if (me && result) {
                            engine::Log::Info("BattleResults:" + engine::ToJson(*result));
                            // Takes the shorter of the two lists, so a result with missing ratings
                            // cannot index past the end.
                            const size_t n = std::min(result->players.size(), result->ratings.size());
                            for (size_t i = 0; i < n; ++i) {
                              BattlePlayer* p =
                                  me->gameInfo ? me->gameInfo->GetPlayerById(result->players[i]) : nullptr;
                              if (!p) continue;
                              p->info.rating = result->ratings[i];
                              BattleSceneController* scene = me->battleSceneController.get();
                              if (p->id == me->playerId) {
                                UserProfile profile = UserProfile::Get();
                                profile.SetRating(result->ratings[i]);
                                if (scene) scene->UpdatePlayerTitle(p->info);
                              } else if (scene) {
                                scene->OnRivalInfoUpdated.Invoke(p->info);
                              }
                            }
                          }
                          // The rematch word comes through the room again.
                          if (me) me->ListenToGame(gameId, true);
                          // Runs even if the controller has gone since the request, so what the
                          // caller captures must allow for that.
                          if (onResult) onResult(result);
                        });
  };
  // The first call fixes the round's words; the other player asks a moment later.
  if (master)
    ask();
  else
    engine::Tween::DelayedCall(1, ask, true).BindTo(this);
}

void BattleController::LeaveLobby() {
  ListenToGame({}, false);
  playerWord_.reset();
  // Sends nothing while the join is still unanswered, as there is no gameInfo yet.
  PlayerLeftLobby();
  engine::Log::Info("Покидаем лобби...");
  StartLobbyListener();
}

void BattleController::LeaveLobbyAndStartCompBattle() {
  // The listener goes first, so a rival who joins at this moment cannot start a live round over
  // the crab's.
  ListenToGame({}, false);
  playerWord_.reset();
  // Otherwise the timer could offer the crab again during the round that is about to start.
  waiting_.Kill();
  PlayerLeftLobby();
  if (BattleSceneController* scene = battleSceneController.get()) scene->StartBattle("", true);
  engine::Log::Info("Покидаем лобби...");
  LogGameEvent(AnalyticsEventName::playerStartsCrabBattle);
  StartLobbyListener();
}

void BattleController::PlayerLeftLobby() {
  // While the join is under way there is no room id to send. OnJoinReply then does the leaving,
  // once it sees that battleState is no longer none.
  if (!BattleBackend::Available() || !gameInfo || gameInfo->gameId.empty()) return;
  BattleBackend::Call("playerLeftLobby", {{"gameId", gameInfo->gameId}}, true, {});
}

void BattleController::LeaveMatch(std::function<void()> onResult) {
  engine::Log::Info("Leaving the match...");
  LogGameEvent(AnalyticsEventName::playerLeavesTheMatch);
  const BattleSceneController* scene = battleSceneController.get();
  // With no live room to leave, onResult runs at once, before this method returns.
  if ((scene && scene->imitation) || !gameInfo || gameInfo->gameId.empty() || !BattleBackend::Available()) {
    if (onResult) onResult();
    return;
  }
  ListenToGame({}, false);
  WaitingPanel::instance().Turn(true, 5.f);
  // The reply handler captures only onResult, not this component, so the waiting panel is turned
  // off even if the scene has closed meanwhile. A failed call ends the same way.
  BattleBackend::Call("playerLeftMatch", {{"playerId", playerId}, {"matchId", gameInfo->gameId}}, false,
                      [onResult](const std::optional<engine::Json>&) {
                        WaitingPanel::instance().Turn(false);
                        if (onResult) onResult();
                      });
}

void BattleController::StartWaiting() {
  // Calling this again restarts the wait instead of leaving two timers running.
  waiting_.Kill();
  engine::Ref<BattleController> self(this);
  waiting_ = engine::Tween::DelayedCall(
      BattleSettings::GetSettings().waitingTime,
      [self] {
        if (BattleController* c = self.get()) c->OnRivalMissing();
      },
      true);
  waiting_.BindTo(this);
  waitingTweenId = waiting_.id();
}

void BattleController::OnRivalMissing() {
  // Both the timer and a failed join end here; neither may offer the crab once the rival is in.
  if (initGame) return;
  if (WaitingForRivalPanel* panel = waitingPanel.get()) panel->ShowButtons();
}

const BattlePlayerInfo* BattleController::GetRivalInfo() const {
  // Null until ReadPlayers has filled the list. The result points into playerInfoList, so it
  // should not be kept across rounds.
  if (!gameInfo) return nullptr;
  for (const BattlePlayer& p : gameInfo->playerInfoList)
    if (p.id != playerId) return &p.info;
  return nullptr;
}

std::string BattleController::GetNewBattleWord() const {
  const GetRandomWordFromList* source = getRandomWordFromList.get();
  return source ? engine::ToUpperUtf8(source->GetRandom()) : std::string();
}

}  // namespace tg
