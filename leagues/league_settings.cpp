/*
 * Loads the ordered ladder of tiers once per context and answers questions about it: a tier's
 * name, its neighbours, and which places of a table move up or down. Get fills the context's slot
 * through FromJson on first use, and Install replaces the ladder in that same slot. Position in
 * the list, not the numeric id, decides which tier is lowest, top, next or previous. The zone
 * methods of a tier consult the installed ladder, so one tier can give other results after
 * Install.
 */
#include "leagues/league_settings.h"

#include <algorithm>

#include "core/develop_mode.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/text/strings.h"
#include "leagues/league_model.h"

namespace tg {

namespace {

struct LadderDocument {
  std::vector<LeagueSettings> leagueSettings;
  TG_RECORD(leagueSettings)
};

// The context's ladder; read on first use.
struct LadderSlot {
  std::optional<LeagueSettingsLibrary> library;
  int devStartLeagueId = 0;
};

}  // namespace

// With 30 users, 5 up and 5 down, a middle tier gives the groups 1..5 and 26..30, the top tier
// 1..5 and 27..30. Promotion is filled first and demotion takes at most what is left, so the
// groups cannot overlap: 7 users give 5 promoted, 2 demoted and a first demoted place of 6.
SettlementZones SettlementZones::For(const LeagueSettings& tier, int users) {
  SettlementZones zones;
  zones.users = std::max(0, users);
  const LeagueSettingsLibrary& ladder = LeagueSettingsLibrary::Get();
  const bool top = ladder.IsMax(tier.stringId);
  zones.promotedCount = std::clamp(tier.nextCount, 0, zones.users);
  // The staying group ends before n − outCount (+1 in the top tier): the demotion group is the rest.
  const int out = std::max(0, tier.outCount - (top ? 1 : 0));
  zones.demotedCount = std::clamp(out, 0, zones.users - zones.promotedCount);
  zones.firstDemotedPlace = zones.demotedCount > 0 ? zones.users - zones.demotedCount + 1 : 0;
  return zones;
}

std::string LeagueSettings::GetLeagueName() const {
  return GetLeagueName(LeagueEnv::Current().Translate("leagueNames"));
}

std::string LeagueSettings::GetLeagueName(const std::string& leagueNamesText) const {
  std::vector<std::string> lines;
  for (const std::string& line : engine::SplitLines(leagueNamesText)) {
    std::string trimmed = engine::Trim(line);
    if (!trimmed.empty()) lines.push_back(std::move(trimmed));
  }
  // A text equal to its own key counts as untranslated; without that test tier 1 would be called
  // "leagueNames".
  if (id >= 1 && id <= static_cast<int>(lines.size()) && leagueNamesText != "leagueNames")
    return lines[static_cast<size_t>(id - 1)];
  return leagueName.empty() ? stringId : leagueName;
}

bool LeagueSettings::IsMax() const {
  return LeagueSettingsLibrary::Get().IsMax(stringId);
}
bool LeagueSettings::IsLowest() const {
  return LeagueSettingsLibrary::Get().IsLowest(stringId);
}

int LeagueSettings::GetPromotionPos() const {
  return IsMax() ? 0 : nextCount;
}

int LeagueSettings::GetDemotionPos() const {
  return GetDemotionPosFor(usersCount);
}

int LeagueSettings::GetDemotionPosFor(int users) const {
  // Must come before the zones, which still hold a demotion group in the lowest tier.
  if (IsLowest()) return 0;
  return SettlementZones::For(*this, users).firstDemotedPlace;
}

// For 30 users with counts 5 and 5, the staying places are 6..25 in a middle tier, 1..26 in the
// top tier and 6..30 in the lowest.
PlayerLeagueZone LeagueSettings::ZoneOfPlace(int place, int users) const {
  const int promotion = GetPromotionPos();
  if (promotion > 0 && place >= 1 && place <= promotion) return PlayerLeagueZone::promotionZone;
  const int demotion = GetDemotionPosFor(users);
  if (demotion > 0 && place >= demotion) return PlayerLeagueZone::demotionZone;
  return PlayerLeagueZone::stayZone;
}

// The fields not set here keep the struct's defaults. As the whole ladder this tier is both lowest
// and top, so ZoneOfPlace returns stayZone for any place.
LeagueSettings LeagueSettingsLibrary::BuiltInTier() {
  LeagueSettings tier;
  tier.id = 1;
  tier.stringId = "bronzeLeague";
  tier.leagueName = "Bronze";
  return tier;
}

LeagueSettingsLibrary LeagueSettingsLibrary::FromJson(std::string_view json) {
  LeagueSettingsLibrary library;
  LadderDocument document;
  // A failed read is only logged: the tiers the document holds after the attempt still go through
  // the checks below.
  engine::JsonResult result = engine::FromJsonOverwrite(json, document);
  if (!result) engine::Log::Error("LeagueSettingsLibrary: " + result.error);
  for (LeagueSettings& tier : document.leagueSettings) {
    // Lookups go by stringId, so a tier without one could not be found again.
    if (tier.stringId.empty()) {
      engine::Log::Error("LeagueSettingsLibrary: a tier without stringId is left out");
      continue;
    }
    library.leagueSettings_.push_back(std::move(tier));
  }
  if (library.leagueSettings_.empty()) {
    engine::Log::Error("LeagueSettingsLibrary: лестница лиг пуста, используем встроенную лигу.");
    library.leagueSettings_.push_back(BuiltInTier());
  }
  return library;
}

// The built-in fallback is stored too, so a missing asset is not looked up again on later calls.
// The returned reference, and tiers taken from it, hold only until Install replaces the ladder.
const LeagueSettingsLibrary& LeagueSettingsLibrary::Get() {
  LadderSlot& slot = engine::PerContext<LadderSlot>();
  if (!slot.library) {
    std::optional<std::string> text = engine::Resources::LoadText(kAssetPath);
    if (!text) engine::Log::Error(std::string("LeagueSettingsLibrary: нет ресурса ") + kAssetPath);
    slot.library = FromJson(text ? *text : std::string());
  }
  return *slot.library;
}

void LeagueSettingsLibrary::Install(std::vector<LeagueSettings> tiers) {
  LeagueSettingsLibrary library;
  library.leagueSettings_ = std::move(tiers);
  if (library.leagueSettings_.empty()) library.leagueSettings_.push_back(BuiltInTier());
  engine::PerContext<LadderSlot>().library = std::move(library);
}

int LeagueSettingsLibrary::DevStartLeagueId() {
  return engine::PerContext<LadderSlot>().devStartLeagueId;
}

void LeagueSettingsLibrary::SetDevStartLeagueId(int id) {
  engine::PerContext<LadderSlot>().devStartLeagueId = id;
}

const LeagueSettings& LeagueSettingsLibrary::GetStartLeagueSettings() const {
  if (DevelopMode::IsDevelopMode()) {
    // The developer id is a 1-based position in the list, not matched against tier.id: 3 gives
    // index 2, while the unset 0 gives -1 and falls through to the lowest tier.
    const int index = DevStartLeagueId() - 1;
    if (index >= 0 && index < static_cast<int>(leagueSettings_.size()))
      return leagueSettings_[static_cast<size_t>(index)];
  }
  return leagueSettings_.front();
}

int LeagueSettingsLibrary::IndexOf(std::string_view stringId) const {
  for (size_t i = 0; i < leagueSettings_.size(); ++i)
    if (leagueSettings_[i].stringId == stringId) return static_cast<int>(i);
  return -1;
}

const LeagueSettings& LeagueSettingsLibrary::GetNextLeagueSettings(std::string_view currentLeagueId) const {
  const int i = IndexOf(currentLeagueId);
  if (i < 0) return leagueSettings_.front();
  return leagueSettings_[std::min(static_cast<size_t>(i) + 1, leagueSettings_.size() - 1)];
}

const LeagueSettings& LeagueSettingsLibrary::GetPreviousLeagueSettings(
    std::string_view currentLeagueId) const {
  const int i = IndexOf(currentLeagueId);
  // Covers both an unknown id (-1) and the lowest tier (0), so i - 1 below is never negative.
  if (i <= 0) return leagueSettings_.front();
  return leagueSettings_[static_cast<size_t>(i - 1)];
}

const LeagueSettings* LeagueSettingsLibrary::GetLeagueSettingsByStringId(std::string_view stringId) const {
  const int i = IndexOf(stringId);
  return i < 0 ? nullptr : &leagueSettings_[static_cast<size_t>(i)];
}

const LeagueSettings* LeagueSettingsLibrary::GetLeagueSettingsById(int id) const {
  for (const LeagueSettings& tier : leagueSettings_)
    if (tier.id == id) return &tier;
  return nullptr;
}

const LeagueSettings& LeagueSettingsLibrary::GetLeagueSettingsOrLowest(std::string_view stringId) const {
  const LeagueSettings* tier = GetLeagueSettingsByStringId(stringId);
  return tier ? *tier : leagueSettings_.front();
}

bool LeagueSettingsLibrary::IsMax(std::string_view stringId) const {
  return !stringId.empty() && leagueSettings_.back().stringId == stringId;
}

bool LeagueSettingsLibrary::IsLowest(std::string_view stringId) const {
  return !stringId.empty() && leagueSettings_.front().stringId == stringId;
}

LeaguesSettings LeaguesSettings::GetSettings() {
  return ReadSettingsDocument<LeaguesSettings>(SettName::leaguesSettings);
}

int LeaguesSettings::GetDailyBonusCoins(int id) const {
  // The conditional yields a copy of either table, and the reference keeps that copy alive to the
  // end of the method, after the temporary settings object is gone.
  const std::vector<int>& table =
      dailyBonusInCoins.empty() ? LeaguesSettings().dailyBonusInCoins : dailyBonusInCoins;
  if (dailyBonusInCoins.empty())
    engine::Log::Error("LeaguesSettings: dailyBonusInCoins пуст, используем встроенную таблицу.");
  // With the 11 built-in entries, id 0 reads the first (10 coins) and id 12 the last (115).
  const int index = std::clamp(id, 1, static_cast<int>(table.size())) - 1;
  return std::max(0, table[static_cast<size_t>(index)]);
}

int LeaguesSettings::GetIterationsPerHour() const {
  return std::max(1, interationsPerHour);
}

}  // namespace tg
