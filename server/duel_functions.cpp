/*
 * Runs two-player word duels as callable functions over database documents. Join pairs callers
 * through a lobby document per mode and creates the room document that the later calls load,
 * check, change and save through Room. A crab round starts when both players are ready, a battle
 * round as soon as the rival joins. Battle rounds end in a result that updates ratings and the
 * ranking behind the leaderboard, and a rematch reuses the room with a higher round number.
 * Leaving, by request or by a closed connection, is recorded as a player state in the room.
 */
#include "server/duel_functions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "server/crypto.h"
#include "server/request_fields.h"

namespace tg::server {
namespace {

using nlohmann::json;

constexpr const char* kRooms = "matchRoot/matchRooms/";
constexpr const char* kBattleLobby = "matchRoot/matchLobby";
constexpr const char* kCrabLobby = "matchRoot/crabLobby";
constexpr size_t kMaxWordLetters = 24;

// Letters of the two game languages, upper-cased; none when a character is not a letter of `language`.
std::optional<std::u32string> Letters(const std::string& text, const std::string& language) {
  // An empty text gives an empty word rather than none, so callers check the length themselves.
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    char32_t c;
    if (byte < 0x80) {
      c = byte;
      i += 1;
    } else if ((byte & 0xE0) == 0xC0 && i + 1 < text.size() && (text[i + 1] & 0xC0) == 0x80) {
      // Joins the five low bits of the first byte with six of the second: D0 96 gives 0x10 << 6 |
      // 0x16 = 0x416, the letter Ж.
      c = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      i += 2;
    } else {
      return std::nullopt;  // neither alphabet has letters beyond two bytes
    }
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    // Lower-case а to я lie 0x20 above their capitals; ё stands outside that run and needs its own
    // line.
    if (c >= 0x430 && c <= 0x44F) c -= 0x20;
    if (c == 0x451) c = 0x401;  // ё
    bool english = c >= 'A' && c <= 'Z';
    bool russian = (c >= 0x410 && c <= 0x42F) || c == 0x401;
    // Whatever is not "English" is held to the Russian alphabet, so the language must have been
    // checked before.
    if (!(language == "English" ? english : russian)) return std::nullopt;
    out.push_back(c);
  }
  return out;
}

std::string Utf8(const std::u32string& letters) {
  std::string out;
  for (char32_t c : letters) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      // Two bytes are enough, because Letters lets nothing above 0x451 through.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string Language(const json& data) {
  std::string language = Text(data, "language", 32);
  if (language != "Russian" && language != "English") Deny("InvalidArgument", "unknown language");
  return language;
}

std::u32string RoomWord(const json& data, const std::string& language) {
  auto letters = Letters(Text(data, "word", 256), language);
  // The limits count decoded letters, not bytes, so a Russian word may be as long as an English
  // one. The dereference below relies on Deny not returning.
  if (!letters || letters->size() < 2 || letters->size() > kMaxWordLetters) {
    Deny("InvalidArgument", "the word is not a word of the language");
  }
  return *letters;
}

// One duel room, read and written inside the function's transaction.
class Room {
 public:
  Room(CallContext& call, const DuelRules& rules, const std::string& id)
      : call_(call), rules_(rules), id_(id) {
    node_ = call.backend.ReadNode(kRooms + id);
    // A missing, malformed or expired room gets the same refusal. The expiry is compared here as
    // well, so a room is refused once its time is up even if its document can still be read; one
    // without expiresAt counts as expired.
    bool usable = node_.is_object() && node_.contains("players") && node_["players"].is_array() &&
                  node_.value("language", "") != "";
    if (!usable || node_.value("expiresAt", 0.0) < Now()) Deny("NotFound", "no such match");
  }
  // Takes the document as it is, with none of the checks above: the caller must pass an object
  // with a players array, since players() reads that member unconditionally.
  Room(CallContext& call, const DuelRules& rules, const std::string& id, json node)
      : call_(call), rules_(rules), id_(id), node_(std::move(node)) {}

  // On a missing key this adds a null member, which the next Save would store; optional members
  // are read through node() or Find instead.
  json& operator[](const char* key) { return node_[key]; }
  void Erase(const char* key) { node_.erase(key); }
  // The member `key` of `section` (an object of the room), or none.
  const json* Find(const char* section, const std::string& key) const {
    const json* object = Member(node_, section);
    return object ? Member(*object, key.c_str()) : nullptr;
  }
  const json& node() const { return node_; }
  const std::string& id() const { return id_; }
  std::string mode() const { return node_.value("mode", "crab"); }
  bool battle() const { return mode() == "battle"; }
  double Now() const { return call_.backend.Now(); }
  const json& players() const { return node_["players"]; }
  bool full() const { return players().size() >= 2; }
  bool started() const { return node_.contains("startedAt"); }
  std::string StateOf(const std::string& uid) const {
    const json* entry = Find("playerStates", uid);
    return entry && entry->is_object() ? entry->value("state", "") : "";
  }
  bool SomeoneLeft() const {
    for (const auto& player : players()) {
      // Only "leftMatch" counts. "leftLobby" is given to a creator who went before a rival came,
      // so nobody is there to be told.
      if (StateOf(player.get<std::string>()) == "leftMatch") return true;
    }
    return false;
  }

  void CheckMember() const {
    for (const auto& player : players()) {
      if (player == call_.uid) return;
    }
    Deny("PermissionDenied", "not a player of this match");
  }
  void SetState(const std::string& uid, const char* state) {
    node_["playerStates"][uid] = {{"state", state}};
  }
  void StartRound() {
    node_["startedAt"] = Now();
    // The grace lets words sent at the last moment still arrive: a 60-second round with 5 seconds
    // of grace, started at 1000, takes words until 1065.
    node_["deadline"] = Now() + (battle() ? rules_.battleSeconds : rules_.crabSeconds) + rules_.graceSeconds;
  }
  // Words of a round that is running for the caller: started, not left, before the deadline, not decided.
  void CheckRunning() const {
    if (!started()) Deny("FailedPrecondition", "the round has not started");
    if (StateOf(call_.uid) == "leftMatch") Deny("FailedPrecondition", "the match is over");
    // A stored result closes the round even before its deadline, so no word can be added after the
    // points were counted.
    if (Now() > node_.value("deadline", 0.0) || Find("results", RoundKey())) {
      Deny("FailedPrecondition", "the round is over");
    }
  }
  // Text, because it serves as a member name in "results". A rematch raises the number, so earlier
  // results stay and the new round begins undecided.
  std::string RoundKey() const { return std::to_string(node_.value("round", 1)); }
  // The granted extra letter, or none.
  std::u32string GrantedLetter() const {
    const json* granted = Member(node_, "addLetter");
    // The member holds one pair, the uid of the player who asked and the letter; both players may
    // use the letter.
    if (!granted || !granted->is_object() || granted->empty()) return {};
    return Letters(granted->begin()->get<std::string>(), node_.value("language", "")).value_or(U"");
  }

  void Save() {
    // Changes live only in this object until Save. Each save moves the expiry on, and the same
    // span goes to the storage so that both limits agree.
    node_["expiresAt"] = Now() + rules_.roomTtlSeconds;
    call_.backend.WriteNode(kRooms + id_, node_, rules_.roomTtlSeconds);
  }

 private:
  CallContext& call_;
  const DuelRules& rules_;
  std::string id_;
  json node_;
};

const char* LobbyPath(const std::string& mode) {
  return mode == "battle" ? kBattleLobby : kCrabLobby;
}

void RemoveLobbyEntry(CallContext& call, const std::string& mode, const std::string& gameId) {
  json lobby = call.backend.ReadNode(LobbyPath(mode));
  // Written only when an entry was really removed, so listeners of the lobby are not sent an
  // unchanged value.
  if (lobby.is_object() && lobby.erase(gameId)) call.backend.WriteNode(LobbyPath(mode), lobby);
}

json JoinReply(const Room& room) {
  return {{"gameId", room.id()},
          {"language", room.node()["language"]},
          {"word", room.node()["word"]},
          {"players", room.players()},
          {"mode", room.mode()}};
}

void LeaveWhenGone(CallContext& call, const DuelRules& rules, const Room& room);

// Pairs the caller into the oldest live room of its mode and language, or opens one with its word.
json Join(CallContext& call, const DuelRules& rules, const json& data) {
  std::string mode = Text(data, "mode", 16, false);
  if (mode.empty()) mode = "crab";
  if (mode != "crab" && mode != "battle") Deny("InvalidArgument", "unknown mode");
  std::string language = Language(data);
  std::u32string word = RoomWord(data, language);
  double now = call.backend.Now();
  double live = mode == "battle" ? rules.battleLobbySeconds : rules.crabLobbySeconds;

  json lobby = call.backend.ReadNode(LobbyPath(mode));
  if (!lobby.is_object()) lobby = json::object();
  // Creation time comes first in the pair, so sorting puts the room that has waited longest in
  // front; equal times fall back to the id.
  std::vector<std::pair<double, std::string>> open;
  for (auto it = lobby.begin(); it != lobby.end();) {
    double created = it.value().is_object() ? it.value().value("createdAt", 0.0) : 0.0;
    if (created + live <= now) {
      it = lobby.erase(it);  // its creator's watchdog has fired
      continue;
    }
    if (it.value().value("language", "") == language) open.emplace_back(created, it.key());
    ++it;
  }
  std::sort(open.begin(), open.end());
  for (const auto& [created, gameId] : open) {
    // The entry goes whether or not the room proves usable: a joined room is full, and a stale one
    // should not be tried again. The removals reach the database with the single lobby write at
    // either exit.
    lobby.erase(gameId);
    json node = call.backend.ReadNode(kRooms + gameId);
    // The lobby can name a room that has been dropped or is no longer waiting for exactly one
    // rival; the search moves on to the next.
    if (!node.is_object() || !node["players"].is_array() || node["players"].size() != 1) continue;
    Room room(call, rules, gameId, std::move(node));
    if (room.players()[0] == call.uid) {
      room.SetState(call.uid, "leftLobby");  // a second search of the same player replaces its first
      room.Save();
      continue;
    }
    // The joiner's own word is not used: both play the creator's word, which JoinReply returns.
    room["players"].push_back(call.uid);
    // A battle needs no ready calls, so its clock starts here; a crab room waits for SetReady.
    if (room.battle()) room.StartRound();
    room.Save();
    LeaveWhenGone(call, rules, room);
    call.backend.WriteNode(LobbyPath(mode), lobby);
    return JoinReply(room);
  }

  std::string gameId = RandomId(20);
  Room room(call, rules, gameId,
            {{"gameId", gameId},
             {"mode", mode},
             {"language", language},
             {"word", Utf8(word)},
             {"players", json::array({call.uid})},
             {"round", 1},
             {"createdAt", now}});
  // Nobody waits, so the caller becomes the creator: the room gets its one player and round 1, and
  // the lobby entry lets a later Join find it.
  room.Save();
  LeaveWhenGone(call, rules, room);
  lobby[gameId] = {{"language", language}, {"mode", mode}, {"createdAt", now}};
  call.backend.WriteNode(LobbyPath(mode), lobby);
  return JoinReply(room);
}

json SetReady(CallContext& call, const DuelRules& rules, const json& data) {
  Room room(call, rules, Id(data, "matchId"));
  room.CheckMember();
  if (!room.full()) Deny("FailedPrecondition", "the match has no rival yet");
  if (room.SomeoneLeft()) Deny("FailedPrecondition", "the match is over");
  // Keyed by uid, so a player who repeats the call is still counted once.
  room["readyStates"][call.uid] = true;
  // The started check keeps a repeated ready from setting a new start and deadline in a running
  // round.
  if (!room.battle() && room["readyStates"].size() == 2 && !room.started()) room.StartRound();
  room.Save();
  // The disconnect work belongs to a connection, so a player who has reconnected since joining
  // gets it on the new one.
  LeaveWhenGone(call, rules, room);
  return {{"matchId", room.id()}, {"readyStates", room["readyStates"].size()}};
}

json WriteWord(CallContext& call, const DuelRules& rules, const json& data) {
  Room room(call, rules, Id(data, "matchId"));
  room.CheckMember();
  room.CheckRunning();
  std::string language = room["language"].get<std::string>();
  auto word = Letters(Text(data, "word", 256), language);
  if (!word) Deny("InvalidArgument", "letters not in the room word");
  // Battle takes single letters. In crab mode the configured minimum is raised to at least 1, so
  // an empty word never passes in either mode.
  size_t shortest = room.battle() ? 1 : static_cast<size_t>(std::max(1, rules.minLetters));
  if (word->size() < shortest) Deny("InvalidArgument", "too short");
  // Counts how often each letter may be used. With the room word LETTER, TREE passes, while TEETER
  // is refused at its third E, when the count falls from 0 to -1.
  std::map<char32_t, int> available;
  std::u32string roomWord = Letters(room["word"].get<std::string>(), language).value_or(U"");
  for (char32_t c : roomWord) ++available[c];
  for (char32_t c : room.GrantedLetter()) ++available[c];
  for (char32_t c : *word) {
    if (--available[c] < 0) Deny("InvalidArgument", "letters not in the room word");
  }
  std::string text = Utf8(*word);
  // The first word creates the caller's entry. Words are stored under their upper-cased form, so
  // "tree" after "TREE" is a duplicate; the value is the time of writing.
  json& written = room["words"][call.uid];
  if (written.contains(text)) Deny("InvalidArgument", "already written");
  written[text] = room.Now();
  room.Save();
  return {{"matchId", room.id()}, {"playerId", call.uid}, {"word", text}};
}

json AddLetter(CallContext& call, const DuelRules& rules, const json& data) {
  Room room(call, rules, Id(data, "matchId"));
  room.CheckMember();
  room.CheckRunning();
  const json* granted = Member(room.node(), "addLetter");
  // One letter is granted per round, to the first request. A later one, even from the same player,
  // is answered with the stored grant instead of an error and changes nothing.
  if (granted && granted->is_object() && !granted->empty()) {
    return {{"playerId", granted->begin().key()}, {"letter", granted->begin().value()}};  // the race is lost
  }
  auto letter = Letters(Text(data, "word", 16), room["language"].get<std::string>());
  if (!letter || letter->size() != 1) Deny("InvalidArgument", "one letter expected");
  room["addLetter"] = {{call.uid, Utf8(*letter)}};
  // Only crab rounds gain time from the letter; a battle keeps the deadline set at its start.
  if (!room.battle()) room["deadline"] = room["deadline"].get<double>() + rules.addLetterSeconds;
  room.Save();
  return {{"playerId", call.uid}, {"letter", Utf8(*letter)}};
}

void Leave(CallContext& call, Room& room, const char* state) {
  room.SetState(call.uid, state);
  // The lobby entry goes along with the state, so that no later Join is led to a room whose
  // creator is gone. For a room already paired this finds nothing to remove.
  RemoveLobbyEntry(call, room.mode(), room.id());
  room.Save();
}

// A rival who joined at this moment must hear that the creator is gone, or it waits for a ready in vain.
const char* LobbyLeaveState(const Room& room) {
  return room.full() ? "leftMatch" : "leftLobby";
}

json LeaveLobby(CallContext& call, const DuelRules& rules, const json& data) {
  Room room(call, rules, Id(data, "gameId"));
  room.CheckMember();
  const char* state = LobbyLeaveState(room);
  Leave(call, room, state);
  return {{"gameId", room.id()}, {"state", state}};
}

json LeaveMatch(CallContext& call, const DuelRules& rules, const json& data) {
  Room room(call, rules, Id(data, "matchId"));
  room.CheckMember();
  Leave(call, room, "leftMatch");
  return {{"matchId", room.id()}, {"state", "leftMatch"}};
}

// A player whose connection closed while its room waited or its round ran (the app quit or was killed)
// has left, as if it had said so: its rival hears it through the room instead of never. A battle room
// lives on past its round for the rematch, so a battle player who goes then has left the match too.
json LeaveOnDisconnect(CallContext& call, const DuelRules& rules, const json& data) {
  Room room(call, rules, Id(data, "matchId"));
  room.CheckMember();
  std::string state = room.StateOf(call.uid);
  // A crab room has no rematch, so after its deadline a closed connection is no longer news to the
  // rival.
  bool over = !room.battle() && room.started() && room.Now() > room.node().value("deadline", 0.0);
  // A departure already recorded is kept, so closing the app after leaving does not change
  // "leftLobby" or save the room again.
  if (over || state == "leftLobby" || state == "leftMatch") return nullptr;
  Leave(call, room, LobbyLeaveState(room));
  return nullptr;
}

// The caller's room is left for it if its connection closes; a later room replaces an earlier one.
void LeaveWhenGone(CallContext& call, const DuelRules& rules, const Room& room) {
  call.backend.AtDisconnect(
      call, "room",
      [rules](CallContext& later, const json& data) { return LeaveOnDisconnect(later, rules, data); },
      {{"matchId", room.id()}});
}

// Elo on the 400-point scale in single precision, rounded to the nearest (halves to even).
std::pair<int64_t, int64_t> Elo(float a, float b, int k, int outcome) {
  // The expected score of each side. With k = 32, two players at 1400 expect 0.5 each and a win
  // gives 1416 and 1384; a winner at 1400 against 1800 expects about 0.09 and gets 1429, the loser
  // 1771.
  float ea = 1.0f / (1.0f + std::pow(10.0f, (b - a) / 400.0f));
  float eb = 1.0f / (1.0f + std::pow(10.0f, (a - b) / 400.0f));
  float sa = outcome > 0 ? 1.0f : outcome < 0 ? 0.0f : 0.5f;
  float na = a + static_cast<float>(k) * (sa - ea), nb = b + static_cast<float>(k) * ((1.0f - sa) - eb);
  return {static_cast<int64_t>(std::nearbyint(na)), static_cast<int64_t>(std::nearbyint(nb))};
}

void CheckBattle(const Room& room) {
  room.CheckMember();
  if (!room.battle()) Deny("FailedPrecondition", "not a battle match");
  if (!room.full()) Deny("FailedPrecondition", "the match has no rival");
}

// The round's result, fixed by its first request: points, Elo and the win/loss counts apply once.
json Result(CallContext& call, const DuelRules& rules, Room& room) {
  std::string round = room.RoundKey();
  // A repeated or rival request gets the stored result, before anything below can touch ratings or
  // counts a second time.
  if (const json* decided = room.Find("results", round)) return *decided;
  // A client's round ends on the tick that sees less than one second left, so it asks a little early.
  double decidable = room.node().value("startedAt", 0.0) + rules.battleSeconds - 2;
  // A round of 60 seconds started at 1000 can be decided from 1058. Once a player has left, it can
  // be decided at once, still on points alone: leaving is not itself scored as a loss.
  if (room.Now() < decidable && !room.SomeoneLeft()) Deny("FailedPrecondition", "the round is still running");
  std::string language = room["language"].get<std::string>();
  // Players, points and ratings share one order, that of the room, and the code below pairs them
  // by index.
  json players = json::array({room.players()[0], room.players()[1]}), points = json::array();
  std::vector<json> users;
  for (const auto& player : players) {
    int64_t sum = 0;
    if (const json* written = room.Find("words", player.get<std::string>())) {
      for (const auto& [word, at] : written->items()) {
        // One point per letter over all the player's words. They are decoded again because a
        // Russian letter takes two bytes, so the text's size would count it twice.
        sum += static_cast<int64_t>(Letters(word, language).value_or(U"").size());
      }
    }
    points.push_back(sum);
    json user = call.backend.ReadNode("users/" + player.get<std::string>());
    users.push_back(user.is_object() ? user : Backend::DefaultUserNode());
  }
  int64_t a = points[0], b = points[1];
  int outcome = a > b ? 1 : a < b ? -1 : 0;
  // Both new ratings come from the old ones, before either account is written.
  auto [ra, rb] =
      Elo(users[0].value("rating", 1400.0f), users[1].value("rating", 1400.0f), rules.eloK, outcome);
  json ratings = json::array({ra, rb});
  for (size_t i = 0; i < 2; ++i) {
    json& user = users[i];
    user["rating"] = ratings[i];
    // The outcome is seen from the first player, so the second takes the opposite sign; a draw
    // raises neither count.
    int mine = i == 0 ? outcome : -outcome;
    if (mine > 0) user["wins"] = user.value("wins", 0) + 1;
    if (mine < 0) user["loses"] = user.value("loses", 0) + 1;
    std::string uid = players[i].get<std::string>();
    call.backend.WriteNode("users/" + uid, user);
    // The leaderboard takes its order and scores from this ranking, so it must be updated together
    // with the account's rating.
    call.backend.storage().PutRanking(uid, ratings[i].get<int64_t>());
  }
  room["results"][round] = {{"players", players}, {"points", points}, {"ratings", ratings}};
  room.Save();
  return room["results"][round];
}

json BattleResult(CallContext& call, const DuelRules& rules, const json& data) {
  Room room(call, rules, Id(data, "matchId"));
  CheckBattle(room);
  return Result(call, rules, room);
}

json ReadyForRematch(CallContext& call, const DuelRules& rules, const json& data) {
  Room room(call, rules, Id(data, "matchId"));
  CheckBattle(room);
  if (room.SomeoneLeft()) Deny("FailedPrecondition", "the rival left the match");
  std::string word = Utf8(RoomWord(data, room["language"].get<std::string>()));
  // Only the first offer's word is played, and a client tells the rematch by a changed word.
  const bool first = !room.node().contains("rematchWord");
  // Only the first offer is compared with the current word; a second offer must still be a valid
  // word but is then ignored.
  if (first && word == room["word"]) Deny("InvalidArgument", "the word is the current word");
  // Called for its effect: it settles the round before its words are erased below, and refuses the
  // rematch while the round is still running.
  Result(call, rules, room);
  room.SetState(call.uid, "readyForRematch");
  if (first) room["rematchWord"] = word;
  bool both = true;
  for (const auto& player : room.players()) both = both && room.StateOf(player) == "readyForRematch";
  if (both) {
    // The offered word must be copied before the loop erases it.
    room["word"] = room["rematchWord"];
    room["round"] = room.node().value("round", 1) + 1;
    // Clears what belongs to the finished round. Without dropping the player states, one ready
    // call in the next round would find both players ready and start another at once. The results
    // stay, under their round numbers.
    for (const char* key : {"words", "addLetter", "playerStates", "rematchWord"}) room.Erase(key);
    room.StartRound();
  }
  room.Save();
  return {{"matchId", room.id()}, {"state", "readyForRematch"}};
}

json Leaderboard(CallContext& call, const DuelRules& rules) {
  auto top = call.backend.storage().TopRanking(rules.leaderboardSize);
  std::reverse(top.begin(), top.end());  // the board reads ascending ratings, its best player last
  json users = json::array();
  // Stays -1 when the caller is not among the top players; otherwise it is the index in the
  // reversed list, so the best of three players has position 2.
  int position = -1;
  for (const auto& [uid, score] : top) {
    json user = call.backend.ReadNode("users/" + uid);
    if (!user.is_object()) user = Backend::DefaultUserNode();
    bool mine = uid == call.uid;
    if (mine) position = static_cast<int>(users.size());
    // Only the caller's own row carries a uid; the others have it empty.
    users.push_back({{"u", user.value("username", "")},
                     {"w", user.value("wins", 0)},
                     {"r", score},
                     {"i", mine ? uid : ""}});
  }
  // The reply is one string holding JSON text, not an object, so the client has to parse it a
  // second time.
  return json{{"users", users}, {"playerPos", position}}.dump();
}

}  // namespace

void RegisterDuelFunctions(Backend& backend, DuelRules rules) {
  // The registered functions outlive this call, so they share one constant copy of the rules
  // instead of referring to the parameter.
  auto shared = std::make_shared<const DuelRules>(rules);
  auto add = [&](const char* name, const char* callerKey,
                 json (*function)(CallContext&, const DuelRules&, const json&)) {
    backend.RegisterFunction(name, callerKey, [shared, function](CallContext& call, const json& data) {
      return function(call, *shared, data);
    });
  };
  add("playerJoints", "playerId", Join);
  add("playerSetReady", "playerId", SetReady);
  add("playerWritesWord", "playerId", WriteWord);
  add("playerAddLetter", "playerId", AddLetter);
  // With an empty caller key the payload need not name the caller; the membership check in
  // LeaveLobby is what ties the caller to the room.
  add("playerLeftLobby", "", LeaveLobby);
  add("playerLeftMatch", "playerId", LeaveMatch);
  add("getBattleResult", "userId", BattleResult);
  add("playerReadyForRematch", "playerId", ReadyForRematch);
  add("getLeaderboard", "playerId",
      [](CallContext& call, const DuelRules& rules, const json&) { return Leaderboard(call, rules); });
}

}  // namespace tg::server
