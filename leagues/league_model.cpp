/*
 * Implements the league tables, the list of tournaments and the access to game services they rely
 * on. A table holds shared user objects; ranking, player lookup and printing go through
 * GetUserList, which refreshes the player's name and avatar and can sort by an event's points.
 * GetUserList shares the users, while Copy and the JSON functions work with separate ones.
 * Tournaments are stored together as one record, and their remaining time comes from a named
 * timer. Timers, wallet, language and level are reached through LeagueEnv, where an installed
 * function takes precedence over the hub.
 */
#include "leagues/league_model.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/proxy.h"
#include "core/stored_document.h"
#include "core/time_service.h"
#include "core/timer.h"
#include "core/timer_manager.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "leagues/league_controller.h"
#include "leagues/league_settings.h"

namespace tg {

namespace {

// The stored form of a table.
struct LeagueRecord {
  std::string name;
  std::string id;
  // Users are held by value here, while a table holds shared pointers; ToJSON and LoadFromJSON
  // convert between the two.
  std::vector<LeagueUser> users;
  int simulateIterationPerHour = 3;
  TG_RECORD(name, id, users, simulateIterationPerHour)
};

// Absence has two levels: a null pointer without a controller, and an empty optional while the
// controller has no identity. Callers must test both.
const std::optional<PlayerIdentity>* CurrentIdentity() {
  LeagueController* leagues = LeagueController::Find();
  return leagues ? &leagues->playerIdentity() : nullptr;
}

// Writes into the shared user objects, so the table they came from changes too, although the list
// is const. Without an identity the stored name and avatar stay.
void RefreshPlayer(const LeagueUserList& users) {
  const std::optional<PlayerIdentity>* identity = CurrentIdentity();
  if (!identity || !identity->has_value()) return;
  for (const LeagueUserPtr& user : users)
    if (user && user->IsPlayer()) {
      user->username = (*identity)->username;
      user->avatarId = (*identity)->avatarId;
    }
}

}  // namespace

// --- LeagueUser ---------------------------------------------------------------------------------

int LeagueUser::GetPointByEvent(std::string_view eventId) const {
  for (const EventPoint& point : eventPoints)
    if (point.eventId == eventId) return point.points;
  // An event without an entry counts as 0, so it cannot be told apart from a stored 0.
  return 0;
}

// Replaces the value and does not add to it: setting 40 over 100 leaves 40. Updating in place
// keeps one entry per event.
void LeagueUser::SetEventPoints(int points, std::string_view eventId) {
  for (EventPoint& point : eventPoints)
    if (point.eventId == eventId) {
      point.points = points;
      return;
    }
  eventPoints.push_back({std::string(eventId), points});
}

// Erasing the first match is enough, as SetEventPoints adds no second entry for an event. An
// unknown event changes nothing.
void LeagueUser::RemoveEventPoins(std::string_view eventId) {
  auto it = std::find_if(eventPoints.begin(), eventPoints.end(),
                         [&](const EventPoint& point) { return point.eventId == eventId; });
  if (it != eventPoints.end()) eventPoints.erase(it);
}

// --- League -------------------------------------------------------------------------------------

LeagueUserList League::GetUserList(std::string_view eventNameForSort) const {
  // The list is new but its users are the table's own: reordering it leaves the table alone, while
  // changing a user does not. Null entries are dropped, so callers may dereference each element.
  LeagueUserList list;
  list.reserve(users.size());
  for (const LeagueUserPtr& user : users)
    if (user) list.push_back(user);
  RefreshPlayer(list);
  // With no event name the list keeps the table's order.
  if (!eventNameForSort.empty()) {
    const std::string event(eventNameForSort);
    std::vector<std::pair<int, LeagueUserPtr>> keyed;
    keyed.reserve(list.size());
    // Points are read once per user, so comparisons need not search the event entries again.
    // std::move is only a cast here, so the pointer is still intact when its points are read.
    for (LeagueUserPtr& user : list) keyed.emplace_back(user->GetPointByEvent(event), std::move(user));
    // Highest first, and the stable sort keeps table order on ties: A 50, B 80, C 50 becomes B, A,
    // C. An unstable sort could shuffle equal users between calls and change the player's place.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);
  }
  return list;
}

// Going through GetUserList means the player returned already carries the current name and avatar.
// Null when the table has no player.
LeagueUserPtr League::GetPlayer() const {
  for (const LeagueUserPtr& user : GetUserList())
    if (user->IsPlayer()) return user;
  return nullptr;
}

// Places count from 1, and 0 means the player is not in the table. On equal points the earlier
// table entry ranks higher: with 80, 50, 50 and the player last, the place is 3.
int League::GetPlayerPos(std::string_view eventId) const {
  LeagueUserList list = GetUserList(eventId);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->IsPlayer()) return static_cast<int>(i) + 1;
  return 0;
}

LeagueUserPtr League::GetRandomUser() const {
  // The draw (over all indices, again while it is the player), once the table is known to hold
  // a bot: the redraw then ends, and a table of the player alone gives none instead of looping.
  const bool hasBot =
      std::any_of(users.begin(), users.end(), [](const LeagueUserPtr& u) { return u && !u->IsPlayer(); });
  if (!hasBot) {
    engine::Log::Error("GetRandomUser: в таблице нет ботов.");
    return nullptr;
  }
  // The upper bound is excluded, so each draw is a valid index. With four entries and the player
  // at index 2, a drawn 2 is discarded and drawn again, so one call may use several random
  // numbers.
  const int count = static_cast<int>(users.size());
  for (;;) {
    const LeagueUserPtr& user = users[static_cast<size_t>(engine::Random::Range(0, count))];
    if (user && !user->IsPlayer()) return user;
  }
}

// The player is matched by the refreshed name, not the one stored earlier. Among equal names the
// first in table order is returned.
LeagueUserPtr League::GetUserByName(std::string_view name) const {
  for (const LeagueUserPtr& user : GetUserList())
    if (user->username == name) return user;
  return nullptr;
}

// The tier is looked up on each call and not cached, so a changed id takes effect at once.
const LeagueSettings& League::GetLeagueSettings() const {
  return LeagueSettingsLibrary::Get().GetLeagueSettingsOrLowest(id);
}

void League::Print(std::string_view eventName) const {
  LeagueUserList list = GetUserList(eventName);
  for (size_t i = 0; i < list.size(); ++i)
    engine::Log::Info(
        engine::Format("{0} {1} {2}", i + 1, list[i]->username, list[i]->GetPointByEvent(eventName)));
}

// Writes users in table order and skips null entries. The player's name goes out as it stands,
// without a refresh.
std::string League::ToJSON() const {
  LeagueRecord record{name, id, {}, simulateIterationPerHour};
  record.users.reserve(users.size());
  for (const LeagueUserPtr& user : users)
    if (user) record.users.push_back(*user);
  return engine::ToJson(record);
}

bool League::LoadFromJSON(std::string_view json, std::string* error) {
  std::string message;
  // Parsing goes into a separate record, so a failure returns false with the table untouched; the
  // error argument may be null.
  std::optional<LeagueRecord> record = engine::FromJson<LeagueRecord>(json, &message);
  if (!record) {
    if (error) *error = message;
    return false;
  }
  name = std::move(record->name);
  id = std::move(record->id);
  simulateIterationPerHour = record->simulateIterationPerHour;
  users.clear();
  users.reserve(record->users.size());
  // Every user becomes a new object. Pointers taken before the load still keep the old users
  // alive, but no longer belong to this table.
  for (LeagueUser& user : record->users) users.push_back(std::make_shared<LeagueUser>(std::move(user)));
  return true;
}

// Duplicates the users as well as the list, so points changed in the copy do not reach this table.
League League::Copy() const {
  League copy;
  copy.name = name;
  copy.id = id;
  copy.simulateIterationPerHour = simulateIterationPerHour;
  copy.users.reserve(users.size());
  for (const LeagueUserPtr& user : users)
    if (user) copy.users.push_back(std::make_shared<LeagueUser>(*user));
  return copy;
}

// --- LeagueGame ---------------------------------------------------------------------------------

Timer* LeagueGame::GetTimer() const {
  // The timer is looked up by name on every call and is null when either the manager or the timer
  // is missing.
  ITimerManager* timers = LeagueEnv::Current().Timers();
  return timers ? timers->GetTimerOrNull(GetTimerName()) : nullptr;
}

double LeagueGame::GetLeftTime() const {
  Timer* timer = GetTimer();
  // A missing timer also gives 0, so 0 alone does not prove that the time has run out; IsTimeUp
  // tells the cases apart.
  return timer ? timer->GetLeftTime() : 0;
}

bool LeagueGame::IsTimeUp() const {
  Timer* timer = GetTimer();
  // Without a timer the answer is false, so such a tournament does not count as finished.
  return timer && timer->IsTimeUp();
}

void LeagueGame::Restart(double newDuration) {
  // Zero or a negative value keeps the previous duration. The new state is not stored here;
  // LeagueGamesController::Save does that.
  if (newDuration > 0) duration = newDuration;
  startDate = TimeService::Now();
  closed = false;
  if (ITimerManager* timers = LeagueEnv::Current().Timers())
    timers->CreateTimerOrUpdateExists(GetTimerName(), duration);
  else
    engine::Log::Error("LeagueGame.Restart: нет менеджера таймеров, таймер " + GetTimerName() +
                       " не запущен.");
  engine::Log::Info(engine::Format("Рестарт {0}, длительность {1}", id, duration));
}

// --- LeagueGamesController ----------------------------------------------------------------------

LeagueGamesController* LeagueGamesController::Get() {
  LeagueController* leagues = LeagueController::Find();
  return leagues ? &leagues->GetGamesController() : nullptr;
}

// The list shares ownership of the game, so the raw pointer should not be kept across Load,
// ClearAllGames or RestoreGames, which drop the list's objects.
LeagueGame* LeagueGamesController::GetGameById(std::string_view gameId) const {
  for (const auto& game : gameList_)
    if (game->id == gameId) return game.get();
  return nullptr;
}

void LeagueGamesController::AddNewGame(std::shared_ptr<LeagueGame> game) {
  if (!game) return;
  // Compares pointers, not ids; adding the same object again returns without saving.
  if (std::find(gameList_.begin(), gameList_.end(), game) != gameList_.end()) return;
  gameList_.push_back(std::move(game));
  Save();
}

void LeagueGamesController::Load() {
  LeagueGamesStored stored;
  LoadStoredRecord(kStorageKey, stored);
  gameList_.clear();
  for (LeagueGame& game : stored.games) gameList_.push_back(std::make_shared<LeagueGame>(std::move(game)));
}

// The whole list is written as one string, so a change to any game is stored by saving all of
// them.
void LeagueGamesController::Save() const {
  LeagueGamesStored stored;
  for (const auto& game : gameList_) stored.games.push_back(*game);
  engine::PlayerPrefs::SetString(kStorageKey, engine::ToJson(stored));
}

// Empties the list and its stored record; the games' timers are not touched here.
void LeagueGamesController::ClearAllGames() {
  gameList_.clear();
  Save();
}

void LeagueGamesController::RestoreGames(const std::vector<LeagueGame>& games) {
  gameList_.clear();
  for (const LeagueGame& game : games) gameList_.push_back(std::make_shared<LeagueGame>(game));
  // Saving and reading back leaves in memory just what the stored form holds, as a later Load
  // would give.
  Save();
  Load();
}

// --- LeagueEnv ----------------------------------------------------------------------------------

int LeagueEnv::CurrentLevelId() const {
  // An installed function decides alone, even if it returns 0. Otherwise 0 means that the hub or
  // its tools are missing.
  if (currentLevelId) return currentLevelId();
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  return tools ? tools->GetCurrentLevelId() : 0;
}

GameLanguage LeagueEnv::Language() const {
  if (language) return language();
  GameManager* hub = GameManager::Find();
  // Russian is the language when there is no hub to ask.
  return hub ? hub->GameLanguage() : GameLanguage::Russian;
}

ITimerManager* LeagueEnv::Timers() const {
  // An installed function ends the search even when it returns null; otherwise the hub's manager
  // is tried first and then TimerManager::Find().
  if (timers) return timers();
  GameManager* hub = GameManager::Find();
  if (ITimerManager* manager = hub ? hub->TimerManager() : nullptr) return manager;
  return TimerManager::Find();
}

IWallet* LeagueEnv::Wallet() const {
  // As with the timers, an installed function's null is final. Callers must expect null without a
  // hub.
  if (wallet) return wallet();
  GameManager* hub = GameManager::Find();
  return hub ? hub->Wallet() : nullptr;
}

tg::TempVariables* LeagueEnv::Temp() const {
  if (tempVariables) return tempVariables();
  GameManager* hub = GameManager::Find();
  return hub ? hub->TempVariables() : nullptr;
}

std::string LeagueEnv::Translate(const std::string& key) const {
  // The tg:: prefix is needed: a plain Translate would name this method and call itself without
  // end.
  return translate ? translate(key) : tg::Translate(key);
}

LeagueEnv& LeagueEnv::Current() {
  // Returned by reference, so functions installed on it stay in effect for later calls in the same
  // context.
  return engine::PerContext<LeagueEnv>();
}

}  // namespace tg
