/*
 * Simulates how rivals in a league table gain points while the player plays levels or stays away,
 * and forecasts when the player will lose its place. CalcPoints is the entry after a level: it
 * records the total, lets SimCoreTournament catch the rivals up, adds the player's points, saves
 * the table and has SimulateForPushes store a forecast. A later catch-up by hours runs from that
 * forecast's seed, average and rate, so the order of random draws matters. State is shared through
 * PlayerPrefs records, the controller's saved league, its one simulator and the global random
 * generator. An older simulation of battles, SimLeagueLife, keeps its own record.
 */
#include "leagues/league_life_sim.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/stored_document.h"
#include "core/time_service.h"
#include "core/timer.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/text/utf8.h"
#include "leagues/league_controller.h"
#include "leagues/league_settings.h"

namespace tg {

namespace {

// A catch-up by hours simulates at most a year: a clock set years ahead must not hang the game.
constexpr int64_t kMaxCatchUpHours = 24 * 366;
// Bounds the passes of a catch-up by levels; each pass visits every user of the table.
constexpr int64_t kMaxCatchUpLevels = 10000;
// With kMaxCatchUpHours this limits one Simulate call to 8784 * 60 = 527040 steps.
constexpr int kMaxStepsPerHour = 60;

// Kept per context and empty until the first award. CalcPoints compares its token with this one,
// so that the same level is not paid twice in a row.
struct AwardSlot {
  std::optional<int> lastAwardToken;
};

// Saturates instead of wrapping: sums are made in 64 bits and brought back to int here.
int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// d of a step: a float draw in −0.2..0.2 times the average, rounded.
int DrawDeviation(int average) {
  // With an average of 105 the draw spans -21..21, so one successful step adds 84 to 126 points.
  const float u = engine::Random::Range(-0.2f, 0.2f);
  return RoundHalfEven(static_cast<double>(u * static_cast<float>(average)));
}

// The users of a table for a run of time steps: each user's entry of the event is found once, so that a
// step compares no strings (a catch-up after a month away runs two thousand steps). A user without an
// entry gets one only when it scores.
class TimeSteps {
 public:
  // The slots keep raw pointers into the table's users and event_ is a reference, so both the
  // table and the string must outlive this object. Null users are left out, but the stored order
  // of the others is kept, which the tie rules need.
  TimeSteps(League& table, const std::string& event) : event_(event) {
    for (const LeagueUserPtr& user : table.users)
      if (user) slots_.push_back({user.get(), Find(*user), user->IsPlayer()});
  }

  // The order of GetUserList(event): points descending, ties in stored order, by an insertion sort
  // (stable, and without the allocation of std::stable_sort).
  void Rank() {
    order_.clear();
    for (size_t i = 0; i < slots_.size(); ++i) {
      const int points = Points(i);
      size_t at = order_.size();
      order_.push_back(i);
      // The strict comparison keeps ties in stored order. Points 10, 30, 10 give the order 1, 0,
      // 2: the 30 moves ahead of the first 10, and the last 10 stops behind its equal.
      while (at > 0 && Points(order_[at - 1]) < points) {
        order_[at] = order_[at - 1];
        --at;
      }
      order_[at] = i;
    }
  }

  // One step over the last ranking, with the place counter j from 1 (the player counts).
  void Step(const LeagueSimulator& simulator, int nextCount) {
    int j = 1;
    for (size_t index : order_) {
      Slot& slot = slots_[index];
      if (slot.player) {
        ++j;
        continue;
      }
      // Both draws are made before the power test, so a rival uses up the same draws whether it
      // scores or not. Moving them behind the test would change what a stored seed produces.
      const int d = DrawDeviation(simulator.averagePlayerPoints);
      const int r = engine::Random::Range(0, 100);
      if (r < slot.user->power) {
        const int64_t next = int64_t{Points(index)} + simulator.averagePlayerPoints + d;
        // A gain that breaks a limit is dropped whole, not trimmed. maxRivalPoints of 0 switches
        // off the first limit. From place nextCount down, a rival must also stay strictly below
        // maxPromotionPoints; the places above it are free of that second limit.
        if ((next <= simulator.maxRivalPoints || simulator.maxRivalPoints == 0) &&
            (j < nextCount || next < simulator.maxPromotionPoints))
          Set(index, ClampToInt(next));
      }
      ++j;
    }
  }

  // The player's 1-based place as the table stands (0 without a player): users with more points, and
  // users with equal points stored before the player, stand before it.
  int PlayerPlace() const {
    // Compares points directly instead of reading order_, which is out of date once Step has
    // changed points. With the player at 50 stored third, behind users with 60 and 50, the place
    // is 3; stored first, it would be 2.
    for (size_t p = 0; p < slots_.size(); ++p) {
      if (!slots_[p].player) continue;
      const int points = Points(p);
      int place = 1;
      for (size_t i = 0; i < slots_.size(); ++i) {
        const int other = Points(i);
        if (i != p && (other > points || (other == points && i < p))) ++place;
      }
      return place;
    }
    return 0;
  }

 private:
  // A null point reads as 0 points and stays null until the user's first gain.
  struct Slot {
    LeagueUser* user;
    EventPoint* point;
    bool player;
  };

  EventPoint* Find(LeagueUser& user) const {
    for (EventPoint& point : user.eventPoints)
      if (point.eventId == event_) return &point;
    return nullptr;
  }
  int Points(size_t index) const { return slots_[index].point ? slots_[index].point->points : 0; }
  void Set(size_t index, int points) {
    Slot& slot = slots_[index];
    if (slot.point) {
      slot.point->points = points;
    } else {
      slot.user->SetEventPoints(points, event_);
      // The entry has just been made, so its address is looked up now and later steps write to it
      // directly.
      slot.point = Find(*slot.user);
    }
  }

  const std::string& event_;
  std::vector<Slot> slots_;
  std::vector<size_t> order_;
};

// A missing record and an unreadable one both come back as no value, so callers need a single
// fallback.
std::optional<LeagueLifeSimSave> LoadSimSave(const char* key) {
  const std::string text = engine::PlayerPrefs::GetString(key, "");
  if (text.empty()) return std::nullopt;
  std::string error;
  std::optional<LeagueLifeSimSave> save = engine::FromJson<LeagueLifeSimSave>(text, &error);
  if (!save) KeepUnreadableDocument(key, text, error);  // read as missing: the catch-up starts anew
  return save;
}

void StoreSimSave(const char* key, const LeagueLifeSimSave& save) {
  engine::PlayerPrefs::SetString(key, engine::ToJson(save));
}

}  // namespace

// Rounds to the nearest integer with halves going to the even neighbour: 2.5 gives 2, 3.5 gives 4,
// -2.5 gives -2. NaN gives 0 and values outside int saturate.
int RoundHalfEven(double value) {
  // The range tests come before the cast, because casting a double that does not fit the integer
  // type is undefined. They are written negated so that NaN, which fails every comparison, is
  // caught here.
  if (!(value > double(INT_MIN) - 1)) return value != value ? 0 : INT_MIN;  // also NaN
  if (!(value < double(INT_MAX) + 1)) return INT_MAX;
  // In the int range a cast and a comparison make the floor (std::floor and std::fmod are library calls,
  // and the simulation rounds twice a step).
  int64_t floor = static_cast<int64_t>(value);
  // The cast cuts toward zero, which for a negative fraction is one above the floor: -2.5 becomes
  // -2 and is lowered to -3.
  if (static_cast<double>(floor) > value) --floor;
  const double diff = value - static_cast<double>(floor);
  if (diff > 0.5 || (diff == 0.5 && (floor & 1) != 0)) ++floor;
  // Values up to one beyond the int range pass the tests above, and 2147483647.6 rounds to
  // 2147483648, so the clamp is still needed.
  return static_cast<int>(std::clamp<int64_t>(floor, INT_MIN, INT_MAX));
}

LevelPoints CalcLevelPoints(const std::vector<std::string>& boardWords,
                            const std::vector<std::string>& extraWords) {
  LevelPoints points;
  int64_t letters = 0, extra = 0;
  for (const std::string& word : boardWords) letters += static_cast<int64_t>(engine::Utf8Length(word));
  for (const std::string& word : extraWords) extra += static_cast<int64_t>(engine::Utf8Length(word));
  points.letters = ClampToInt(letters);
  points.extra = ClampToInt(extra);
  return points;
}

// --- ResultPointsHistory ------------------------------------------------------------------------

ResultPointsHistory ResultPointsHistory::GetLeaguePointsHistory() {
  ResultPointsHistory history;
  history.Load(kStorageKey);
  return history;
}

void ResultPointsHistory::Load(const std::string& path) {
  pathName = path;
  LoadStoredRecord(path, *this);
  // Set again after the load: whatever path the stored record brought along, Save must write under
  // the key that was asked for.
  pathName = path;
}

void ResultPointsHistory::Save() const {
  // A history that was never given a path has no key to write to, so it logs the error and stores
  // nothing.
  if (pathName.empty()) {
    engine::Log::Error("ResultPointsHistory path name not found!");
    return;
  }
  engine::PlayerPrefs::SetString(pathName, engine::ToJson(*this));
}

void ResultPointsHistory::AddPoints(int points) {
  pointsHistory.push_back(points);
  // Drops the oldest results first: with maxLength 3, adding 40 to 10, 20, 30 leaves 20, 30, 40. A
  // negative maxLength counts as 0; without that the loop would go on to erase from an empty
  // vector.
  while (static_cast<int>(pointsHistory.size()) > std::max(0, maxLength))
    pointsHistory.erase(pointsHistory.begin());
}

int ResultPointsHistory::GetAverageValue() const {
  if (pointsHistory.empty()) return 0;
  int64_t sum = 0;
  for (int p : pointsHistory) sum += p;
  // Integer division cuts the fraction: 100 and 101 average to 100.
  return ClampToInt(sum / static_cast<int64_t>(pointsHistory.size()));
}

int ResultPointsHistory::GetAverageOrDefault() const {
  const int average = GetAverageValue();
  // An average of 0, from an empty history or from zero results, would make each simulated gain 0
  // as well, so a fixed average stands in for it.
  return average == 0 ? 105 : average;
}

// --- forecast records ---------------------------------------------------------------------------

void LeagueSimulatorResults::Save(std::string_view eventName) const {
  engine::PlayerPrefs::SetString(KeyFor(eventName), engine::ToJson(*this));
}

void LeagueSimulatorResults::Load(std::string_view eventName) {
  LoadStoredRecord(KeyFor(eventName), *this);
}

void LeaguePlayerPlacePrediction::Save(std::string_view eventName) const {
  engine::PlayerPrefs::SetString("prediction_" + std::string(eventName), engine::ToJson(*this));
}

void LeaguePlayerPlacePrediction::Load(std::string_view eventName) {
  LoadStoredRecord("prediction_" + std::string(eventName), *this);
}

// --- LeagueSimulator ----------------------------------------------------------------------------

void LeagueSimulator::SetLeague(const League& table) {
  league = table;
  leagueSettings = &table.GetLeagueSettings();
}

void LeagueSimulator::SetRandomSeed() const {
  // A seed of -1 leaves the generator running from where it is.
  if (randomSeed != -1) engine::Random::InitState(randomSeed);
}

void LeagueSimulator::AddRandomPointsToUsers(League& table, int iterations) {
  const LeagueSettings& tier = leagueSettings ? *leagueSettings : table.GetLeagueSettings();
  TimeSteps steps(table, eventName);
  // Ranks once for the whole run: the place counter of each step follows the starting order,
  // whereas Simulate ranks anew before every step.
  steps.Rank();
  for (int it = 0; it < iterations; ++it) steps.Step(*this, tier.nextCount);
}

// Plays the hours on simLeague itself, so a caller who wants just a forecast passes a copy. After
// each step it compares the player's place with the one before and notes the hour of the first
// crossing of each border. A result stays -1 if the crossing never happens, which is also the
// outcome for a table without a player.
LeagueSimulatorResults LeagueSimulator::Simulate(League& simLeague, int hours, int seed) {
  engine::Random::InitState(seed);
  // Steps per hour of 0 would divide by zero; a damaged record's rate or hours must not hang the frame.
  const int perHour = std::clamp(iterationsPerHour, 1, kMaxStepsPerHour);
  // Negative hours give no steps. The product is made in 64 bits.
  const int64_t steps = std::clamp<int64_t>(hours, 0, kMaxCatchUpHours) * perHour;
  const LeagueSettings& tier = leagueSettings ? *leagueSettings : simLeague.GetLeagueSettings();
  const int promotion = tier.GetPromotionPos();
  const int demotion = tier.GetDemotionPosFor(static_cast<int>(simLeague.users.size()));
  LeagueSimulatorResults results;
  TimeSteps table(simLeague, eventName);
  int before = table.PlayerPlace();
  for (int64_t i = 0; i < steps; ++i) {
    table.Rank();
    table.Step(*this, tier.nextCount);
    const int after = table.PlayerPlace();
    // k is the step's hour, rounded half to even. At 10 steps an hour, step 25 is 2.5 and gives 2:
    // losing first place there is reported as hour 2, leaving the promotion zone as hour 3. Step 3
    // gives k = 0, and each result becomes 1.
    const int k = RoundHalfEven(static_cast<double>(i) / perHour);
    if (results.timeToOutFirstPlace == -1 && before == 1 && after >= 2)
      results.timeToOutFirstPlace = k == 0 ? 1 : k;
    if (results.timeToOutPromotionZone == -1 && before <= promotion && after > promotion)
      results.timeToOutPromotionZone = k + 1;
    // Needs the player above the zone before the step. One who starts inside it never crosses the
    // border, so SimulateForPushes records that case in playerInDemotionZone.
    if (results.timeToEnterDemotionZone == -1 && demotion >= 1 && before < demotion && after >= demotion)
      results.timeToEnterDemotionZone = k + 1;
    before = after;
  }
  engine::Log::Info("Результаты симуляции:");
  engine::Log::Info(engine::Format("Seed:{0}", seed));
  engine::Log::Info(engine::Format("Всего итераций: {0}", steps));
  engine::Log::Info(engine::Format("Итераций в час: {0}", perHour));
  engine::Log::Info(engine::Format("Средний счёт игрока: {0}", averagePlayerPoints));
  engine::Log::Info(engine::Format("Симулировано часов: {0}", steps / perHour));
  engine::Log::Info(
      engine::Format("Игрок потеряет первое место через {0} часов", results.timeToOutFirstPlace));
  engine::Log::Info(
      engine::Format("Игрок вылетит из зоны повышения через {0} часов", results.timeToOutPromotionZone));
  engine::Log::Info(
      engine::Format("Игрок окажется в зоне понижения через {0} часов", results.timeToEnterDemotionZone));
  // Seed, average and the clamped rate are stored with the result because SimCoreTournament sets
  // up its hourly catch-up from them.
  results.randomSeed = seed;
  results.averagePlayerPoints = averagePlayerPoints;
  results.iterationsPerHour = perHour;
  return results;
}

void LeagueSimulator::CreateLeague(LeagueController& controller) {
  // Falls back to the starting tier when neither SetLeague nor the caller has chosen one.
  if (!leagueSettings) leagueSettings = &LeagueSettingsLibrary::Get().GetStartLeagueSettings();
  league = controller.CreateLeague(*leagueSettings, leagueSettings->usersCount, true, false);
  promotionPos = leagueSettings->GetPromotionPos();
  demotionPos = leagueSettings->GetDemotionPos();
}

void LeagueSimulator::CalcIterationsPerHours() {
  LeagueUserPtr player = league.GetPlayer();
  const int64_t p = player ? player->GetPointByEvent(eventName) : 0;
  // The limits are the player's points plus a number of average games: 500 points, 10 games and an
  // average of 105 give 1550. They must be set before AddRandomPointsToUsers, whose steps read
  // them.
  maxRivalPoints = ClampToInt(p + int64_t{maxGamesToTop} * averagePlayerPoints);
  maxPromotionPoints = ClampToInt(p + int64_t{maxGamesToPromotion} * averagePlayerPoints);
  AddRandomPointsToUsers(league, passedHours * std::max(1, iterationsPerHour));
  LeagueUserList ranked = league.GetUserList(eventName);
  // Stands in for a zero average, which the level counts below would divide by.
  const double average = averagePlayerPoints == 0 ? 1.0 : averagePlayerPoints;
  const int first = ranked.empty() ? 0 : ranked.front()->GetPointByEvent(eventName);
  engine::Log::Info(
      engine::Format("До первого места нужно пройти {0} уровней", RoundHalfEven((first - p) / average)));
  if (promotionPos >= 0 && promotionPos < static_cast<int>(ranked.size())) {
    const int atPromotion = ranked[static_cast<size_t>(promotionPos)]->GetPointByEvent(eventName);
    engine::Log::Info(engine::Format("До зоны повышения нужно пройти {0} уровней",
                                     RoundHalfEven((atPromotion - p) / average)));
  }
}

// --- LeagueLifeSim ------------------------------------------------------------------------------

namespace LeagueLifeSim {

// Gives each rival one chance to score per iteration and returns the same list, neither sorted nor
// copied; the points are written to the users it points to.
LeagueUserList& SetRandomPointsToUserList(LeagueUserList& users, std::string_view eventName,
                                          int averagePlayerPoints, int maxRivalPoints, int iterations,
                                          int randomSeed) {
  if (randomSeed != -1) engine::Random::InitState(randomSeed);
  const std::string event(eventName);
  for (int it = 0; it < iterations; ++it)
    for (const LeagueUserPtr& user : users) {
      if (!user || user->IsPlayer()) continue;
      const int d = DrawDeviation(averagePlayerPoints);
      const int r = engine::Random::Range(0, 100);
      // Unlike TimeSteps::Step, a draw equal to the power also scores, so a rival with power 0 can
      // still gain on a draw of 0.
      if (r <= user->power) {
        const int64_t next = int64_t{user->GetPointByEvent(event)} + averagePlayerPoints + d;
        // Here 0 is a real limit, not a missing one. A caller who wants none passes INT_MAX, as
        // SimCoreTournament does.
        if (next <= maxRivalPoints) user->SetEventPoints(ClampToInt(next), event);
      }
    }
  return users;
}

// Brings the rivals up to date, either by levels played or by hours passed, and saves the table. A
// positive argument replaces the measured value; 0 means measure it against the stored record.
void SimCoreTournament(double forcePassedTime, int forcedNumOfPassedLevels) {
  engine::Log::Info("Симуляция ботов турнира...");
  LeagueController* controller = LeagueController::Find();
  if (!controller) {
    engine::Log::Error("SimCoreTournament: нет LeagueController.");
    return;
  }
  const std::string event = kCoreTournament;
  const int level = LeagueEnv::Current().CurrentLevelId();
  const double now = TimeService::Now();
  engine::PrefsBatch batch;
  LeagueLifeSimSave save;
  if (std::optional<LeagueLifeSimSave> stored = LoadSimSave(LeagueLifeSimSave::kCoreKey)) {
    save = *stored;
  } else {
    // Without a record the clock starts now, so no hours count as passed.
    save.lastCheckDate = now;
    StoreSimSave(LeagueLifeSimSave::kCoreKey, save);
  }

  League league = controller->GetCurrentLeague();
  const LeagueSettings& tier = league.GetLeagueSettings();
  const int place = league.GetPlayerPos(event);
  LeagueUserPtr player = league.GetPlayer();
  engine::Log::Info(engine::Format("Позиция игрока до симуляции:{0}", place));
  engine::Log::Info(engine::Format("Очков у игрока: {0}", player ? player->GetPointByEvent(event) : 0));
  const int average = ResultPointsHistory::GetLeaguePointsHistory().GetAverageOrDefault();

  // A stored level from a damaged record must not run millions of steps: a catch-up takes at most
  // kMaxCatchUpLevels.
  const int64_t passedLevels =
      forcedNumOfPassedLevels > 0 ? forcedNumOfPassedLevels : int64_t{level} - save.playerLevelId;
  // Can be zero or negative, when no level was passed or the stored level is ahead of the current
  // one; the catch-up then goes by time.
  const int levels = static_cast<int>(std::min<int64_t>(passedLevels, kMaxCatchUpLevels));
  const double passed = forcePassedTime > 0 ? forcePassedTime : now - save.lastCheckDate;
  // Whole hours count: 5400 seconds are 1.5 and give 1. A clock set back gives a negative or zero
  // count, which simulates nothing. The clamp comes before the cast so that the value fits an int.
  const int hours = static_cast<int>(
      std::clamp<double>(std::trunc(passed / 3600.0), -double(kMaxCatchUpHours), double(kMaxCatchUpHours)));
  // Levels take precedence: with at least one passed, the hours are not simulated at all.
  const bool byLevels = levels >= 1;
  if (byLevels) {
    engine::Log::Info("Симулируем по схеме прохождения уровней игроком.");
    engine::Log::Info(engine::Format("Пройдено уровней: {0}", levels));
  } else {
    engine::Log::Info("Симулируем по схеме прошедшего времени.");
    engine::Log::Info(engine::Format("Прошло часов:{0}", hours));
  }
  engine::Log::Info(engine::Format("Положение игрока:{0}",
                                   ToString(tier.ZoneOfPlace(place, static_cast<int>(league.users.size())))));

  // Ranked before the simulation and stored as the table's order below, so later ties are settled
  // by the ranking from before this catch-up.
  LeagueUserList ranked = league.GetUserList(event);
  if (byLevels) {
    SetRandomPointsToUserList(ranked, event, average, INT_MAX, levels, -1);
  } else if (hours >= 1) {
    LeagueSimulatorResults forecast;
    forecast.Load(event);
    LeagueSimulator& simulator = controller->simulator();
    // Average, rate and seed come from the stored forecast rather than from the current history.
    // On an unchanged table the catch-up then makes the draws the forecast made, and the rivals
    // move as predicted.
    simulator.averagePlayerPoints = forecast.averagePlayerPoints;
    simulator.iterationsPerHour = forecast.iterationsPerHour;
    simulator.SetLeague(league);
    simulator.Simulate(league, hours, forecast.randomSeed);
  } else {
    engine::Log::Info("Прошло менее часа, пропускаем симуляцию по времени.");
  }
  league.users = ranked;
  controller->SaveLeague(league);
  save.lastCheckDate = now;
  save.playerLevelId = level;
  StoreSimSave(LeagueLifeSimSave::kCoreKey, save);
  // The time catch-up has used up part of the old forecast, so a new one is made from the table
  // just saved. After a catch-up by levels CalcPoints takes care of it, unless the time is up.
  if (!byLevels && hours >= 1) SimulateForPushes();
}

void SetInitingPointsForLeague() {
  // Ten forced levels: at an average of 105 a rival ends with at most 10 * 126 = 1260 points more.
  SimCoreTournament(0, 10);
}

// Plays the rest of the tournament ahead and stores when the player would lose its place. Needs a
// running tournament with a timer; without one the stored forecast stays as it is.
void SimulateForPushes() {
  engine::Log::Info("Симуляция для нотификаций...");
  LeagueController* controller = LeagueController::Find();
  LeagueGame* game = controller ? controller->GetCoreTournament() : nullptr;
  Timer* timer = game ? game->GetTimer() : nullptr;
  if (!timer) {
    engine::Log::Error("SimulateForPushes: нет турнира или его таймера, прогноз не строим.");
    return;
  }
  const int average = ResultPointsHistory::GetLeaguePointsHistory().GetAverageOrDefault();
  League league = controller->GetCurrentLeague();
  LeagueSimulator& simulator = controller->simulator();
  simulator.averagePlayerPoints = average;
  simulator.iterationsPerHour = std::max(1, league.simulateIterationPerHour);
  simulator.SetLeague(league);
  // Rounded half to even: 5400 seconds left give 2 hours, and so do 9000.
  const int hours = RoundHalfEven(timer->GetLeftTime() / 3600.0);
  // Simulate changes the table it is given, so the forecast runs on a copy and the real standings
  // stay as they are.
  League copy = league.Copy();
  // Drawn before Simulate resets the generator, and kept in the results so that the run can be
  // repeated.
  const int seed = engine::Random::Range(0, INT_MAX);
  LeagueSimulatorResults results = simulator.Simulate(copy, hours, seed);
  const LeagueSettings& tier = league.GetLeagueSettings();
  const int demotion = tier.GetDemotionPosFor(static_cast<int>(league.users.size()));
  // Uses the player's present place, from the table that was not simulated.
  results.playerInDemotionZone = demotion > 0 && league.GetPlayerPos(kCoreTournament) >= demotion;
  // One hour past the rounded time, so it lies after the end even when rounding went down: 2.4
  // hours left give 2, then 3.
  results.timeOfFinal = hours + 1;
  results.Save(kCoreTournament);
}

// Pays a level's points to the player and decides which page comes next. A repeated token or a
// missing tournament returns the empty award and changes nothing.
LevelAward CalcPoints(int total, int awardToken) {
  LevelAward award;
  AwardSlot& slot = engine::PerContext<AwardSlot>();
  if (slot.lastAwardToken && *slot.lastAwardToken == awardToken) {
    engine::Log::Warning(engine::Format("CalcPoints: очки уровня {0} уже начислены.", awardToken));
    return award;
  }
  LeagueController* controller = LeagueController::Find();
  LeagueGame* game = controller ? controller->GetCoreTournament() : nullptr;
  if (!game) {
    engine::Log::Error("CalcPoints: турнир не идёт, очки не начисляем.");
    return award;
  }
  // Marked only once a tournament is found, so a call that failed for lack of one can be repeated
  // with the same token.
  slot.lastAwardToken = awardToken;
  engine::PrefsBatch batch;
  ResultPointsHistory history = ResultPointsHistory::GetLeaguePointsHistory();
  history.AddPoints(total);
  // Saved before the simulation, which reads the stored history: this level already counts in the
  // average the rivals gain by.
  history.Save();

  const std::string event = kCoreTournament;
  League before = controller->GetCurrentLeague();
  award.placeBefore = before.GetPlayerPos(event);
  engine::Log::Info(engine::Format("Позиция игрока:{0}", award.placeBefore));
  LeagueUserPtr playerBefore = before.GetPlayer();
  // Has to be read before the new points are added, since it tells the first award from later
  // ones.
  const bool hadPoints = playerBefore && playerBefore->GetPointByEvent(event) > 0;
  if (hadPoints) SimCoreTournament(0, 0);

  // Read again, because the catch-up above has saved new points for the rivals.
  League league = controller->GetCurrentLeague();
  if (LeagueUserPtr player = league.GetPlayer()) {
    award.points = ClampToInt(int64_t{player->GetPointByEvent(event)} + total);
    player->SetEventPoints(award.points, event);
  }
  engine::Log::Info(engine::Format("Очки лиги: {0}", award.points));
  // Must come before SetInitingPointsForLeague and SimulateForPushes, which both fetch the saved
  // league and would otherwise miss the player's points.
  controller->SaveLeague(league);
  award.placeAfter = league.GetPlayerPos(event);
  engine::Log::Info(engine::Format("Позиция игрока улучшилась:{0}, текущая позиция:{1}",
                                   award.placeAfter < award.placeBefore, award.placeAfter));
  award.firstPoints = !hadPoints;
  if (!hadPoints) {
    SetInitingPointsForLeague();
    // The bots get their first points only now: the place the table shows is the one after them.
    award.placeAfter = controller->GetCurrentLeague().GetPlayerPos(event);
    award.nextPage = kLeaderboardPage;
  } else if (award.placeAfter < award.placeBefore) {
    award.nextPage = kLeaderboardPage;
  }
  // The end of the tournament overrides the page chosen above, and with no time left there is
  // nothing to forecast.
  if (game->IsTimeUp())
    award.nextPage = kResultsPage;
  else
    SimulateForPushes();
  award.awarded = true;
  return award;
}

// --- duel difficulty ----------------------------------------------------------------------------

int GetCrabGameDifficult() {
  // Missing and 0 both become 40. The range 35..100 is applied on reading, not on writing.
  int value = engine::PlayerPrefs::GetInt(kCrabGameDifficultKey, 0);
  if (value == 0) value = 40;
  return std::clamp(value, 35, 100);
}

void SetCrabGameDifficult(int value) {
  engine::PlayerPrefs::SetInt(kCrabGameDifficultKey, value);
}

// Moves the difficulty toward the player's level: down after a loss or a draw, up after a win. It
// starts from the clamped value, so an overshoot does not build up: 35 less 3 is stored as 32 and
// read back as 35.
void CalcCrabGameBaseDifficultByResult(BattleResultType result) {
  int d = GetCrabGameDifficult();
  switch (result) {
    case BattleResultType::rivalWin:
      d -= engine::Random::Range(1, 5);
      break;
    case BattleResultType::playerWin:
      d += engine::Random::Range(1, 3);
      break;
    case BattleResultType::draw:
      d -= engine::Random::Range(1, 3);
      break;
  }
  SetCrabGameDifficult(d);
}

int GetCrabGameDifficultByRivalPower(int power) {
  const int base = GetCrabGameDifficult();
  // Adds a tenth of the rival's power: base 40 and power 60 give 46. The sum is not held to 100,
  // so base 95 and power 80 give 103.
  const int rival =
      ClampToInt(int64_t{base} + RoundHalfEven(static_cast<double>(static_cast<float>(power) * 0.1f)));
  engine::Log::Info(engine::Format("Game difficult:{0}", base));
  engine::Log::Info(engine::Format("Rival power:{0}", power));
  engine::Log::Info(engine::Format("Rival difficult:{0}", rival));
  return rival;
}

void SetStatsByBattleResult(LeagueUser& a, LeagueUser& b, BattleResultAB result) {
  switch (result) {
    case BattleResultAB::winA:
      ++a.wins;
      ++b.loses;
      break;
    case BattleResultAB::winB:
      ++b.wins;
      ++a.loses;
      break;
    case BattleResultAB::draw:
      ++a.draws;
      ++b.draws;
      break;
  }
}

// --- the older whole-league simulation ----------------------------------------------------------

BattleResultAB SimBattle(const LeagueUser& a, const LeagueUser& b) {
  // The gap in power is also the width of the noise. For 60 against 50 each side shifts by up to
  // 10 either way, so the weaker can reach 60 while the stronger falls to 50. A draw above 0.95
  // adds 100, which can decide a battle by itself.
  const int m = std::abs(a.power - b.power);
  const int x = engine::Random::Range(-m, m);
  // Each draw has its own statement, which fixes their order; inside one expression C++ would not
  // guarantee it.
  const float v = engine::Random::value();
  const int y = engine::Random::Range(-m, m);
  const float w = engine::Random::value();
  const int64_t sA = int64_t{a.power} + x + (v > 0.95f ? 100 : 0);
  const int64_t sB = int64_t{b.power} + y + (w > 0.95f ? 100 : 0);
  if (sA > sB) return BattleResultAB::winA;
  if (sA < sB) return BattleResultAB::winB;
  return BattleResultAB::draw;
}

void CalcEloByBattleResultAB(LeagueUser& a, LeagueUser& b, BattleResultAB result,
                             std::string_view eventName) {
  const double ra = a.GetPointByEvent(eventName);
  const double rb = b.GetPointByEvent(eventName);
  // The expected score is 0.5 for equal ratings and about 0.91 for a lead of 400. At 1000 against
  // 1000 a win moves the two to 1010 and 990; at 1400 against 1000 the favourite's win brings 1402
  // and 998. Both ratings are read before either is written.
  const double expectedA = 1.0 / (1.0 + std::pow(10.0, (rb - ra) / 400.0));
  const double scoreA = result == BattleResultAB::winA ? 1.0 : (result == BattleResultAB::winB ? 0.0 : 0.5);
  constexpr double k = 20;
  a.SetEventPoints(RoundHalfEven(ra + k * (scoreA - expectedA)), eventName);
  b.SetEventPoints(RoundHalfEven(rb + k * ((1 - scoreA) - (1 - expectedA))), eventName);
}

void CalcPointsByBattleResultAB(LeagueUser& a, LeagueUser& b, BattleResultAB result,
                                std::string_view eventName) {
  // Drawn for a tied battle too, although just a winner receives points; the loser keeps its own.
  const int x = engine::Random::Range(250, 350);
  if (result == BattleResultAB::winA)
    a.SetEventPoints(ClampToInt(int64_t{a.GetPointByEvent(eventName)} + x), eventName);
  if (result == BattleResultAB::winB)
    b.SetEventPoints(ClampToInt(int64_t{b.GetPointByEvent(eventName)} + x), eventName);
}

void StoreSimLife(const LeagueLifeSimSave& save) {
  // A key of its own, so this clock and that of SimCoreTournament do not disturb each other.
  StoreSimSave(LeagueLifeSimSave::kOlderKey, save);
}

// Without a record no time counts as passed: no battles are played, no points are given, and the
// call just starts the clock.
void SimLeagueLife(int minPassedTimeInSeconds) {
  LeagueController* controller = LeagueController::Find();
  if (!controller) return;
  const double now = TimeService::Now();
  std::optional<LeagueLifeSimSave> stored = LoadSimSave(LeagueLifeSimSave::kOlderKey);
  int64_t seconds = 0;
  if (stored) {
    // A clock set back counts as 0 seconds, and one set far ahead as 366 days at most.
    seconds = static_cast<int64_t>(std::clamp(now - stored->lastCheckDate, 0.0, 366.0 * 86400));
    engine::Log::Info(engine::Format("LeagueLife: прошло {0} секунд", seconds));
    // Returns before the record is written, so short intervals add up until the minimum is
    // reached.
    if (seconds < minPassedTimeInSeconds) return;
  }
  engine::PrefsBatch batch;
  League league = controller->GetCurrentLeague();
  const int64_t minutes = seconds / 60;
  // One battle per ten whole minutes, at most 100 a call.
  const int battles = static_cast<int>(std::min<int64_t>(100, minutes / 10));
  for (const auto& game : controller->GetGamesController().GetAllGames()) {
    if (game->closed) continue;
    if (game->id == ToString(LeagueEventName::eloBattle) ||
        game->id == ToString(LeagueEventName::pointsBattle)) {
      const bool elo = game->id == ToString(LeagueEventName::eloBattle);
      for (int i = 0; i < battles; ++i) {
        LeagueUserPtr a = league.GetRandomUser();
        LeagueUserPtr b = league.GetRandomUser();
        if (!a || !b) break;
        const BattleResultAB result = SimBattle(*a, *b);
        if (elo)
          CalcEloByBattleResultAB(*a, *b, result, game->id);
        else
          CalcPointsByBattleResultAB(*a, *b, result, game->id);
        SetStatsByBattleResult(*a, *b, result);
      }
      engine::Log::Info(engine::Format("Симулировано игр для {0}: {1}", game->id, battles));
    } else if (game->id == kCoreTournament) {
      for (const LeagueUserPtr& user : league.users) {
        if (!user || user->IsPlayer()) continue;
        // The cast drops the fraction. After 120 minutes a rival gets at most 180 gains of 30, or
        // 5400 points.
        const int k = static_cast<int>(engine::Random::Range(0.f, static_cast<float>(minutes) * 1.5f));
        for (int i = 0; i < k; ++i) {
          user->SetEventPoints(ClampToInt(int64_t{user->GetPointByEvent(kCoreTournament)} + 30),
                               kCoreTournament);
          engine::Log::Info(
              engine::Format("user {0} points: {1}", user->username, user->GetPointByEvent(kCoreTournament)));
        }
      }
    }
  }
  controller->SaveLeague(league);
  // The stored level is carried over unchanged, since this simulation goes by time alone.
  StoreSimLife({now, stored ? stored->playerLevelId : 0});
}

}  // namespace LeagueLifeSim

}  // namespace tg
