/*
 * Holds a duel room's records and turns room values into events. FromReply creates the room from a
 * reply, PlayersOf lists the players of a room value, and ApplyRoom passes a value's letters,
 * words and states to the methods that store or announce them. Words are compared with those
 * already stored, so applying a value again does not announce a word twice. playerInfoList must be
 * set before words can be recorded.
 */
#include "duels/game_info.h"

#include <algorithm>

namespace tg {

std::string JsonText(const engine::Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::shared_ptr<GameInfo> GameInfo::FromReply(const engine::Json& reply) {
  // Without a string gameId there is no room; the other fields are optional and keep their
  // defaults when missing or of another type.
  if (!reply.is_object() || !reply.contains("gameId") || !reply["gameId"].is_string()) return nullptr;
  auto info = std::make_shared<GameInfo>();
  info->gameId = reply["gameId"].get<std::string>();
  if (auto it = reply.find("language"); it != reply.end() && it->is_string()) info->language = *it;
  if (auto it = reply.find("word"); it != reply.end() && it->is_string()) info->word = *it;
  if (auto it = reply.find("players"); it != reply.end() && it->is_array())
    for (const engine::Json& id : *it)
      if (id.is_string()) info->players.push_back(id.get<std::string>());
  return info;
}

std::vector<Player> GameInfo::PlayersOf(const engine::Json& room, const std::string& ownId) {
  std::vector<Player> list;
  if (!room.is_object()) return list;
  auto it = room.find("players");
  // For an object the loop reads the values and ignores the keys, so {"0": "p1"} gives p1 just as
  // ["p1"] does.
  if (it == room.end() || !(it->is_array() || it->is_object())) return list;
  for (const engine::Json& id : *it) {
    if (!id.is_string()) continue;
    Player p;
    p.playerId = id.get<std::string>();
    p.isRival = p.playerId != ownId;
    list.push_back(std::move(p));
  }
  return list;
}

void GameInfo::AddWordByPlayer(const std::string& playerId, const std::string& word) {
  Player* player = GetPlayerById(playerId);
  // A word of an unknown player is not stored, so a later room value can still add it.
  if (!player) return;
  if (std::find(player->words.begin(), player->words.end(), word) != player->words.end()) return;
  // Stored before the event, so handlers already find the word in the player's list.
  player->words.push_back(word);
  OnNewWordFound.Invoke(word, playerId);
}

void GameInfo::SetPlayerState(const std::string& playerId, const std::string& state) {
  auto it = std::find_if(playersState.begin(), playersState.end(),
                         [&](const PlayerState& s) { return s.playerId == playerId; });
  if (it == playersState.end()) {
    playersState.push_back({playerId, state});
  } else {
    if (it->state == state) return;
    it->state = state;
  }
  OnPlayerStateUpdate.Invoke(playerId, state);
}

void GameInfo::SetAddLetter(const std::string& playerId, const std::string& addedLetter) {
  // The player's own letter raises nothing, so ownId must be set before rooms are applied.
  if (playerId != ownId) OnRivalAddLetter.Invoke(addedLetter);
}

Player* GameInfo::GetRivalInfo() {
  if (!playerInfoList) return nullptr;
  for (Player& p : *playerInfoList)
    if (p.isRival) return &p;
  return nullptr;
}

Player* GameInfo::GetPlayerById(const std::string& id) {
  if (!playerInfoList) return nullptr;
  for (Player& p : *playerInfoList)
    if (p.playerId == id) return &p;
  return nullptr;
}

void GameInfo::ApplyRoom(const engine::Json& room) {
  if (!room.is_object()) return;
  // The letter first: a word written with it may come in the same change.
  if (auto letters = room.find("addLetter"); letters != room.end() && letters->is_object())
    for (auto& [playerId, letter] : letters->items()) {
      // The first letter met is kept; later entries do not replace it.
      if (grantedLetter.empty()) grantedLetter = JsonText(letter);
      SetAddLetter(playerId, JsonText(letter));
    }
  // The word is the key and its value goes unused: {"words": {"p1": {"cat": 5}}} adds cat for p1.
  if (auto words = room.find("words"); words != room.end() && words->is_object())
    for (auto& [playerId, list] : words->items())
      if (list.is_object())
        for (auto& [word, at] : list.items()) AddWordByPlayer(playerId, word);
  if (auto states = room.find("playerStates"); states != room.end() && states->is_object())
    for (auto& [playerId, record] : states->items())
      if (record.is_object())
        for (auto& [key, value] : record.items()) SetPlayerState(playerId, JsonText(value));
}

std::string GameInfo::ToJSON() const {
  engine::Json out{{"language", language}, {"gameId", gameId}, {"word", word}, {"players", players}};
  return out.dump();
}

}  // namespace tg
