/*
 * Keeps the player's league: which tier is current, the stored table of bots and player, and the
 * tournament with its timer. Tables live in the preferences as JSON, one per tier, and are parsed
 * anew for each query, so a change lasts only if the same copy goes back through SaveLeague. Init
 * must run before the queries, as it loads the current id and the player's identity and replaces
 * an id the ladder doesn't know. The developer methods at the end refuse to work outside developer
 * mode.
 */
#include "leagues/league_controller.h"

#include "core/player_profile.h"
#include "core/stored_document.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/develop_mode.h"
#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/player_profile.h"
#include "core/stored_document.h"
#include "core/time_service.h"
#include "core/timer_manager.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "leagues/league_art.h"

namespace tg {

namespace {

// Holds the controller of one engine context, so that Find can reach it without the game manager.
struct CurrentControllerSlot {
  LeagueController* controller = nullptr;
};

}  // namespace

// Without an engine there is no context to register in. A controller built later in the same
// context takes the slot over.
LeagueController::LeagueController() {
  if (engine::Engine::Find()) engine::PerContext<CurrentControllerSlot>().controller = this;
}

// Clears the slot only while it still points here, so destroying an older controller doesn't
// unregister a newer one.
LeagueController::~LeagueController() {
  if (auto* slot = engine::FindPerContext<CurrentControllerSlot>(); slot && slot->controller == this)
    slot->controller = nullptr;
}

// Asks the context's slot first and the game manager's objects second, and gives null if neither
// has a controller. The cast relies on the object there being this class.
LeagueController* LeagueController::Find() {
  if (auto* slot = engine::FindPerContext<CurrentControllerSlot>(); slot && slot->controller)
    return slot->controller;
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  return objects ? static_cast<LeagueController*>(objects->LeagueController()) : nullptr;
}

void LeagueController::Init() {
  myLeague_.Init();
  currentLeagueId_ = LoadCurrentLeagueId();
  // The tables follow the player profile: read now, and again at each of its stores.
  TakePlayerProfile();
  profileUpdated_ = PlayerProfile::OnUpdateProfile().Subscribe([this] { TakePlayerProfile(); });
  // The profile has been read by now, so a table created here already carries the player's name
  // and avatar.
  if (currentLeagueId_.empty()) CreateNewStartLeague();
  const LeagueSettings& tier = EnsureCurrentTier();
  engine::Log::Info("Инициализирован LeagueController, текущая лига: " + tier.GetLeagueName());
}

void LeagueController::CreateNewStartLeague() {
  CreateNewLeague(LeagueSettingsLibrary::Get().GetStartLeagueSettings());
}

// The table is stored before the current id moves to it, and both writes share one PrefsBatch.
void LeagueController::CreateNewLeague(const LeagueSettings& settings) {
  engine::PrefsBatch batch;
  CreateLeague(settings, settings.usersCount, true, true);
  SaveCurrentLeagueStringId(settings.stringId);
  engine::Log::Info("Создана новая лига: " + settings.GetLeagueName());
}

// An unknown id returns false before anything is written, so the current league stays as it is.
bool LeagueController::CreateNewLeagueById(int id) {
  const LeagueSettings* tier = LeagueSettingsLibrary::Get().GetLeagueSettingsById(id);
  if (!tier) {
    engine::Log::Error(engine::Format("CreateNewLeagueById: нет лиги с id {0}, ничего не меняем.", id));
    return false;
  }
  CreateNewLeague(*tier);
  return true;
}

// Finds the tier of the current id. If the ladder doesn't know the id, it creates the starting
// league, which also replaces the id, so the next call succeeds at once.
const LeagueSettings& LeagueController::EnsureCurrentTier() {
  const LeagueSettingsLibrary& ladder = LeagueSettingsLibrary::Get();
  if (const LeagueSettings* tier = ladder.GetLeagueSettingsByStringId(currentLeagueId_)) return *tier;
  engine::Log::Error("Лига \"" + currentLeagueId_ + "\" не найдена в лестнице лиг, создаём стартовую.");
  const LeagueSettings& start = ladder.GetStartLeagueSettings();
  CreateNewLeague(start);
  return start;
}

League LeagueController::CreateLeague(const LeagueSettings& tier, int userCount, bool createPlayer, bool save,
                                      const std::unordered_set<std::string>& taken) {
  // A negative count becomes an empty table.
  const int count = std::max(0, userCount);
  std::vector<MyLeagueUser> generated = myLeague_.GetRandomUserList(count, true, 0.25f, taken);
  LeaguesSettings settings = LeaguesSettings::GetSettings();
  League league;
  league.name = tier.leagueName;
  league.id = tier.stringId;
  league.simulateIterationPerHour = settings.GetIterationsPerHour();
  league.users.reserve(generated.size());
  for (const MyLeagueUser& user : generated) {
    LeagueUserPtr converted = MyLeagueUserToLeague(user);
    converted->power = engine::Random::Range(tier.minPower, tier.maxPower);
    league.users.push_back(std::move(converted));
  }
  // The weak bots 2, 4, 6, ... from index 1, clamped to the table.
  const int losers = std::min(tier.losersCount, static_cast<int>(league.users.size()) - 1);
  // Index 0 is left for the player. With ten losers and a table of six the limit is five, and
  // users 1 to 5 get the powers 2, 4, 6, 8 and 10. An empty table gives a limit of -1, so nothing
  // is touched.
  for (int i = 1; i <= losers; ++i) league.users[static_cast<size_t>(i)]->power = 2 * i;
  // The player takes over the first generated user and keeps its random power. Without a known
  // identity the player's id doubles as the name and the generated avatar stays.
  if (createPlayer && !league.users.empty()) {
    league.users[0]->id = kPlayerUserId;
    league.users[0]->username = kPlayerUserId;
    if (identity_) {
      league.users[0]->username = identity_->username;
      league.users[0]->avatarId = identity_->avatarId;
    }
  }
  if (save) SaveLeague(league);
  return league;
}

void LeagueController::CreateCoreTournament() {
  const double duration = GetCurrentLeagueSettings().GetDurationInSeconds();
  std::shared_ptr<LeagueGame> game =
      CreateGameOrReturnExist(kCoreTournament, kCoreTournamentTitle, duration, TimeService::Now());
  GetGamesController().AddNewGame(std::move(game));
}

// A game that already has this id is returned unchanged, and the title, duration and start passed
// in are ignored. A new one gets its timer here, but adding it to the games controller is left to
// the caller.
std::shared_ptr<LeagueGame> LeagueController::CreateGameOrReturnExist(const std::string& gameName,
                                                                      const std::string& titleName,
                                                                      double duration, double startDate) {
  for (const auto& game : GetGamesController().GetAllGames())
    if (game->id == gameName) return game;
  auto game = std::make_shared<LeagueGame>();
  game->id = gameName;
  game->name = titleName;
  game->duration = duration;
  game->startDate = startDate;
  engine::Log::Info("Создан новый турнир:" + gameName);
  // The game is still returned without a timer manager; it just has no timer.
  if (ITimerManager* timers = LeagueEnv::Current().Timers())
    timers->CreateTimerOrUpdateExists(game->GetTimerName(), duration);
  else
    engine::Log::Error("CreateGameOrReturnExist: нет менеджера таймеров, таймер " + game->GetTimerName() +
                       " не создан.");
  return game;
}

// Created and loaded at first use, so the stored games aren't read before something asks for them.
LeagueGamesController& LeagueController::GetGamesController() {
  if (!games_) {
    games_ = std::make_unique<LeagueGamesController>();
    games_->Load();
  }
  return *games_;
}

std::string LeagueController::AvatarSprite(int avatarId) {
  // The tg:: is needed: inside the class the plain name finds this method and hides the free
  // functions.
  return tg::AvatarSprite(GetAvatarLibrary().GetAvatarById(avatarId).look);
}

LeagueGame* LeagueController::GetCoreTournament() {
  return GetGamesController().GetGameById(kCoreTournament);
}

League LeagueController::GetCurrentLeague() {
  // This comes first because it may replace currentLeagueId_, which the load below uses.
  const LeagueSettings& tier = EnsureCurrentTier();
  if (std::optional<League> league = LoadLeagueOrNull(currentLeagueId_)) return std::move(*league);
  engine::Log::Error("Текущая лига не найдена! Создаём новую таблицу лиги " + tier.stringId + ".");
  // A missing or unreadable table is replaced by a new one for the same tier, stored under the
  // same key.
  return CreateLeague(tier, tier.usersCount, true, true);
}

// Being const, this repairs nothing: an unknown id just gives the lowest tier, while
// EnsureCurrentTier would create a league.
const LeagueSettings& LeagueController::GetCurrentLeagueSettings() const {
  return LeagueSettingsLibrary::Get().GetLeagueSettingsOrLowest(currentLeagueId_);
}

std::optional<League> LeagueController::LoadLeagueOrNull(const std::string& id) const {
  const std::string text = engine::PlayerPrefs::GetString(kLeagueKeyPrefix + id, "");
  if (text.empty()) return std::nullopt;
  League league;
  std::string error;
  if (!league.LoadFromJSON(text, &error)) {
    // The bad text is handed over before returning, because GetCurrentLeague answers an empty
    // result with a new table that overwrites this key.
    KeepUnreadableDocument(kLeagueKeyPrefix + id, text, error);
    return std::nullopt;
  }
  return league;
}

// The league's own id completes the key, so the tables of different tiers don't overwrite each
// other.
void LeagueController::SaveLeague(const League& league) const {
  const std::string json = league.ToJSON();
  engine::PlayerPrefs::SetString(kLeagueKeyPrefix + league.id, json);
  engine::Log::Info("STORE LEAGUE:" + json);
}

std::string LeagueController::LoadCurrentLeagueId() const {
  return engine::PlayerPrefs::GetString(kStorageKey, "");
}

// Writes the id to the preferences and to the member together, so the two stay in step.
void LeagueController::SaveCurrentLeagueStringId(const std::string& id) {
  engine::PlayerPrefs::SetString(kStorageKey, id);
  currentLeagueId_ = id;
}

LeagueUserList LeagueController::GetLeaderBoardByGameId(std::string_view gameId) {
  return GetCurrentLeague().GetUserList(gameId);
}

int LeagueController::GetPlayerPosByGameId(std::string_view gameId) {
  return GetCurrentLeague().GetPlayerPos(gameId);
}

// The user belongs to a table loaded for this call, so changing its points doesn't reach the
// stored league. To keep a change, load the league, edit it and save it as DevAddPlayerPoints
// does.
LeagueUserPtr LeagueController::GetPlayer() {
  return GetCurrentLeague().GetPlayer();
}

LeagueUserPtr LeagueController::GetRandomRival() {
  return GetCurrentLeague().GetRandomUser();
}

// Makes a bot whose points lie within 20 percent of the player's. With 1000 points and u = -0.2 it
// gets 800. The bot is neither added to the table nor stored.
LeagueUserPtr LeagueController::CreateLeagueUser() {
  std::vector<MyLeagueUser> generated = myLeague_.GetRandomUserList(1, true, 0.25f);
  LeagueUserPtr bot = MyLeagueUserToLeague(generated.empty() ? MyLeagueUser{} : generated.front());
  LeagueUserPtr player = GetPlayer();
  const int64_t p = player ? player->GetPointByEvent(kCoreTournament) : 0;
  const float u = engine::Random::Range(-0.2f, 0.2f);
  const int64_t r = RoundHalfEven(static_cast<double>(u) * static_cast<double>(p));
  // The sum is taken in 64 bits, since a fifth more than a large int would overflow, and is then
  // cut to the range of int.
  const int64_t c = std::clamp<int64_t>(p + r, 0, INT_MAX);
  // A bot that would have nothing gets 15 points, which is the case when the player has none.
  bot->SetEventPoints(c <= 0 ? 15 : static_cast<int>(c), kCoreTournament);
  return bot;
}

LeagueUserList LeagueController::GetRandomUserList(int count, bool createAvatar, float boysValue,
                                                   const std::unordered_set<std::string>& taken) {
  LeagueUserList users;
  for (const MyLeagueUser& user : myLeague_.GetRandomUserList(count, createAvatar, boysValue, taken)) {
    LeagueUserPtr converted = MyLeagueUserToLeague(user);
    // These users get a fixed power range, not the tier's as in CreateLeague.
    converted->power = engine::Random::Range(10, 40);
    users.push_back(std::move(converted));
  }
  engine::Log::Info(engine::Format("Random user list count:{0}", users.size()));
  return users;
}

// Copies id, name and avatar only; power and points are up to the caller.
LeagueUserPtr LeagueController::MyLeagueUserToLeague(const MyLeagueUser& user) {
  auto converted = std::make_shared<LeagueUser>();
  converted->id = user.userId;
  converted->username = user.name;
  converted->avatarId = user.avatarId;
  return converted;
}

void LeagueController::RestoreLeague(int leagueId) {
  const LeagueSettingsLibrary& ladder = LeagueSettingsLibrary::Get();
  const LeagueSettings* tier = ladder.GetLeagueSettingsById(leagueId);
  if (!tier) {
    engine::Log::Error(
        engine::Format("RestoreLeague: нет лиги с id {0}, восстанавливаем стартовую.", leagueId));
    // Unlike CreateNewLeagueById, this goes on with the starting league when the id is unknown.
    tier = &ladder.GetStartLeagueSettings();
  }
  engine::PrefsBatch batch;
  CreateLeague(*tier, tier->usersCount, true, true);
  SaveCurrentLeagueStringId(tier->stringId);
  // Must follow the change of the current id, because the tournament's duration is read from the
  // current tier.
  CreateCoreTournament();
}

// Keeps the identity for tables made later; the stored table isn't rewritten here.
void LeagueController::TakePlayerProfile() {
  const PlayerProfile profile = PlayerProfile::Get();
  identity_ = PlayerIdentity{profile.username, profile.avatarId};
}

// Passing nullopt makes later tables use the player's id as the name. The next store of the
// profile sets the identity again.
void LeagueController::SetPlayerIdentity(std::optional<PlayerIdentity> identity) {
  identity_ = std::move(identity);
}

bool LeagueController::DevAddPlayerPoints(int delta, bool clampAtZero) {
  if (!DevelopMode::IsDevelopMode()) return false;
  League league = GetCurrentLeague();
  LeagueUserPtr player = league.GetPlayer();
  if (!player) return false;
  // With the clamp, 5 points and a delta of -10 end at 0, without it at -5. The 64-bit sum keeps
  // the upper end from wrapping.
  const int64_t low = clampAtZero ? 0 : INT_MIN;
  const int64_t points =
      std::clamp<int64_t>(int64_t{player->GetPointByEvent(kCoreTournament)} + delta, low, INT_MAX);
  player->SetEventPoints(static_cast<int>(points), kCoreTournament);
  engine::Log::Info(engine::Format("Player: {0}", points));
  SaveLeague(league);
  return true;
}

bool LeagueController::DevAddRandomPointsToBots() {
  if (!DevelopMode::IsDevelopMode()) return false;
  League league = GetCurrentLeague();
  for (const LeagueUserPtr& user : league.users) {
    // The player's points stay as they are, so the place can change through the bots alone.
    if (user->IsPlayer()) continue;
    const int64_t points = int64_t{user->GetPointByEvent(kCoreTournament)} + engine::Random::Range(0, 300);
    user->SetEventPoints(static_cast<int>(std::min<int64_t>(points, INT_MAX)), kCoreTournament);
  }
  SaveLeague(league);
  return true;
}

bool LeagueController::DevAddCatchUpHours(int hours) {
  if (!DevelopMode::IsDevelopMode()) return false;
  LeagueLifeSimSave save;
  LoadStoredRecord(LeagueLifeSimSave::kCoreKey, save);
  // Without a stored record the shift starts from the present time and the current level.
  if (!engine::PlayerPrefs::HasKey(LeagueLifeSimSave::kCoreKey))
    save = {TimeService::Now(), LeagueEnv::Current().CurrentLevelId()};
  // Moving the last check back makes that much time appear to have passed: 3 hours take off 10800
  // seconds.
  save.lastCheckDate -= hours * 3600.0;
  SaveStoredRecord(LeagueLifeSimSave::kCoreKey, save);
  engine::Log::Info(engine::Format("+{0} hours", hours));
  return true;
}

bool LeagueController::DevRestartTournamentTimer(double seconds) {
  if (!DevelopMode::IsDevelopMode()) return false;
  LeagueGame* game = GetCoreTournament();
  ITimerManager* timers = LeagueEnv::Current().Timers();
  if (!game || !timers) return false;
  // Only the timer starts anew; the game's own start and duration aren't changed here.
  timers->CreateTimerOrUpdateExists(game->GetTimerName(), seconds);
  return true;
}

}  // namespace tg
