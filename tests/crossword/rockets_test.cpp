/*
 * Follows rocket hints from the press to the landing. One test flies a single rocket on its own.
 * The others use the two hint buttons, which take payment in items or coins and send rockets
 * through a runner each, and check the cell opened on landing or the payment given back after a
 * cancel or the end of the level. Both runners work on the same controller, so rockets from either
 * button must agree on which cells are still free. Build sets the wallet and scene up before the
 * buttons, and Land waits out the flights.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossword/hint_payment.h"
#include "crossword/rocket.h"
#include "crossword/rocket_button.h"
#include "crossword/rocket_runner.h"
#include "crossword/target_hint.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/text.h"
#include "hints_fixture.h"
#include "meta/boosters.h"
#include "ui/ui_build.h"

namespace tg::testing {
namespace {

// CAT across, COW down: five cells.
const std::string kLevel = Level({{"cat", 0, 0}, {"cow", 0, 0, true}});

TEST(RocketFlight, ClimbsToItsStartAimThenSteersToTheCellAndLandsLevelWithIt) {
  engine::testing::World world;
  // The template has to be registered before Instantiate can find it by its path.
  RegisterRocketTemplate();
  engine::GameObject* layer = engine::GameObject::Create("Flight");
  engine::GameObject* start = engine::GameObject::Create("StartAim", layer);
  // The start aim lies straight above, while the cell is further up and to the right, so the climb
  // and the later turn can be told apart.
  start->transform().SetPosition({0, 400, 0});
  engine::GameObject* go = engine::Resources::Instantiate(kRocketTemplatePath, layer);
  auto* rocket = go->GetComponent<Rocket>();
  rocket->canvas = layer;
  rocket->startTargetObject = start;
  rocket->finalTargetPos = {600, 900, 0};
  engine::Vector3 landedAt;
  double landedTime = -1;
  // The rocket destroys itself in the end. The reference can be asked whether it is still alive,
  // which a plain pointer cannot.
  engine::Ref<engine::GameObject> ref(go);
  rocket->onTarget = [&] {
    landedAt = ref->transform().position();
    landedTime = engine::Time::time();
  };
  // Canvas, aims and callback are all set before the start, so the flight begins with its targets
  // known.
  rocket->StartRocket();
  world.StepFor(0.9);
  EXPECT_LT(landedTime, 0);
  EXPECT_GT(go->transform().position().y, 50.f);  // on its way up
  ASSERT_TRUE(world.StepUntil([&] { return landedTime >= 0; }, 600));
  EXPECT_GT(landedTime, 1.0);  // never before it may aim at the cell
  // Landing means reaching the cell's height: the rocket may be at most one unit below 900.
  EXPECT_GT(landedAt.y, 900.f - rocket->unit);
  EXPECT_LT(go->transform().worldRotationZ(), -5.f);  // turned right, towards the cell
  // On landing the icon disappears and the body stops, but the object itself stays for a while.
  // The last step checks that it is gone about three seconds later.
  EXPECT_FALSE(rocket->rocketIcon->activeSelf());
  EXPECT_TRUE(rocket->rb->IsSleeping());
  world.StepFor(3.1);
  EXPECT_FALSE(ref.alive());
}

class RocketsTest : public HintsTest {
 protected:
  // Boots a level only if the test has not done so already. A test can therefore boot first,
  // change the saved progress and then call this; the level arguments are ignored in that case.
  void Build(int coins, int rockets, int targets, int level = 1, int levels = 1) {
    if (!hub) BootLevel(std::vector<std::string>(static_cast<size_t>(levels), kLevel), level);
    SetWallet(coins, rockets, targets);
    BuildScene();
    engine::GameObject* root = controller->gameObject();
    auto button = [&](const char* name, float x) {
      return ui_build::Place(name, root, {0.5f, 0.5f}, {x, -900}, {138, 138});
    };
    // Each runner is built before the button that uses it, and both sit on the same object.
    rocketRunner = BuildRocketRunner(button("ButtonRocket", 300), root, controller);
    rocketButton = BuildRocketButton(rocketRunner->gameObject(), controller, rocketRunner);
    targetRunner = BuildRocketRunner(button("ButtonTarget", -300), root, controller);
    targetHint = BuildTargetHint(targetRunner->gameObject(), root, controller, targetRunner);
  }
  // Until every rocket sent has landed (or given up).
  void Land() {
    // A press does not have to put a rocket in the air at once. Without this first wait the next
    // one could see zero in flight and end before the launch.
    ASSERT_TRUE(world.StepUntil([&] { return rocketRunner->inFlight() + targetRunner->inFlight() > 0; }, 60));
    ASSERT_TRUE(
        world.StepUntil([&] { return rocketRunner->inFlight() + targetRunner->inFlight() == 0; }, 600));
    world.StepFor(1.5);  // the shake and the word check after the opening
  }
  // Turns the two blocks into one text. If both are visible, or neither, the result matches no
  // expected face, so the comparison fails.
  static std::string Face(engine::GameObject* price, engine::GameObject* free, engine::Text* priceText,
                          engine::Text* freeText) {
    if (free->activeSelf() && !price->activeSelf()) return "free " + freeText->text();
    if (price->activeSelf() && !free->activeSelf()) return "price " + priceText->text();
    return "both or none";
  }
  std::string RocketFace() const {
    return Face(rocketButton->priceBlock.get(), rocketButton->freeBlock.get(), rocketButton->priceText.get(),
                rocketButton->freeText.get());
  }
  std::string TargetFace() const {
    return Face(targetHint->priceBlock.get(), targetHint->freeBlock.get(), targetHint->priceText.get(),
                targetHint->freeText.get());
  }
  std::vector<LetterData> Opened() { return Progress().PlayerProgressData().openedLetters; }

  RocketRunner* rocketRunner = nullptr;
  RocketButton* rocketButton = nullptr;
  RocketRunner* targetRunner = nullptr;
  TargetHint* targetHint = nullptr;
};

TEST_F(RocketsTest, TheButtonsUseTheirItemsFirstThenCoinsAtHalfPriceWhileTheDiscountRuns) {
  Build(1000, 2, 0);
  EXPECT_EQ(RocketFace(), "free 2");
  EXPECT_EQ(TargetFace(), "price 80");
  rocketButton->OnPressedButton();
  // The item is spent on the press, not on the landing, so the face has changed while the rocket
  // is still flying.
  EXPECT_EQ(RocketFace(), "free 1");
  Land();
  rocketButton->OnPressedButton();
  EXPECT_EQ(RocketFace(), "price 60");
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 1000);
  Land();

  Boosters::StartNewBooster(Boosters::BoosterType::discount, GiftType::none);
  EXPECT_EQ(RocketFace(), "price 30");
  EXPECT_EQ(TargetFace(), "price 40");
  rocketButton->OnPressedButton();
  // 1000 - 30 = 970: the first two rockets were items and cost no coins.
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 970);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Rockets), 0);
  Land();
  // Free and bought rockets are counted alike: two items and one purchase make 3.
  EXPECT_EQ(Stat(StatItemType::USED_HINT_ROCKETS), 3);
  EXPECT_NE(Event("openRandomLetter"), nullptr);

  world.clock().Advance(3600);  // the booster's timer is up, and its button says so
  Boosters::OnBoosterEnd().Invoke(Boosters::BoosterType::discount);
  EXPECT_EQ(RocketFace(), "price 60");
  EXPECT_EQ(TargetFace(), "price 80");
}

TEST_F(RocketsTest, TheDiscountHalvesPricesToTheEvenNeighbour) {
  BootLevel({kLevel});
  EXPECT_EQ(HintButtonPrice(5), 5);
  Boosters::StartNewBooster(Boosters::BoosterType::discount, GiftType::none);
  // Halves that end in .5 go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 0.5 becomes
  // 0, so a price of 1 is free during the discount.
  const std::pair<int, int> cases[] = {{60, 30}, {80, 40}, {5, 2}, {7, 4}, {1, 0}, {0, 0}};
  for (const auto& [full, half] : cases) EXPECT_EQ(HintButtonPrice(full), half) << full;
}

TEST_F(RocketsTest, NotEnoughCoinsLaunchesNothingAndOpensTheNoCoinsWindow) {
  // 59 is one short of the rocket's 60 and also below the target's 80, so both presses are
  // refused.
  Build(59, 0, 0);
  rocketButton->OnPressedButton();
  targetHint->OnPressedButton();
  world.StepFor(3);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 59);
  EXPECT_TRUE(NoCoinsShown());
  EXPECT_EQ(Played(Sounds::pages), 2);
  EXPECT_EQ(ClosedCells(), 5);
  // The refused target press must not leave the player in the choosing mode, since nothing was
  // paid for a choice.
  EXPECT_FALSE(targetHint->pending());
  EXPECT_EQ(input->inputMode, PlayerInput::InputMode::wordInput);
  EXPECT_EQ(Event("openRandomLetter"), nullptr);
}

TEST_F(RocketsTest, RocketsInTheAirTogetherOpenDifferentCellsEachOnceAndNoPressIsPaidForNothing) {
  // C, A and O open: T and W are left.
  BootLevel({kLevel});
  // The letters are added before Build, so the scene is made with them already open. Being listed
  // is what counts, whatever state the entry carries: the check below finds 2 closed cells left.
  Progress().AddOpenedLetter(LetterData("C", {0, 0}, LetterState::close));
  Progress().AddOpenedLetter(LetterData("A", {1, 0}, LetterState::close));
  Progress().AddOpenedLetter(LetterData("O", {0, 1}, LetterState::close));
  Build(0, 3, 1);
  std::vector<Coords> opened;
  // The subscription goes into the fixture's list so that it lasts beyond this statement and hears
  // both landings.
  subs.push_back(
      controller->onOpenLetter.Subscribe([&](const LetterData& d) { opened.push_back(d.coords); }));
  ASSERT_EQ(ClosedCells(), 2);

  targetHint->OnPressedButton();
  controller->OnChooseSpecificLetter.Invoke(Cell(2, 0));
  world.StepFor(0.2);
  rocketButton->OnPressedButton();  // to W: a rocket is already on its way to T
  rocketButton->OnPressedButton();  // nowhere left to go: not paid
  // Two presses but one rocket spent, 3 - 1 = 2: a cell with a rocket on its way counts as taken,
  // so the second press finds no target and costs nothing.
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Rockets), 2);
  Land();
  EXPECT_EQ(ClosedCells(), 0);
  // T was sent first and lands first, and each cell reports its opening once.
  EXPECT_EQ(opened, (std::vector<Coords>{{2, 0}, {0, 2}}));
  EXPECT_TRUE(world.StepUntil([&] { return Count("win") == 1; }, 300));
}

TEST_F(RocketsTest, TheTargetGoesToTheChosenCellAndACancelGivesBackWhatWasPaid) {
  Build(100, 0, 1);
  targetHint->OnPressedButton();
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Targets), 0);
  EXPECT_EQ(input->inputMode, PlayerInput::InputMode::chooseLetterOnField);
  controller->OnCancelSpecificLetter.Invoke();
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Targets), 1);

  // Without an item left, the next press has to pay in coins.
  Wallet().SetWalletItem(WalletItem::Targets, 0);
  Boosters::StartNewBooster(Boosters::BoosterType::discount, GiftType::none);
  targetHint->OnPressedButton();
  // 100 - 40 = 60, the halved price. The cancel below adds the same 40 back, although the price
  // has returned to 80 by then.
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 60);
  world.clock().Advance(3600);  // the refund is what was paid, not today's price
  Boosters::OnBoosterEnd().Invoke(Boosters::BoosterType::discount);
  controller->OnCancelSpecificLetter.Invoke();
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 100);
  controller->OnChooseSpecificLetter.Invoke(Cell(2, 0));  // no longer listened to
  world.StepFor(3);
  EXPECT_EQ(ClosedCells(), 5);

  targetHint->OnPressedButton();
  Letter* chosen = Cell(0, 2);
  controller->OnChooseSpecificLetter.Invoke(chosen);
  // The flag marks the chosen cell during the flight and goes away after the landing.
  EXPECT_TRUE(targetHint->flag->activeSelf());
  Land();
  EXPECT_EQ(chosen->state, LetterState::open);
  EXPECT_EQ(ClosedCells(), 4);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0].coords, (Coords{0, 2}));
  EXPECT_FALSE(targetHint->flag->activeSelf());
  // Only the hint that was carried out counts; the two cancelled ones do not.
  EXPECT_EQ(Stat(StatItemType::USED_HINT_TARGETS), 1);
  // 100 - 80 = 20: the discount is over, so the last target cost the full price.
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 20);
}

class RocketAfterLevelTest : public RocketsTest, public ::testing::WithParamInterface<bool> {};

// The parameter: the next level is already on the board when the rocket lands. The first launch is a free
// rocket, the second one bought: each comes back.
TEST_P(RocketAfterLevelTest, ARocketLandingAfterItsLevelEndedOpensNothingAndGivesBackItsPayment) {
  // 100 coins, one rocket and no targets, starting on the first of two levels so that there is a
  // next one to go to.
  Build(100, 1, 0, 1, 2);
  rocketButton->OnPressedButton();
  // Pressed again without waiting for a landing, so both payments are still open when the level
  // ends.
  rocketButton->OnPressedButton();
  ASSERT_EQ(Wallet().GetWalletItem(WalletItem::Rockets), 0);
  // Read after the free rocket is used up, so it is the price that the second press paid.
  const int price = rocketButton->Price();
  ASSERT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 100 - price);
  ASSERT_TRUE(world.StepUntil([&] { return rocketRunner->inFlight() > 0; }, 60));
  // The two words finish the level by hand while a rocket is still on its way.
  Swipe("CAT");
  Swipe("COW");
  ASSERT_TRUE(world.StepUntil([&] { return Count("win") > 0; }, 600));
  // Guards the scenario itself: had every rocket landed already, the checks below would prove
  // nothing about a late one.
  ASSERT_GT(rocketRunner->inFlight(), 0) << "the rocket landed before the level ended";
  if (GetParam()) {
    calls.clear();
    controller->StartGame();
    ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
  }
  // Taken after the optional restart, so it describes whichever board the late rockets come down
  // on. Nothing in it may change.
  const bool blocked = block->activeSelf();
  const std::vector<std::string> board = Board();
  // Long enough for the rockets still out to come down and settle their payments.
  world.StepFor(4);
  EXPECT_TRUE(Opened().empty());  // the next level's progress
  EXPECT_EQ(Board(), board);
  EXPECT_EQ(block->activeSelf(), blocked);
  EXPECT_EQ(Progress().GetCurrentLevelId(), 2);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Rockets), 1);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 100);
}

// Runs the test once with false and once with true, and the names tell which situation failed.
INSTANTIATE_TEST_SUITE_P(Rockets, RocketAfterLevelTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheNextBoard" : "DuringTheResult"; });

}  // namespace
}  // namespace tg::testing
