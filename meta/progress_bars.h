// The two bars after a level: levels toward the next gift and toward the fish being earned. What a level
// earns is worked out and stored in the level's own write (CreditLevelProgress); the result page only
// shows it, so leaving the page mid-animation loses nothing and counts nothing twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/date_settings.h"
#include "core/settings_document.h"
#include "meta/aquarium_units.h"

namespace tg {

// The stored gift counter; a missing key reads as a new record.
struct ProgressGift {
  static constexpr const char* PROGRESS_GIFT = "ProgressGift";
  int current = 0;
  int max = 3;
  TG_RECORD(current, max)

  // True when this level completes the gift.
  bool IncProgress();
  static ProgressGift Load();
  static void Save(const ProgressGift& record);
};

struct GiftProgressSettings {
  struct Settings : DateSettings {
    int prizePartOfTotalSpendCoins = 30;  // carried in the document, read by nothing
    int minCoinsPrize = 5;
    int maxCoinsPrize = 10;
    RandomIntervalsByLevel intervals{{RandomIntervalByLevel{0, 3, 5}}};
    TG_RECORD_DERIVED(DateSettings, prizePartOfTotalSpendCoins, minCoinsPrize, maxCoinsPrize, intervals)
  };

  std::vector<Settings> settings = {Settings{}};
  TG_RECORD(settings)
  TG_SETTINGS_JSON()

  static GiftProgressSettings GetSettings() {
    return ReadSettingsDocument<GiftProgressSettings>(SettName::giftProgressSettings);
  }
  // The variant for the player's first run date; the first variant when none qualifies.
  Settings GetActualSettings() const;
};

// One bar's advance: it fills from `from` to `to` of `max` levels.
struct BarStep {
  int from = 0;
  int to = 0;
  int max = 0;
  bool complete = false;
};

// The share of the bar that `value` levels of `max` fill, within [0, 1]. A bar with no levels to count
// (max <= 0: a zero interval or levels count) is full rather than a division by zero.
float BarFill(float value, int max);
// "{n}/{max}" for a bar at `fill`: n = floor(max * fill).
std::string BarText(float fill, int max);

struct LevelProgress {
  BarStep gift;
  int giftCoins = 0;            // credited already; non-zero only when the gift completed
  std::optional<BarStep> fish;  // none: the fish bar is not shown
  AquariumUnitType fishType = AquariumUnitType::none;
};

// The presentation of a kind: the hub's table, else the built-in art (hubs of lower layers have none).
std::optional<AquariumUnit> FindAquariumUnitAsset(AquariumUnitType type);

// Advances the gift counter and the fish being earned by the level just won (the progress points at the
// next level), credits a completed gift's coins and counts a completed fish. Called inside the level's
// write; the result is kept for the page.
LevelProgress CreditLevelProgress();
// The advance that the page has not shown yet; taken once.
std::optional<LevelProgress> TakeLevelProgress();

}  // namespace tg
