/*
 * Follows a coin counter from its setup through counting and fading to the wallet. Setup fixes a
 * step and a final amount, AddStep raises the shown total, and Finish shows the final amount and
 * starts a delayed fade that ends by resetting and hiding the counter. Event handlers record the
 * text at the moment they run, so the order of updates is checked along with the values. The
 * wallet test stands apart and needs no counting or fading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/wallet.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/coin_adder.h"
#include "ui/ui_particles.h"

using namespace engine;
using namespace tg;

namespace {

struct CoinAdderTest : ::testing::Test {
  engine::testing::World world;
  CoinAdder* adder = nullptr;
  CanvasGroup* group = nullptr;
  Text* text = nullptr;
  UIParticles* particles = nullptr;

  void SetUp() override {
    GameObject* g = GameObject::Create("CoinAdder");
    adder = g->AddComponent<CoinAdder>();
    group = g->AddComponent<CanvasGroup>();
    text = GameObject::Create("Amount", g)->AddComponent<Text>();
    particles = GameObject::Create("Particles", g)->AddComponent<UIParticles>();
    adder->canvasGroup = group;
    adder->amountText = text;
    adder->particles = particles;
    // The counter starts hidden, so finding it active after some steps proves that counting
    // brought it up.
    g->SetActive(false);
  }
};

TEST_F(CoinAdderTest, SetupStepsAreIntegerDivisionOfAtLeastOne) {
  struct Case {
    int count, finalAmount, step, final;
  };
  // Both inputs are raised to at least 1 before the division: 0 and 0 become 1 / 1 = 1, and a
  // count of -2 with 7 becomes 7 / 1 = 7. The quotient itself is not raised, so 2 / 4 gives a step
  // of 0.
  for (Case c :
       {Case{0, 0, 1, 1}, Case{3, 10, 3, 10}, Case{4, 2, 0, 2}, Case{-2, 7, 7, 7}, Case{5, 25, 5, 25}}) {
    adder->Setup(c.count, c.finalAmount);
    EXPECT_EQ(adder->addStep, c.step) << c.count << " / " << c.finalAmount;
    EXPECT_EQ(adder->finalAmount, c.final);
    EXPECT_TRUE(adder->useFinalAmount);
  }
}

TEST_F(CoinAdderTest, StepsCountUpThenFinishShowsTheFinalAmountAndFadesOut) {
  std::vector<std::string> events;
  adder->OnAdd.Add([&] { events.push_back("add " + text->text()); });
  adder->OnFinalStep.Add([&] { events.push_back("final"); });
  adder->OnComplete.Add([&] { events.push_back("complete " + text->text()); });
  // 10 / 3 truncates to a step of 3, so three steps reach only 9; Finish has to supply the missing
  // 1 by showing the final amount.
  adder->Setup(3, 10);
  for (int i = 0; i < 3; ++i) adder->AddStep();
  EXPECT_TRUE(adder->gameObject()->activeSelf());
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(particles->isPlaying());
  adder->Finish();
  EXPECT_EQ(text->text(), "+10");
  EXPECT_FALSE(particles->isPlaying());
  world.StepFor(0.45);
  EXPECT_EQ(group->alpha, 1) << "the fade waits half a second";
  // This brings the time since Finish to 1.05 s, inside the fade; the next 0.6 s carries it past
  // the end, to 1.65 s.
  world.StepFor(0.6);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  EXPECT_TRUE(adder->gameObject()->activeSelf());
  world.StepFor(0.6);
  EXPECT_FALSE(adder->gameObject()->activeSelf());
  EXPECT_EQ(adder->totalAmount, 0);
  EXPECT_FALSE(adder->useFinalAmount);
  // The entry "complete +0" shows that the total and its text are reset before OnComplete runs, so
  // a handler can't read the finished amount from the text.
  EXPECT_EQ(events, (std::vector<std::string>{"add +3", "add +6", "add +9", "final", "complete +0"}));
}

TEST_F(CoinAdderTest, CoinsArrivingDuringTheFadeKeepTheCounterShowing) {
  adder->Setup(1, 5);
  adder->AddStep();
  adder->Finish();
  // At 0.8 s the half-second wait is over and the fade is running. Add must cancel it and restore
  // full alpha, and it adds to the old total: 5 + 2 = 7.
  world.StepFor(0.8);
  adder->Add(2);
  world.StepFor(2);
  EXPECT_TRUE(adder->gameObject()->activeSelf());
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(text->text(), "+7");
}

TEST_F(CoinAdderTest, WalletCreditsRaiseTheChangeEventUnlessSilent) {
  Wallet own;
  IWallet* wallet = &own;
  adder->wallet = wallet;
  int changes = 0;
  // The comparison adds 1 for a coin update and 0 for another item, so only coin events are
  // counted.
  wallet->onItemUpdated().Add([&](const std::string& item) { changes += item == WalletItem::Coins; });
  const int before = wallet->GetWalletItem(WalletItem::Coins);
  adder->AddCoinsToWalletSilence(40);
  EXPECT_EQ(changes, 0);
  adder->AddCoin(2);
  // UpdateWallet raises the change event but leaves the balance alone: the 42 is made up of the
  // silent 40 and the 2 from AddCoin.
  adder->UpdateWallet();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(wallet->GetWalletItem(WalletItem::Coins), before + 42);
}

}  // namespace
