/*
 * Checks that a booster is a named timer: its length comes from the settings document by booster
 * and gift type, StartNewBooster puts it on the TimerManager and raises OnBoosterStart, and the
 * activity queries look at that timer. The fixture supplies a World whose clock is moved by hand,
 * the timer component, and a record of the start events. The last test uses no fixture, because it
 * needs two Worlds one after the other on the same data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings_controller.h"
#include "core/timer_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "meta/boosters.h"
#include "meta/boosters_settings.h"

using engine::GameObject;
using tg::GiftType;
using tg::TimerManager;
using tg::Boosters::BoosterType;
namespace Boosters = tg::Boosters;

namespace {

constexpr double kStart = 1798243200.0;  // the World's clock

// Members are built in this order: the World has to exist before the game object is created in it,
// and started before the subscription whose callback fills it.
struct BoostersTest : ::testing::Test {
  engine::testing::World world;
  TimerManager* timers = GameObject::Create("GameManager")->AddComponent<TimerManager>();
  std::vector<Boosters::Booster> started;
  engine::Subscription sub =
      Boosters::OnBoosterStart().Subscribe([this](const Boosters::Booster& b) { started.push_back(b); });

  // Reads the timer without a null check, so call it only after the booster was started; an ended
  // booster still has its entry.
  double Left(BoosterType type) {
    return timers->GetTimerOrNull(Boosters::GetBoosterTimerName(type))->GetLeftTime();
  }
};

TEST_F(BoostersTest, DurationsOfTheBuiltInDocumentByBoosterAndGiftType) {
  struct Case {
    BoosterType type;
    GiftType gift;
    int seconds;
  };
  const tg::BoostersSettings settings = tg::BoostersSettings::GetSettings();
  // Only a discount from a progress gift lasts 300 s. The other five pairs, gift type none
  // included, get 120 s.
  for (Case c :
       {Case{BoosterType::x2, GiftType::rewarded, 120}, Case{BoosterType::x2, GiftType::progress, 120},
        Case{BoosterType::discount, GiftType::rewarded, 120},
        Case{BoosterType::discount, GiftType::progress, 300}, Case{BoosterType::x2, GiftType::none, 120},
        Case{BoosterType::discount, GiftType::none, 120}}) {
    EXPECT_EQ(settings.GetTimeByBoosterAndGiftType(c.type, c.gift), c.seconds)
        << ToString(c.type) << " " << ToString(c.gift);
  }
}

TEST_F(BoostersTest, RemoteDocumentOverridesDurationsAndAnEmptyOneFallsBackToTheBuiltIn) {
  // doc points at the live settings text, and GetSettings is called anew after each write, so a
  // changed text counts from the next call on.
  std::string* doc = tg::SettingsController::Current().settings.Field(tg::SettName::boostersSettings);
  *doc =
      R"({"settings":[{"discountProgressBoostersTime":{"intervals":[{"levelNum":0,"min":45,"max":45}]}}]})";
  // min and max are both 45, so the expected value is exact.
  EXPECT_EQ(tg::BoostersSettings::GetSettings().GetTimeByBoosterAndGiftType(BoosterType::discount,
                                                                            GiftType::progress),
            45);
  *doc = R"({"settings":[]})";
  EXPECT_EQ(tg::BoostersSettings::GetSettings().GetTimeByBoosterAndGiftType(BoosterType::discount,
                                                                            GiftType::progress),
            300);
}

TEST_F(BoostersTest, TimerNamesAndTheDiscountQueryFollowOnlyTheirOwnTimer) {
  EXPECT_EQ(Boosters::GetBoosterTimerName(BoosterType::x2), "x2_Booster");
  EXPECT_EQ(Boosters::GetBoosterTimerName(BoosterType::discount), "discount_Booster");
  EXPECT_FALSE(Boosters::IsAnyBoosterActive());

  Boosters::StartNewBooster(BoosterType::x2, GiftType::rewarded);
  EXPECT_TRUE(Boosters::IsBoosterActive(BoosterType::x2));
  EXPECT_FALSE(Boosters::IsBoosterActive(BoosterType::discount)) << "x2 gives no discount";
  EXPECT_TRUE(Boosters::IsAnyBoosterActive());

  Boosters::StartNewBooster(BoosterType::discount, GiftType::progress);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].boosterType, BoosterType::discount);
  EXPECT_EQ(started[1].time, 300);

  world.clock().Advance(120);  // x2 is up, its entry stays until its button removes it
  EXPECT_FALSE(Boosters::IsBoosterActive(BoosterType::x2));
  EXPECT_NE(timers->GetTimerOrNull("x2_Booster"), nullptr);
  EXPECT_TRUE(Boosters::IsBoosterActive(BoosterType::discount));
  // 120 + 180 = 300 s is the whole discount: a timer with exactly nothing left already counts as
  // inactive.
  world.clock().Advance(180);
  EXPECT_FALSE(Boosters::IsBoosterActive(BoosterType::discount));
  EXPECT_FALSE(Boosters::IsAnyBoosterActive());

  // Type none leaves neither a timer nor a start event behind.
  Boosters::StartNewBooster(BoosterType::none, GiftType::progress);
  EXPECT_EQ(timers->GetTimerOrNull("none_Booster"), nullptr);
  EXPECT_EQ(started.size(), 2u);
}

TEST_F(BoostersTest, StartingARunningBoosterAddsTheWholeSecondsLeft) {
  Boosters::StartNewBooster(BoosterType::x2, GiftType::rewarded);
  world.clock().Advance(20.4);  // 99.6 s left: 99 are carried over
  Boosters::StartNewBooster(BoosterType::x2, GiftType::rewarded);
  // 99 s carried over plus a new 120 s make 219, and the event reports this total, not the part
  // added.
  EXPECT_DOUBLE_EQ(Left(BoosterType::x2), 219);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].time, 219);

  world.clock().Advance(219);  // an ended booster starts afresh
  Boosters::StartNewBooster(BoosterType::x2, GiftType::rewarded);
  EXPECT_DOUBLE_EQ(Left(BoosterType::x2), 120);
}

TEST(BoostersRestart, ABoosterRunsOnThroughARestartAndEndsOnTime) {
  std::string dir = (std::filesystem::temp_directory_path() / "tg-boosters-XXXXXX").string();
  // mkdtemp replaces the trailing X characters in place, hence the writable string, and creates
  // the folder.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  engine::testing::World::Options options;
  // With preferences kept in memory the timer would be gone together with the first World.
  options.inMemoryPrefs = false;
  options.dataDir = dir;
  {
    // The block destroys this World before the second one opens the same folder.
    engine::testing::World first(options);
    GameObject::Create("GameManager")->AddComponent<TimerManager>();
    Boosters::StartNewBooster(BoosterType::discount, GiftType::progress);
    engine::PlayerPrefs::Save();
  }
  // The 300 s discount began at kStart, so 200 s are left when the second World starts.
  options.utc = kStart + 100;  // closed for 100 s
  {
    engine::testing::World second(options);
    // No booster is started in this run: the timer found below can only come from the stored
    // preferences.
    auto* timers = GameObject::Create("GameManager")->AddComponent<TimerManager>();
    EXPECT_TRUE(Boosters::IsBoosterActive(BoosterType::discount));
    EXPECT_DOUBLE_EQ(timers->GetTimerOrNull("discount_Booster")->GetLeftTime(), 200);
    second.clock().Advance(200);
    EXPECT_FALSE(Boosters::IsBoosterActive(BoosterType::discount));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
