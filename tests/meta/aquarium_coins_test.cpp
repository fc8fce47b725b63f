/*
 * Checks that a tap on an aquarium fish pays its coins into the wallet once and starts a timer,
 * after which the coin comes back. Each test needs a world, a TimerManager and a wallet before its
 * fish, since the fish works with all three. The clock is moved by hand to pass the waiting time,
 * and one test rebuilds the world on the same data folder to act as a restart. The settings table
 * supplies interval and amount, with built-in values where a row is absent or refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/settings_controller.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "meta/aquarium_scene.h"
#include "ui/coin_adder.h"

using engine::GameObject;
using tg::AquariumUnitType;
using tg::FishCoinsControl;

namespace {

// A fixed starting time makes the second session an exact offset from the first.
constexpr double kStart = 1798243200.0;

// One fish as the scene wires it: its coin object, the "+N" counter and the two tap events.
struct Fish {
  FishCoinsControl* coins = nullptr;
  tg::CoinAdder* adder = nullptr;
  GameObject* coin = nullptr;
  int emptyTaps = 0;

  Fish(AquariumUnitType type, tg::IWallet& wallet) {
    GameObject* root = GameObject::Create("Fish");
    coin = GameObject::Create("Coin", root);
    adder = GameObject::Create("CoinAdder", root)->AddComponent<tg::CoinAdder>();
    // The counter and the fish share one wallet, so a coin credited by both would show up as a
    // double payment.
    adder->wallet = &wallet;
    coins = root->AddComponent<FishCoinsControl>();
    coins->aquariumUnitType = type;
    coins->coin = coin;
    coins->coinAdder = adder;
    coins->wallet = &wallet;
    // The handler keeps this object's address, so a Fish must stay where it was built and not be
    // copied or moved while its scene object lives.
    coins->onEmptyTap.Add([this] { ++emptyTaps; });
  }
  // The internal flag and the visible coin have to agree; either one alone doesn't count as ready.
  bool Ready() const { return coins->withCoins && coin->activeSelf(); }
};

std::string TempDir() {
  // mkdtemp writes the unique name over the XXXXXX in place, so the string needs a writable
  // buffer. A failure gives an empty string, which the caller asserts on.
  std::string dir = (std::filesystem::temp_directory_path() / "tg-aquarium-XXXXXX").string();
  return mkdtemp(dir.data()) ? dir : std::string();
}

TEST(FishCoins, AReadyFishPaysOnceAtTheTapAndAgainOnlyWhenItsTimerHasRunAcrossARestart) {
  const std::string dir = TempDir();
  ASSERT_FALSE(dir.empty());
  engine::testing::World::Options options;
  // Preferences go to the folder on disk, because in-memory ones would vanish with the first world
  // and the restart would find neither coin nor timer.
  options.inMemoryPrefs = false;
  options.dataDir = dir;
  options.utc = kStart;
  {
    engine::testing::World world(options);
    GameObject::Create("GameManager")->AddComponent<tg::TimerManager>();
    tg::Wallet wallet;
    Fish fish(AquariumUnitType::goldFish, wallet);
    world.Step();
    EXPECT_TRUE(fish.Ready()) << "a fish never tapped has its coin at once";
    EXPECT_TRUE(world.Logged("unitSetts.newCoinsInSec:3600"));

    fish.coins->TapFish();
    // Credited at the tap, before the counter has shown anything.
    EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 1);
    EXPECT_FALSE(fish.Ready());
    // Tapping without a coin pays nothing and raises the empty-tap event instead.
    fish.coins->TapFish();
    EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 1);
    EXPECT_EQ(fish.emptyTaps, 1);
    fish.adder->Finish();
    EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 1) << "the flight only shows the coin";
    // The preferences are written out before the scope ends, so that the next world can read them.
    engine::PlayerPrefs::Save();
  }
  options.utc = kStart + 3000;  // closed for 50 minutes
  {
    engine::testing::World world(options);
    GameObject::Create("GameManager")->AddComponent<tg::TimerManager>();
    tg::Wallet wallet;
    EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 1);
    Fish fish(AquariumUnitType::goldFish, wallet);
    world.Step();
    // Of the 3600 s wait, 3000 have passed while closed, so 600 remain; a timer restarted on
    // loading would wait the full hour again.
    EXPECT_FALSE(fish.Ready());
    fish.coins->TapFish();
    EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 1);
    EXPECT_EQ(fish.emptyTaps, 1);

    // The clock now stands at 3599 s since the tap, one short of the interval; the 2 s added below
    // bring it to 3601. The 1.5 s of frames after each jump leave room for a one-second tick to
    // notice.
    world.clock().Advance(599);
    world.StepFor(1.5);
    EXPECT_FALSE(fish.Ready());
    world.clock().Advance(2);
    world.StepFor(1.5);  // the next one-second tick
    EXPECT_TRUE(fish.Ready());
    fish.coins->TapFish();
    EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 2);
  }
  std::filesystem::remove_all(dir);
}

TEST(FishCoins, AKindWithoutASettingsRowUsesItsOwnValuesAndASeaHorsePaysFive) {
  engine::testing::World world;
  GameObject::Create("GameManager")->AddComponent<tg::TimerManager>();
  tg::Wallet wallet;
  Fish turtle(AquariumUnitType::turtle, wallet);
  Fish seaHorse(AquariumUnitType::seaHorse, wallet);
  world.Step();
  EXPECT_TRUE(world.Logged("turtle не имеет настроек"));
  turtle.coins->TapFish();
  seaHorse.coins->TapFish();
  // The turtle pays its own default of 1 and the sea horse 5, which makes 6.
  EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 6);
  auto* timers = tg::TimerManager::Find();
  ASSERT_NE(timers->GetTimerOrNull("turtle_Timer"), nullptr);
  // No frame runs after the tap, so the timer still has its full 3600 s, the turtle's default
  // interval.
  EXPECT_DOUBLE_EQ(timers->GetTimerOrNull("turtle_Timer")->GetLeftTime(), 3600);
}

TEST(FishCoins, ARemoteRowThatWouldPayEverySecondOrTakeCoinsIsRefusedWithALogLine) {
  engine::testing::World world;
  *tg::SettingsController::Current().settings.Field(tg::SettName::aquariumSettings) =
      R"({"unitsSettings":[{"unitType":0,"newCoinInSec":0,"coins":3},{"unitType":1,"newCoinInSec":60,"coins":-4}]})";
  // The remote table is in place before the fish are made, so they meet the refused rows from
  // their first frame.
  GameObject::Create("GameManager")->AddComponent<tg::TimerManager>();
  tg::Wallet wallet;
  Fish gold(AquariumUnitType::goldFish, wallet);
  Fish blueYellow(AquariumUnitType::blueYellowFish, wallet);
  world.Step();
  EXPECT_TRUE(
      world.Logged("aquariumSettings: goldFish has newCoinInSec 0 and coins 3; 3600 s and 1 are used"));
  gold.coins->TapFish();
  blueYellow.coins->TapFish();
  // A refused row loses both values, not just the bad one: the gold fish pays 1 although its coins
  // value of 3 would be valid, and the second fish pays 1 instead of taking 4.
  EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 2);
  // After 70 s a fish on the row's 60 s interval would be ready again, and so would one on an
  // interval of 0; both still wait because 3600 s is used.
  world.clock().Advance(70);
  world.StepFor(1.5);
  EXPECT_FALSE(gold.Ready());
  EXPECT_FALSE(blueYellow.Ready());
}

}  // namespace
