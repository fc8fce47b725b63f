/*
 * Checks which aquarium unit the player is earning and how owned units are stored. The choice
 * combines two sources: the settings table, which gives the order and the number of levels, and
 * the stored list, which tells what is owned or under way. Tests write one or both, then ask
 * AquariumUnits for the current unit. No unit is a valid answer, given when the table has nothing
 * left to earn.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/settings_controller.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "meta/aquarium_units.h"

using tg::AquariumUnits;
using tg::AquariumUnitType;
using tg::StoredAquariumUnit;
using T = AquariumUnitType;

namespace {

struct AquariumUnitsTest : ::testing::Test {
  engine::testing::World world;

  // This changes the live settings, and the next lookup already follows the new table: one test
  // sets two tables in a row and gets a different answer from each.
  void SetTable(const std::string& json) {
    *tg::SettingsController::Current().settings.Field(tg::SettName::aquariumSettings) = json;
  }
};

struct Choice {
  const char* name;
  std::vector<StoredAquariumUnit> stored;
  std::optional<T> type;  // nullopt: no unit
  // The zero defaults let the row without a unit leave both numbers out.
  int progress = 0, max = 0;
};

// Makes a finished unit, with the progress numbers left at their defaults: ownership is told by
// the complete flag.
StoredAquariumUnit Owned(T type) {
  StoredAquariumUnit u;
  u.unitType = type;
  u.complete = true;
  return u;
}

TEST_F(AquariumUnitsTest, TheUnitEarnedByProgressFollowsTheTableOrderAndSkipsTheSpecialKinds) {
  // One level short of its seven, this fish has to come back with its stored progress and not
  // start again at 0.
  StoredAquariumUnit goldHalf;
  goldHalf.unitType = T::goldFish;
  goldHalf.currentProgress = 6;
  goldHalf.maxProgress = 7;
  std::vector<StoredAquariumUnit> allOrdinary;
  for (T t : {T::goldFish, T::blueYellowFish, T::blueFish, T::yellowFish, T::roundFish, T::herbFish})
    allOrdinary.push_back(Owned(t));
  StoredAquariumUnit unknown = Owned(T::goldFish);
  // The value 42 has no row in the table, as a record with an unfamiliar kind would; it must
  // neither be chosen nor block the gold fish.
  unknown.unitType = static_cast<T>(42);
  const Choice cases[] = {
      {"a fresh install starts on the gold fish, not the sea horse", {}, T::goldFish, 0, 7},
      {"a bought sea horse alone", {Owned(T::seaHorse)}, T::goldFish, 0, 7},
      {"a fish under way is the one stored", {goldHalf}, T::goldFish, 6, 7},
      {"an owned gold fish leads to the next row", {Owned(T::goldFish)}, T::blueYellowFish, 0, 9},
      {"owned special kinds are passed over",
       {Owned(T::goldFish), Owned(T::clownFish)},
       T::blueYellowFish,
       0,
       9},
      {"a kind without a row is never chosen", {unknown}, T::goldFish, 0, 7},
      {"every ordinary fish owned", allOrdinary, std::nullopt},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(c.name);
    // Saving replaces the whole list, so no case inherits units from the one before.
    AquariumUnits::SaveStoreUnits(c.stored);
    const std::optional<StoredAquariumUnit> unit = AquariumUnits::GetCurrentProgressUnitOrNull();
    ASSERT_EQ(unit.has_value(), c.type.has_value());
    // The assertion above has matched presence with expectation, so an empty result is right here
    // and has nothing more to compare.
    if (!unit) continue;
    EXPECT_EQ(unit->unitType, *c.type);
    EXPECT_EQ(unit->currentProgress, c.progress);
    EXPECT_EQ(unit->maxProgress, c.max);
    EXPECT_FALSE(unit->complete);
  }
  // The sea horse is passed over by rule, with a log line, and not because it is missing from the
  // table.
  EXPECT_TRUE(world.Logged("seaHorse - специальная рыба, пропускаем..."));
}

TEST_F(AquariumUnitsTest, ARemoteTableDecidesTiesByItsOwnOrderAndAnEmptyOneGivesNoUnit) {
  // Type 4 has the lowest order but is a special kind and is skipped. Types 6 and 5 tie at order
  // 1, and the one listed first wins, so the result is type 6 with 3 levels; sorting ties by type
  // number would give 5 and 4 levels.
  SetTable(R"({"unitsSettings":[{"unitType":4,"order":0},{"unitType":6,"order":1,"levelsCount":3},)"
           R"({"unitType":5,"order":1,"levelsCount":4}]})");
  std::optional<StoredAquariumUnit> unit = AquariumUnits::GetCurrentProgressUnitOrNull();
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->unitType, T::herbFish);
  EXPECT_EQ(unit->maxProgress, 3);
  // With only the special kind left in the table, there is nothing to earn by progress.
  SetTable(R"({"unitsSettings":[{"unitType":4,"order":0}]})");
  EXPECT_FALSE(AquariumUnits::GetCurrentProgressUnitOrNull());
}

TEST_F(AquariumUnitsTest, StoringReplacesAKindInItsPlaceAndAdvancingCompletesAtTheLastLevel) {
  // Only the progress is passed in; the maximum comes from the table's row. For the gold fish that
  // is 7, so the single advance from 6 reaches it and returns true.
  StoredAquariumUnit gold(T::goldFish, 6, false);
  AquariumUnits::StorePlayerAquariumUnit(Owned(T::seaHorse));
  AquariumUnits::StorePlayerAquariumUnit(gold);
  EXPECT_TRUE(gold.IncProgress());
  AquariumUnits::StorePlayerAquariumUnit(gold);
  const std::vector<StoredAquariumUnit> stored = AquariumUnits::GetStoredUnits();
  // The gold fish is stored twice, at 6 and at 7, yet the list has two entries and the fish is
  // still second: the later record took the earlier one's slot.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].unitType, T::goldFish);
  EXPECT_EQ(stored[1].currentProgress, 7);
  EXPECT_EQ(AquariumUnits::GetActiveUnits(), (std::vector<T>{T::seaHorse, T::goldFish}));

  // The turtle has no row: nothing to count, so its first advance completes it.
  StoredAquariumUnit turtle(T::turtle, 0, false);
  EXPECT_EQ(turtle.maxProgress, 0);
  EXPECT_TRUE(turtle.IncProgress());

  // Removing one kind leaves the other entries alone.
  AquariumUnits::RemoveUnit(T::seaHorse);
  EXPECT_EQ(AquariumUnits::GetActiveUnits(), (std::vector<T>{T::goldFish}));
}

// Damaged text is treated as owning nothing, so the choice starts over at the gold fish; the raw
// text is copied to the backup key, where a later save of the main record doesn't touch it.
TEST_F(AquariumUnitsTest, AnUnreadableStoreReadsAsEmptyAndIsKeptAside) {
  engine::PlayerPrefs::SetString(AquariumUnits::STORAGE, "{not json");
  EXPECT_TRUE(AquariumUnits::GetStoredUnits().empty());
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(AquariumUnits::STORAGE) + "_backup", ""), "{not json");
  ASSERT_TRUE(AquariumUnits::GetCurrentProgressUnitOrNull());
  EXPECT_EQ(AquariumUnits::GetCurrentProgressUnitOrNull()->unitType, T::goldFish);
}

}  // namespace
