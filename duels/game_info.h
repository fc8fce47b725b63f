// The duel room as this client knows it: the join reply, then the room record's changes turned into
// events for what is new.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/json/json.h"
#include "engine/json/record.h"

namespace tg {

struct PlayerInfo {
  std::string username;
  int wins = 0, loses = 0, level = 0, rating = 0, avatarId = 0;
  TG_RECORD(username, wins, loses, level, rating, avatarId)
};

struct Player {
  std::string playerId;
  std::vector<std::string> words;
  PlayerInfo playerInfo;
  bool isRival = false;
};

struct PlayerState {
  std::string playerId;
  std::string state;
};

struct PlayerWord {
  std::string matchId, playerId, word;
  TG_RECORD(matchId, playerId, word)
};

struct AddLetterInfo {
  std::string playerId, letter;
  TG_RECORD(playerId, letter)
};

inline constexpr const char* kMatchPath = "matchRoot/matchRooms";
inline constexpr const char* kLeftMatchState = "leftMatch";

class GameInfo {
 public:
  std::string language, gameId, word;
  std::vector<std::string> players;
  std::optional<std::vector<Player>> playerInfoList;  // none until the first room change
  std::vector<PlayerState> playersState;
  std::string ownId;          // this client's user id
  std::string grantedLetter;  // the extra letter the room has granted, to either player

  engine::Event<const std::string&, const std::string&> OnNewWordFound;       // word, playerId
  engine::Event<const std::string&, const std::string&> OnPlayerStateUpdate;  // playerId, state
  engine::Event<const std::string&> OnRivalAddLetter;

  // From the join reply; none when it lacks a room id.
  static std::shared_ptr<GameInfo> FromReply(const engine::Json& reply);

  void AddWordByPlayer(const std::string& playerId, const std::string& word);
  void SetPlayerState(const std::string& playerId, const std::string& state);
  void SetAddLetter(const std::string& playerId, const std::string& addedLetter);
  Player* GetRivalInfo();
  Player* GetPlayerById(const std::string& id);
  // The room's players from a room value's "players" (an array or an object of ids); rivals marked.
  static std::vector<Player> PlayersOf(const engine::Json& room, const std::string& ownId);
  // A whole room value: its words, states and extra letters.
  void ApplyRoom(const engine::Json& room);
  std::string ToJSON() const;
};

// A value of a JSON node as text: strings as they stand, anything else as its JSON.
std::string JsonText(const engine::Json& value);

}  // namespace tg
