/*
 * Joins the price and payment of a hint to the rocket launcher. A press first asks the runner for
 * a free cell, then goes to PayForHint, whose callback counts the use, sends the rocket, refreshes
 * the prices and logs the event.
 */
#include "crossword/rocket_button.h"

#include "core/game_prices_settings.h"
#include "core/stat_controller.h"
#include "core/wallet.h"
#include "crossword/cross_controller.h"
#include "crossword/hint_payment.h"
#include "crossword/rocket_runner.h"
#include "engine/scene/game_object.h"
#include "ui/ui_build.h"

namespace tg {

RocketButton::RocketButton() : HintPriceButton(WalletItem::Rockets) {}

int RocketButton::Price() const {
  return HintButtonPrice(GamePricesSettings::GetSettings().GetActualCoinPrices().coinsForOpenRandomLetter);
}

void RocketButton::OnPressedButton() {
  RocketRunner* runner = rocketRunner.get();
  // Every closed cell already has a rocket on its way: a press now would be paid for nothing.
  if (blocked || !runner || !runner->HasFreeCell()) return;
  // Everything after payment goes through a Ref: if the button is gone by then, no rocket is sent
  // and nothing is counted.
  PayForHint(WalletItem::Rockets, Price(), [self = engine::MakeRef(this)](HintPaid paid) {
    RocketButton* button = self.get();
    if (!button) return;
    if (StatController* stats = StatController::Get())
      stats->SetStatItem(1, StatItemType::USED_HINT_ROCKETS, true);
    // Null lets the runner choose the cell; `paid` goes along so that it can be given back if the
    // rocket cannot fly.
    if (RocketRunner* r = button->rocketRunner.get()) r->RunRocket(nullptr, paid);
    button->UpdatePrices(WalletItem::Rockets);
    CrossController* controller = button->crossController.get();
    LogHintEvent(AnalyticsEventName::openRandomLetter, controller ? controller->GetLevelId() : 0);
  });
}

RocketButton* BuildRocketButton(engine::GameObject* button, CrossController* controller,
                                RocketRunner* runner) {
  engine::ConstructionScope scope(button);  // enabled once wired
  auto* rocket = button->AddComponent<RocketButton>();
  rocket->BuildFaces(button);
  rocket->crossController = controller;
  rocket->rocketRunner = runner;
  ui_build::Clickable(button, ui_build::Call(rocket, &RocketButton::OnPressedButton));
  return rocket;
}

}  // namespace tg
