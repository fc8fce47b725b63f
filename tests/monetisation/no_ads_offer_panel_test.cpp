// The no-ads offer banners of the screens and the sea-horse offer's countdown button: when each shows,
// and what a press opens.
#include "monetisation/no_ads_offer_panel.h"

#include "core/timer_manager.h"
#include "engine/ui/text.h"
#include "monetisation/no_ads_offer_settings.h"
#include "monetisation/shop_windows.h"
#include "tests/monetisation/purchase_fixture.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

// Checks when the no-ads banner and the sea-horse countdown button are visible, and what a press
// on the banner opens. The fixture answers for the payment providers and sets the level and the
// offer settings. Two parameterised suites run tables of rules with the state set before the panel
// or button is built; the plain tests change the state while it is already on screen. Visibility
// is read after stepping the world, since both follow changes as the world runs.
class NoAdsOfferPanelTest : public testing::PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    RegisterShopWindows();
  }
  // The store answers; without it only the dummy is left and purchases are not available.
  void StartStore(bool up) {
    // The other two providers are always refused, so the store's answer alone decides whether
    // purchases are available.
    parts->store->Answer(up);
    parts->xsolla->Answer(false);
    parts->yoomoney->Answer(false);
  }
  void SetLevel(int level) { hub->GameObjects()->PlayerProgress()->SetCurrentLevelId(level); }
  void SetOfferSettings(const std::string& json) {
    *SettingsController::Current().settings.Field(SettName::noAdsOfferSettings) = json;
  }
  engine::GameObject* Canvas() { return ui_build::Canvas("Screen", 0); }
};

// One row of the banner rules. With timeButtonOff set, a started sea-horse offer does not count as
// running, so a row with both flags behaves as if there were no offer.
struct BannerCase {
  const char* name;
  bool purchases;
  bool owned;
  int level;
  NoAdsPlace place;
  bool seahorseOffer;
  bool timeButtonOff;
  bool shows;
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in a second copy of that base.
class BannerRuleTest : public NoAdsOfferPanelTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerRuleTest, TheBannerShowsOnlyWhereAndWhenTheRulesAllow) {
  const BannerCase& c = GetParam();
  if (c.timeButtonOff) SetOfferSettings(R"({"seahorseTimeButtonOff":true})");
  StartStore(c.purchases);
  SetLevel(c.level);
  if (c.owned) Wallet().SetValue(WalletItem::NoAdsOffer, true);
  if (c.seahorseOffer) NoAdsOfferSettings::GetSettings().ActivateSeahorseOffer();
  EXPECT_EQ(AllowToShowNoAdsOfferBanner(c.place), c.shows);
  NoAdsOfferPanel* panel =
      BuildNoAdsOfferPanel(*ui_build::Place("Slot", Canvas(), {0.5f, 0}, {}, {860, 150}), c.place);
  world.Step(2);
  // The rule was asked directly above; this asks the built panel, so a panel that stops following
  // the rule fails even when the rule is right.
  EXPECT_EQ(panel->banner->activeSelf(), c.shows);
}

// The level needed depends on the place: the found-words panel refuses 3 and takes 4, while the
// aquarium takes 1. A running sea-horse offer hides the aquarium's banner but not the
// dictionary's. The last row has nothing against it except its place.
const BannerCase kBannerCases[] = {
    {"NoPurchases", false, false, 5, NoAdsPlace::hintPanel, false, false, false},
    {"AlreadyBought", true, true, 5, NoAdsPlace::hintPanel, false, false, false},
    {"BelowTheMinimumLevel", true, false, 3, NoAdsPlace::foundWordsPanel, false, false, false},
    {"AtTheMinimumLevel", true, false, 4, NoAdsPlace::foundWordsPanel, false, false, true},
    {"DictionaryAtLevelFive", true, false, 5, NoAdsPlace::dictionaryPanel, false, false, true},
    {"AquariumAtLevelOne", true, false, 1, NoAdsPlace::aquariumScene, false, false, true},
    {"AquariumWhileTheSeahorseOfferRuns", true, false, 1, NoAdsPlace::aquariumScene, true, false, false},
    {"AquariumIgnoresTheTimerWithTheButtonOff", true, false, 1, NoAdsPlace::aquariumScene, true, true, true},
    {"DictionaryIgnoresTheSeahorseOffer", true, false, 5, NoAdsPlace::dictionaryPanel, true, false, true},
    {"GameSceneIsNotListed", true, false, 5, NoAdsPlace::gameScene, false, false, false},
};
// gtest needs these names to be unique and made of letters, digits or underscores, which is why
// the rows are named without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BannerRuleTest, ::testing::ValuesIn(kBannerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoAdsOfferPanelTest, TheBannerWaitsForThePurchaseServiceHidesOnceBoughtAndOpensThePurchaseWindow) {
  SetLevel(5);
  NoAdsOfferPanel* panel = BuildNoAdsOfferPanel(*ui_build::Place("Slot", Canvas(), {0.5f, 0}, {}, {860, 150}),
                                                NoAdsPlace::hintPanel);
  world.Step(2);
  EXPECT_FALSE(panel->banner->activeSelf());  // the controller has not finished its start
  StartStore(true);
  // The panel was built before the store answered and is not rebuilt, so it must notice by itself
  // that purchases have opened.
  ASSERT_TRUE(world.StepUntil([&] { return panel->banner->activeSelf(); }, 300));
  EXPECT_TRUE(Completed());
  panel->PressButton();
  world.Step(3);
  engine::GameObject* window = engine::GameObject::Find("purchaseWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(engine::GameObject::Find("NoAdsPanel") != nullptr);
  // Ownership is written straight to the wallet, without a purchase, and the banner must be gone
  // one step later.
  Wallet().SetValue(WalletItem::NoAdsOffer, true);
  world.Step(1);
  EXPECT_FALSE(panel->banner->activeSelf());
}

TEST_F(NoAdsOfferPanelTest, TheTimeButtonShowsWhileTheSeahorseOfferRunsAndHidesOnceBought) {
  StartStore(true);
  NoAdOfferTimeButton* button = BuildNoAdOfferTimeButton(Canvas(), {130, -670});
  world.Step(2);
  // Purchases are open and nothing is owned, so only the missing offer keeps the button hidden.
  EXPECT_FALSE(button->button->activeSelf());
  NoAdsOfferSettings::GetSettings().ActivateSeahorseOffer();  // the first refusal
  world.Step(2);
  ASSERT_TRUE(button->button->activeSelf());
  const std::string shown = button->timerText->text();  // hh:mm:ss, counting down from 12:00:00
  // The clock may move during the steps, so the full time or anything within the next minute is
  // accepted: 11:59:58 passes by its prefix, 11:58:59 does not.
  EXPECT_TRUE(shown == "12:00:00" || shown.rfind("11:59:", 0) == 0) << shown;
  // The offer's timer has hours left, so it is ownership that hides the button.
  Wallet().SetValue(WalletItem::NoAdsOffer, true);
  world.Step(1);
  EXPECT_FALSE(button->button->activeSelf());
}

// Has no field for the offer itself, because the test starts it in every row; the flags are what
// can still hide the button.
struct TimeButtonCase {
  const char* name;
  bool purchases;
  bool owned;
  bool timeButtonOff;
  bool shows;
};

class TimeButtonRuleTest : public NoAdsOfferPanelTest,
                           public ::testing::WithParamInterface<TimeButtonCase> {};

TEST_P(TimeButtonRuleTest, ARunningOfferShowsTheButtonOnlyWhenPurchasesAreOpen) {
  const TimeButtonCase& c = GetParam();
  if (c.timeButtonOff) SetOfferSettings(R"({"seahorseTimeButtonOff":true})");
  StartStore(c.purchases);
  if (c.owned) Wallet().SetValue(WalletItem::NoAdsOffer, true);
  // Started before the button exists, so the button must pick up an offer that is already running,
  // unlike in the test above.
  NoAdsOfferSettings::GetSettings().ActivateSeahorseOffer();
  NoAdOfferTimeButton* button = BuildNoAdOfferTimeButton(Canvas(), {130, -670});
  world.Step(2);
  EXPECT_EQ(button->button->activeSelf(), c.shows);
}

// The first row has nothing against it, and each other row changes one flag from it, so a failing
// row points to one condition.
const TimeButtonCase kTimeButtonCases[] = {
    {"Running", true, false, false, true},
    {"NoPurchases", false, false, false, false},
    {"AlreadyBought", true, true, false, false},
    {"SwitchedOff", true, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, TimeButtonRuleTest, ::testing::ValuesIn(kTimeButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tg
