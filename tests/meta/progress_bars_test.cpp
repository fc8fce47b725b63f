/*
 * Checks how a won level moves the gift bar and the fish bar, and how the page later plays that
 * advance. Winning raises the level counter and then credits both bars in one write, which stores
 * the new progress and pays gift coins at once. The page runs afterwards from the credited result,
 * so it must show the gift without paying again. Settings documents are replaced before the win
 * that reads them, and seeded random runs gather the prizes and gift lengths that can occur.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/options.h"
#include "core/settings_controller.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "meta/aquarium_units.h"
#include "meta/gift.h"
#include "meta/progress_bars.h"
#include "meta/progress_bars_controller.h"
#include "tests/meta/meta_hub.h"

namespace tg {
namespace {

using T = AquariumUnitType;

struct ProgressBarsTest : ::testing::Test {
  engine::testing::World world;
  // Members are built in the order they are declared, so the world exists by the time the hub is
  // built in it.
  testing::MetaObjects* objects = testing::BuildMetaHub(world);

  void SetDocument(SettName name, const std::string& json) {
    *SettingsController::Current().settings.Field(name) = json;
  }
  int Coins() { return GameManager::Instance().Wallet()->GetWalletItem(WalletItem::Coins); }
  // One level won: the progress moves on, then the level's write credits the bars.
  LevelProgress Win() {
    // The counter goes up first, because the credit is judged by the level just reached; tests
    // that need a certain level therefore set one less.
    ++objects->progress.level;
    return CreditLevelProgress();
  }
};

TEST(ProgressBarRules, FillAndTextFollowTheLevelsAndABarOfNoLevelsIsFull) {
  // The fill is kept within 0 and 1, and the text is worked out from the fill, rounded down: 2.5
  // of 5 fills 0.5 and reads 2/5, while 4 of 3 reads 3/3. A maximum of zero or less counts as
  // full, which is why -2 reads -2/-2.
  struct Case {
    float value;
    int max;
    float fill;
    const char* text;
  } cases[] = {
      {0, 3, 0, "0/3"}, {1, 3, 1.f / 3, "1/3"}, {2.5f, 5, 0.5f, "2/5"},
      {3, 3, 1, "3/3"}, {4, 3, 1, "3/3"},       {-1, 3, 0, "0/3"},
      {1, 0, 1, "0/0"}, {0, 0, 1, "0/0"},       {1, -2, 1, "-2/-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.max));
    EXPECT_FLOAT_EQ(BarFill(c.value, c.max), c.fill);
    EXPECT_EQ(BarText(BarFill(c.value, c.max), c.max), c.text);
  }
}

TEST_F(ProgressBarsTest, AFreshInstallReadsOneTwoThreeOfThreeThenTheGiftPaysAndTheNextTakesThreeOrFour) {
  // In a step, from and to are the progress before and after the win, and max is the length of the
  // bar.
  const BarStep first = Win().gift;
  const BarStep second = Win().gift;
  EXPECT_EQ((std::pair{first.to, first.max}), (std::pair{1, 3}));
  EXPECT_EQ((std::pair{second.from, second.to}), (std::pair{1, 2}));
  EXPECT_FALSE(first.complete || second.complete);
  EXPECT_EQ(Coins(), 0);

  const LevelProgress third = Win();
  EXPECT_TRUE(third.gift.complete);
  EXPECT_EQ(third.gift.to, 3);
  EXPECT_GE(third.giftCoins, 5);
  EXPECT_LE(third.giftCoins, 10);
  EXPECT_EQ(Coins(), third.giftCoins) << "credited in the level's write, before any animation";
  // The next gift is stored by the same win that completed this one, starting from 0.
  const ProgressGift next = ProgressGift::Load();
  EXPECT_EQ(next.current, 0);
  EXPECT_TRUE(next.max == 3 || next.max == 4) << next.max;

  // Two hundred seeds collect the outcomes. Comparing whole sets checks both that each value turns
  // up and that none falls outside, so both ends of the prize range are included.
  std::set<int> prizes, lengths;
  for (int seed = 0; seed < 200; ++seed) {
    engine::Random::InitState(seed);
    // One level short of full, so a single win completes the gift, pays it and draws the next
    // length.
    ProgressGift::Save({2, 3});
    prizes.insert(Win().giftCoins);
    lengths.insert(ProgressGift::Load().max);
  }
  EXPECT_EQ(prizes, (std::set<int>{5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(lengths, (std::set<int>{3, 4}));
}

TEST_F(ProgressBarsTest, TheGiftsVariantIsTheLatestInUseBeforeTheFirstRunAndItsIntervalGoesByLevel) {
  SetDocument(SettName::giftProgressSettings, R"({"settings":[
      {"id":"first","startDate":100,"use":true,"intervals":{"intervals":[{"levelNum":0,"min":7,"max":7}]}},
      {"id":"late","startDate":300,"use":true,"intervals":{"intervals":[{"levelNum":0,"min":9,"max":9}]}},
      {"id":"unused","startDate":200,"use":false,"intervals":{"intervals":[{"levelNum":0,"min":2,"max":2}]}},
      {"id":"remote","startDate":150,"use":true,
       "intervals":{"intervals":[{"levelNum":30,"min":6,"max":6}]}}]})");
  // The variant is the one in use with the latest start date not after the first run. For a first
  // run at 250, 300 is too late and 200 is not in use, so 150 is chosen. Equal min and max make
  // the drawn length show which variant was taken.
  struct Case {
    double firstRun;
    int level;
    std::set<int> lengths;
  } cases[] = {
      {50, 40, {7}},      // none before the first run: the first variant
      {400, 40, {9}},     // the latest in use
      {250, 40, {6}},     // "unused" is passed over for the one before it
      {250, 29, {3, 4}},  // below its only interval: the fallback of 3 to 5, upper bound excluded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstRun) + " at level " + std::to_string(c.level));
    GameManager::Instance().Options()->SetValue("FirstRunDate", c.firstRun);
    std::set<int> lengths;
    // A fixed variant gives one length for all seeds, while the fallback needs many draws to show
    // both 3 and 4.
    for (int seed = 0; seed < 40; ++seed) {
      engine::Random::InitState(seed);
      objects->progress.level = c.level - 1;
      ProgressGift::Save({0, 1});
      Win();
      lengths.insert(ProgressGift::Load().max);
    }
    EXPECT_EQ(lengths, c.lengths);
  }
}

TEST_F(ProgressBarsTest, GiftsAndFishOfNoLevelsCompleteAtOnceButAGiftThenTakesOneLevelNotNone) {
  SetDocument(SettName::giftProgressSettings,
              R"({"settings":[{"intervals":{"intervals":[{"levelNum":0,"min":0,"max":0}]}}]})");
  SetDocument(SettName::aquariumSettings,
              R"({"unitsSettings":[{"unitType":0,"minStartLevel":0,"levelsCount":0,"order":0}]})");
  // A stored gift of length zero is complete at the next win instead of dividing by zero or
  // waiting.
  ProgressGift::Save({0, 0});
  const LevelProgress first = Win();
  EXPECT_TRUE(first.gift.complete);
  // The interval allows 0, but the stored length is raised to 1, so the following gift still needs
  // a win.
  EXPECT_EQ(ProgressGift::Load().max, 1);
  EXPECT_FLOAT_EQ(BarFill(static_cast<float>(first.gift.to), first.gift.max), 1);
  ASSERT_TRUE(first.fish);
  EXPECT_TRUE(first.fish->complete);
  EXPECT_FLOAT_EQ(BarFill(static_cast<float>(first.fish->to), first.fish->max), 1);
  // Completing the fish also puts it among the active units, in the same write.
  EXPECT_EQ(AquariumUnits::GetActiveUnits(), std::vector<T>{T::goldFish});
}

TEST_F(ProgressBarsTest, TheFishBarWaitsForItsStartLevelAndStoresEachStepAtOnce) {
  SetDocument(SettName::aquariumSettings,
              R"({"unitsSettings":[{"unitType":0,"minStartLevel":5,"levelsCount":2,"order":0}]})");
  // The first win reaches level 4 and the second level 5, the start level. That second win already
  // counts as the first of the two steps.
  objects->progress.level = 3;
  EXPECT_FALSE(Win().fish) << "level 4 is below the start level";
  // Nothing is stored while the fish waits, not even an entry with zero progress.
  EXPECT_TRUE(AquariumUnits::GetStoredUnits().empty());
  const LevelProgress started = Win();
  ASSERT_TRUE(started.fish);
  EXPECT_EQ((std::pair{started.fish->to, started.fish->max}), (std::pair{1, 2}));
  EXPECT_EQ(AquariumUnits::GetStoredUnits().at(0).currentProgress, 1);
  const LevelProgress done = Win();
  EXPECT_TRUE(done.fish && done.fish->complete);
  EXPECT_EQ(done.fishType, T::goldFish);
  // With its only fish complete, the next win has no fish step at all, rather than a full bar.
  EXPECT_FALSE(Win().fish) << "no ordinary fish is left to earn";
}

// The page shows what the write credited: the gift plays without paying again and starts the first
// booster of an install, and Next comes once the bars are done.
TEST_F(ProgressBarsTest, ThePageFillsThenPlaysTheGiftWithoutPayingTwiceThenShowsNext) {
  // The timer manager is set up before the page, because the gift starts a booster timer that is
  // looked up further down.
  TimerManager* timers = engine::GameObject::Create("GameManager")->AddComponent<TimerManager>();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  int nexts = 0;
  engine::GameObject* content = BuildProgressBarsPage(canvas, "progressBars", [&] { ++nexts; });
  auto* page = content->GetComponent<ProgressBarsController>();
  ProgressGift::Save({2, 3});
  const LevelProgress credited = Win();
  ASSERT_TRUE(credited.gift.complete);
  // Counted after the credit and before the page runs, so a second payment during the animation
  // would change it.
  const int coins = Coins();
  EXPECT_EQ(coins, credited.giftCoins);

  content->SetActive(true);
  // Prepare brings the page to its starting look, with Next hidden, and must come before Run.
  page->Prepare();
  EXPECT_FALSE(page->nextButton->gameObject()->activeSelf());
  page->Run();
  world.StepFor(0.5);
  // The bar is still moving, so the first digit depends on the frame; it is cut off and the rest
  // compared.
  EXPECT_EQ(page->giftPB->progressText->text().substr(1), "/3");
  world.StepFor(1);
  EXPECT_EQ(page->giftPB->progressText->text(), "3/3");
  EXPECT_FLOAT_EQ(page->rootCanvasGroup->alpha, 0) << "the page makes way for the gift";
  // Long enough for the gift to play out, the page to fade back in and the fish bar to fill.
  world.StepFor(8);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GiftBoosterFirst", 0), 1);
  EXPECT_NE(timers->GetTimerOrNull("discount_Booster"), nullptr);
  EXPECT_FLOAT_EQ(page->rootCanvasGroup->alpha, 1);
  EXPECT_FALSE(page->gift->gameObject()->FindChild("GiftShow")->activeSelf());
  EXPECT_FALSE(page->gift->coinsCredited) << "a later play pays its coins";
  // The gold fish takes seven levels and this was the first win, hence 1/7.
  EXPECT_EQ(page->fishPB->progressText->text(), "1/7");
  EXPECT_TRUE(page->nextButton->gameObject()->activeSelf());
  EXPECT_FALSE(TakeLevelProgress()) << "the page took the level's advance once";
}

}  // namespace
}  // namespace tg
