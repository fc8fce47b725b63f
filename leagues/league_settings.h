// The league tiers: the rules of one tier (`LeagueSettings`), the ordered ladder of tiers
// (`LeagueSettingsLibrary`, read from assets/leagues/league_ladder.json, documented in
// assets/leagues/README.md) and the subsystem's settings document `leaguesSettings` (`LeaguesSettings`).
//
// The ladder is never empty: a missing or unreadable asset, or one without tiers, gives a built-in
// ladder of one tier (logged as an error), so that no caller has to handle "no tier".
//
// The zones of a table come from one rule, the settlement's, which the table, the forecast
// and the settlement all use: `SettlementZones`. In the top tier the settlement demotes one user fewer
// than `outCount`, so its first demoted place is n − outCount + 2 there (a line drawn at n − outCount + 1
// sent a false drop-zone reminder for a place that stays).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/settings_document.h"
#include "engine/format/enum_names.h"
#include "engine/json/record.h"

namespace tg {

struct LeagueSettings;

// The groups of a settled table of n users, by 1-based place: places 1..promotedCount are the promotion
// group, places firstDemotedPlace..n the demotion group (none when firstDemotedPlace is 0), the rest
// stay. In the top tier the promotion group exists (its users keep their seats) but nobody goes up;
// in the lowest tier the demotion group exists (its users keep their seats) but nobody goes down.
struct SettlementZones {
  int users = 0;
  int promotedCount = 0;      // size of the promotion group
  int demotedCount = 0;       // size of the demotion group
  int firstDemotedPlace = 0;  // n − demotedCount + 1, or 0 without a demotion group

  bool InPromotionGroup(int place) const { return place >= 1 && place <= promotedCount; }
  bool InDemotionGroup(int place) const { return firstDemotedPlace > 0 && place >= firstDemotedPlace; }
  static SettlementZones For(const LeagueSettings& tier, int users);
};

// The player's zone as the table shows it and the forecast counts it.
#define TG_PLAYER_LEAGUE_ZONES(X) X(promotionZone) X(stayZone) X(demotionZone)
TG_ENUM(PlayerLeagueZone, TG_PLAYER_LEAGUE_ZONES)

// One tier. Field defaults are those of a new tier asset.
struct LeagueSettings {
  int id = 0;              // 1 for the lowest; the line of "leagueNames", the daily bonus, the tier icon
  std::string stringId;    // the table is stored under "League_" + stringId
  std::string leagueName;  // the asset's label; the fallback name when "leagueNames" has no line
  int usersCount = 30;     // users of a table, the player included
  int nextCount = 5;       // places promoted (1..nextCount)
  int outCount = 5;        // places demoted (the last outCount)
  int losersCount = 5;     // weak bots (powers 2, 4, 6, ...) of a fresh table
  int durationInDays = 5;  // length of a tournament
  int minPower = 10;       // a fresh bot's power, inclusive
  int maxPower = 20;       // a fresh bot's power, exclusive
  TG_RECORD(id, stringId, leagueName, usersCount, nextCount, outCount, losersCount, durationInDays, minPower,
            maxPower)

  // The translated "leagueNames" line at index id − 1 (lines split at CR and LF, empty lines dropped);
  // `leagueName` when the text has no such line (never indexes past it).
  std::string GetLeagueName() const;
  // The same from a given "leagueNames" text (the translation is the caller's).
  std::string GetLeagueName(const std::string& leagueNamesText) const;

  int GetPromotionCount() const { return nextCount; }
  int GetDemotionCount() const { return outCount; }
  int GetUsersCount() const { return usersCount; }
  int GetLosersCount() const { return losersCount; }
  int GetDurationInDays() const { return durationInDays; }
  double GetDurationInSeconds() const { return durationInDays * 86400.0; }
  bool IsMax() const;
  bool IsLowest() const;
  // 0 in the top tier (nobody goes up), else nextCount: the last promoted place.
  int GetPromotionPos() const;
  // 0 in the lowest tier (nobody goes down), else the settlement's first demoted place of a full table
  // (SettlementZones::For(*this, usersCount).firstDemotedPlace): usersCount − outCount + 1, and one
  // place lower in the top tier.
  int GetDemotionPos() const;
  // The same for a table of `users` users (a table may hold other than usersCount).
  int GetDemotionPosFor(int users) const;
  // promotionZone when place ≤ GetPromotionPos() (> 0), demotionZone when GetDemotionPosFor(users) > 0
  // and place ≥ it, else stayZone.
  PlayerLeagueZone ZoneOfPlace(int place, int users) const;
};

// The ordered tiers: index 0 the lowest, the last the top tier.
class LeagueSettingsLibrary {
 public:
  static constexpr const char* kAssetPath = "leagues/league_ladder";

  // The ladder of the current context, read from the asset on first use (never empty).
  static const LeagueSettingsLibrary& Get();
  // A ladder from a JSON text {"leagueSettings":[...]} (tests, tools); the built-in one when the text
  // does not read or holds no tier.
  static LeagueSettingsLibrary FromJson(std::string_view json);
  // Replaces the context's ladder (tests, the developer tools); an empty list gives the built-in one.
  static void Install(std::vector<LeagueSettings> tiers);

  const std::vector<LeagueSettings>& GetSettingsList() const { return leagueSettings_; }
  // Index 0; in developer mode the tier of the developer panel's start id when one is set.
  const LeagueSettings& GetStartLeagueSettings() const;
  // The tier after/before the one of that stringId; the top stays the top and the lowest the lowest; an
  // unknown id gives the lowest from both.
  const LeagueSettings& GetNextLeagueSettings(std::string_view currentLeagueId) const;
  const LeagueSettings& GetPreviousLeagueSettings(std::string_view currentLeagueId) const;
  // Null when no tier has it.
  const LeagueSettings* GetLeagueSettingsByStringId(std::string_view stringId) const;
  const LeagueSettings* GetLeagueSettingsById(int id) const;
  // The tier of that stringId, the lowest for an unknown one (the fallback of an unknown current id).
  const LeagueSettings& GetLeagueSettingsOrLowest(std::string_view stringId) const;
  bool IsMax(std::string_view stringId) const;
  bool IsLowest(std::string_view stringId) const;
  int IndexOf(std::string_view stringId) const;  // -1 when unknown

  // The one tier of the built-in ladder.
  static LeagueSettings BuiltInTier();

  // The developer panel's start tier id for this run (0 until set; not stored).
  static int DevStartLeagueId();
  static void SetDevStartLeagueId(int id);

 private:
  std::vector<LeagueSettings> leagueSettings_;
};

// The settings document `leaguesSettings`, read afresh on each use. Spellings are the document's keys.
struct LeaguesSettings {
  std::vector<int> dailyBonusInCoins{10, 20, 30, 40, 50, 60, 80, 100, 105, 110, 115};
  int interationsPerHour = 3;           // simulation steps per hour of a new table
  int tournamentDucrationInHours = 72;  // not read by the game
  TG_RECORD(dailyBonusInCoins, interationsPerHour, tournamentDucrationInHours)
  TG_SETTINGS_JSON()

  static LeaguesSettings GetSettings();
  // dailyBonusInCoins at (id clamped to 1..length) − 1; the built-in table when the document's is
  // empty, and 0 for a non-positive entry.
  int GetDailyBonusCoins(int id) const;
  // interationsPerHour, at least 1 (0 or less would divide by zero in the simulation).
  int GetIterationsPerHour() const;
};

}  // namespace tg
