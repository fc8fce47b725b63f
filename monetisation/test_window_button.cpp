/*
 * Starts a purchase with an empty request and logs its outcome; while another purchase is waiting,
 * a press only logs that.
 */
#include "monetisation/test_window_button.h"

#include "engine/core/log.h"
#include "monetisation/purchaser.h"

namespace tg {

void TestWindowButton::TestButton() {
  if (Purchaser::IsWaiting()) {
    engine::Log::Info(Purchaser::kWaitingLog);
    return;
  }
  Purchaser::Purchase({})
      .SetOnSuccess([] { engine::Log::Info("Покупка успешна!"); })
      .SetOnFail([] { engine::Log::Info("Покупка не удалась!"); });
}

}  // namespace tg
