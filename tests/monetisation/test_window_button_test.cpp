/*
 * Presses a test purchase button twice per attempt and raises the controller's success or failure
 * event by hand. The first press leaves the purchaser waiting, the second is refused with a log
 * line, and the event ends the wait.
 */
#include <gtest/gtest.h>

#include "monetisation/purchaser.h"
#include "monetisation/test_window_button.h"
#include "tests/monetisation/purchase_fixture.h"

namespace tg::testing {
namespace {

TEST_F(PurchaseTest, TheTestButtonWaitsForTheControllersAnswerOneAttemptAtATime) {
  auto* button = engine::GameObject::Create("TestButton")->AddComponent<TestWindowButton>();
  // The failure round comes second, so it also shows that a finished attempt lets a new one start.
  for (bool success : {true, false}) {
    button->TestButton();
    world.Step(2);
    ASSERT_TRUE(Purchaser::IsWaiting());
    button->TestButton();
    EXPECT_TRUE(engine::Log::Contains(Purchaser::kWaitingLog));
    if (success) {
      iap->OnPurchaseSuccess().Invoke();
      EXPECT_TRUE(engine::Log::Contains("Покупка успешна!"));
    } else {
      iap->OnPurchaseFail().Invoke();
      EXPECT_TRUE(engine::Log::Contains("Покупка не удалась!"));
    }
    EXPECT_FALSE(Purchaser::IsWaiting());
  }
}

}  // namespace
}  // namespace tg::testing
