/*
 * Checks what the help window charges for a hint, what the hint changes, and what stays untouched
 * when none is given. Each test boots a level, builds the scene and then the window on the
 * controller's object, in that order. A hint is reached either by coins or through a rewarded
 * advertisement, and both paths are judged by the same traces: the wallet, the number of closed
 * cells, the input mode and the recorded analytics events. Effects that take time are read after
 * the world has been stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ad_rules.h"
#include "core/game_state_tools.h"
#include "core/settings_controller.h"
#include "crossword/help_window.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "hints_fixture.h"
#include "meta/boosters.h"

namespace tg::testing {
namespace {

// The two words share the C at (0, 0), so the board has 3 + 3 - 1 = 5 cells. The counts of 5 and 4
// closed cells further down rest on this.
const std::string kLevel = Level({{"cat", 0, 0}, {"cow", 0, 0, true}});

// The name does double duty: it becomes the test's suffix and also selects the expectations at the
// end of the test body, so renaming a case changes what is checked.
struct BuyCase {
  const char* name;
  // A pointer to member lets one test body press whichever of the buttons the case is about.
  void (HelpWindow::*buy)();
  int price;
  const char* event;
};

class HelpWindowBuyTest : public HintsTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(HelpWindowBuyTest, RefusesOneCoinShortThenChargesTheFullPriceAndGivesTheHint) {
  const BuyCase& c = GetParam();
  BootLevel({kLevel});
  BuildScene();
  HelpWindow* window = BuildHelpWindow(controller->gameObject(), controller->gameObject());
  // Counted before anything is bought, so the result can be compared with it without knowing the
  // layout.
  const int closed = ClosedCells();

  // One coin below the price is the tightest refusal. Together with the exact price further down
  // it pins the comparison from both sides.
  SetWallet(c.price - 1);
  window->OpenHelpWindow();
  (window->*c.buy)();
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), c.price - 1);
  EXPECT_TRUE(NoCoinsShown());
  EXPECT_EQ(Played(Sounds::pages), 1);
  EXPECT_TRUE(window->helpWindow->activeSelf());  // the panel stays for another try
  EXPECT_EQ(Event(c.event), nullptr);

  // The refused attempt left the panel open, so the second press needs no new OpenHelpWindow. With
  // exactly the price in the wallet, a balance of 0 proves the full charge.
  SetWallet(c.price);
  (window->*c.buy)();
  world.StepFor(1.5);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 0);
  EXPECT_FALSE(window->helpWindow->activeSelf());
  const RecordingProvider::Sent* sentEvent = Event(c.event);
  // An assertion, not an expectation: the next line dereferences the pointer, which is null when
  // no such event was sent.
  ASSERT_NE(sentEvent, nullptr);
  EXPECT_EQ(Param(*sentEvent, "level"), "1");
  const std::string hint = c.name;
  // The random hint opens a cell by itself. The other two only change the input mode and wait for
  // the player to choose, so no cell has opened yet.
  if (hint == "random") {
    EXPECT_EQ(ClosedCells(), closed - 1);
  } else {
    EXPECT_EQ(ClosedCells(), closed);
    EXPECT_EQ(input->inputMode, hint == "any" ? PlayerInput::InputMode::chooseLetterOnCircle
                                              : PlayerInput::InputMode::chooseLetterOnField);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hints, HelpWindowBuyTest,
    ::testing::Values(BuyCase{"random", &HelpWindow::OpenRandomLetter, 60, "openRandomLetter"},
                      BuyCase{"any", &HelpWindow::OpenAnyLetter, 5, "openAnyLetter"},
                      BuyCase{"specific", &HelpWindow::OpenSpecificLetter, 80, "openSpecificLetter"}),
    [](const auto& info) { return std::string(info.param.name); });

using HelpWindowTest = HintsTest;

// The discount is already running when the panel opens, yet its labels show the same 60, 5 and 80
// that the buy cases are charged without one.
TEST_F(HelpWindowTest, ShowsTheFullPricesWhileTheDiscountRuns) {
  BootLevel({kLevel});
  BuildScene();
  HelpWindow* window = BuildHelpWindow(controller->gameObject(), controller->gameObject());
  Boosters::StartNewBooster(Boosters::BoosterType::discount, GiftType::none);
  ASSERT_TRUE(Boosters::IsBoosterActive(Boosters::BoosterType::discount));
  window->OpenHelpWindow();
  EXPECT_EQ(window->openLetterText->text(), "60");
  EXPECT_EQ(window->openAnyLetterText->text(), "5");
  EXPECT_EQ(window->openSpecificLetterText->text(), "80");
}

// With 1 as the list's only entry, just the any-letter button exists. The setting is written
// before the window is built, so both building and opening see it.
TEST_F(HelpWindowTest, OnlyTheHintsThatTheAdvertisementSettingsAllowHaveAVideoButton) {
  BootLevel({kLevel});
  BuildScene();
  *SettingsController::Current().settings.Field(SettName::adSettings) =
      R"({"hintAdsSetts":[{"allowHintAds":[1]}]})";
  HelpWindow* window = BuildHelpWindow(controller->gameObject(), controller->gameObject());
  window->OpenHelpWindow();
  const std::pair<const char*, bool> buttons[] = {{"OpenRandomLetterByReward", false},
                                                  {"OpenAnyLetterByReward", true},
                                                  {"OpenSpecificLetterByReward", false}};
  for (auto [name, shown] : buttons) {
    engine::GameObject* button = engine::GameObject::Find(name);
    EXPECT_EQ(button != nullptr, shown) << name;
  }
}

TEST_F(HelpWindowTest, ABoughtLetterIsStillOpenWhenTheLevelIsBuiltAgain) {
  BootLevel({kLevel});
  BuildScene();
  HelpWindow* window = BuildHelpWindow(controller->gameObject(), controller->gameObject());
  SetWallet(60);
  window->OpenRandomLetter();
  world.StepFor(1.5);
  const std::vector<std::string> board = Board();
  // 5 - 1 = 4. Without this check a purchase that opened nothing would still pass the comparison
  // of the two boards.
  ASSERT_EQ(ClosedCells(), 4);

  // Drops what the first build recorded, so the list holds only calls made from the restart on.
  calls.clear();
  controller->StartGame();
  ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
  EXPECT_EQ(Board(), board);
}

// Answers every rewarded request with the given outcome and remembers where it was asked.
struct RewardRules final : IAdRules {
  bool answer = true;
  // Not owned, and written to without a null check, so it has to be set before the first rewarded
  // request.
  std::vector<std::pair<AnalyticsPlace, int>>* asked = nullptr;
  bool ItIsTimeToOffer() override { return false; }
  void ShowNoAdsOffer(std::function<void()> onClose) override { onClose(); }
  bool NeedToShowAlterStoreNotice() override { return false; }
  void ShowInterstitial(AnalyticsPlace, int, std::function<void(bool)> after, bool) override { after(false); }
  // Answers inside the request itself: the hint is granted or refused before this returns.
  void ShowRewarded(AnalyticsPlace place, int levelId, std::function<void(bool)> afterReward,
                    std::optional<AnalyticsData>) override {
    asked->emplace_back(place, levelId);
    afterReward(answer);
  }
};

TEST_F(HelpWindowTest, WithoutAnAdvertisementNothingIsGivenAndThePanelSaysSo) {
  BootLevel({kLevel});
  BuildScene();
  HelpWindow* window = BuildHelpWindow(controller->gameObject(), controller->gameObject());
  SetWallet(100);
  window->OpenHelpWindow();
  window->OpenRandomLetterByReward();
  // Gives a hint that opens with a delay time to appear, so the unchanged count means that none
  // was given.
  world.StepFor(1.5);
  EXPECT_EQ(ClosedCells(), 5);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 100);
  EXPECT_TRUE(window->helpWindow->activeSelf());
  EXPECT_TRUE(window->noAdMessage->activeSelf());
  // The message belongs to the failed attempt: opening the panel again starts without it.
  window->CloseHelpWindow();
  window->OpenHelpWindow();
  EXPECT_FALSE(window->noAdMessage->activeSelf());
}

TEST_F(HelpWindowTest, ACompletedAdvertisementGivesTheHintFreeAndLogsNoHintEvent) {
  BootLevel({kLevel});
  BuildScene();
  HelpWindow* window = BuildHelpWindow(controller->gameObject(), controller->gameObject());
  std::vector<std::pair<AnalyticsPlace, int>> asked;
  auto rules = std::make_unique<RewardRules>();
  // Set while the rules are still at hand, since the next call gives them away. The list is local
  // to this test, so no request may come after its body ends.
  rules->asked = &asked;
  hub->GameStateTools()->SetAdRules(std::move(rules));
  SetWallet(100);
  window->OpenHelpWindow();
  window->OpenRandomLetterByReward();
  // The panel is opened again for the second hint, so both rewards go through the same steps a
  // player takes.
  window->OpenHelpWindow();
  window->OpenSpecificLetterByReward();
  world.StepFor(1.5);
  // Only the random hint lowers the count, 5 to 4. The specific one shows in the input mode on the
  // next line.
  EXPECT_EQ(ClosedCells(), 4);
  EXPECT_EQ(input->inputMode, PlayerInput::InputMode::chooseLetterOnField);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 100);
  EXPECT_FALSE(window->helpWindow->activeSelf());
  EXPECT_EQ(Event("openRandomLetter"), nullptr);
  EXPECT_EQ(asked, (std::vector<std::pair<AnalyticsPlace, int>>{{AnalyticsPlace::openRandomLetter, 1},
                                                                {AnalyticsPlace::openSpecificLetter, 1}}));
}

}  // namespace
}  // namespace tg::testing
