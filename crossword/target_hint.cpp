/*
 * Takes a press through payment, the choice of a cell and the launch of a rocket. The payment
 * callback in OnPressedButton subscribes to the controller's choose and cancel events and asks it
 * for a letter; OnChooseLetter or OnCancel then ends the choice. Two fields carry the state
 * between these steps: paid_ holds what the press took, and choice_ holds the subscriptions, which
 * also mark the choice as pending.
 */
#include "crossword/target_hint.h"

#include "core/game_prices_settings.h"
#include "core/stat_controller.h"
#include "core/wallet.h"
#include "crossword/cross_controller.h"
#include "crossword/hint_payment.h"
#include "crossword/letter.h"
#include "crossword/rocket_button.h"
#include "crossword/rocket_runner.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"

namespace tg {

TargetHint::TargetHint() : HintPriceButton(WalletItem::Targets) {}

int TargetHint::Price() const {
  return HintButtonPrice(GamePricesSettings::GetSettings().GetActualCoinPrices().coinsForOpenSpecificLetter);
}

void TargetHint::OnPressedButton() {
  // One choice at a time: a second press while the player picks a cell would pay twice.
  if (!crossController || pending()) return;
  const int price = Price();
  // The callback goes through a checked reference, so it does not touch a component destroyed
  // before the payment answers.
  PayForHint(WalletItem::Targets, price, [self = engine::MakeRef(this)](HintPaid paid) {
    TargetHint* hint = self.get();
    CrossController* cross = hint ? hint->crossController.get() : nullptr;
    if (!cross) return;
    hint->paid_ = paid;
    hint->choice_.push_back(
        cross->OnChooseSpecificLetter.Subscribe(hint, [hint](Letter* l) { hint->OnChooseLetter(l); }));
    hint->choice_.push_back(cross->OnCancelSpecificLetter.Subscribe(hint, [hint] { hint->OnCancel(); }));
    // Called after both subscriptions exist, so that even an answer given during this call would
    // be heard.
    cross->OpenSpecificLetter();
    hint->UpdatePrices(WalletItem::Targets);
    LogHintEvent(AnalyticsEventName::openSpecificLetter, cross->GetLevelId());
  });
}

void TargetHint::OnChooseLetter(Letter* letter) {
  if (!letter) return;
  if (StatController* stats = StatController::Get())
    stats->SetStatItem(1, StatItemType::USED_HINT_TARGETS, true);
  // Ends the pending state and stops listening, so another chosen letter cannot launch a second
  // rocket on the same payment.
  Detach();
  RocketRunner* runner = rocketButton.get();
  if (runner) runner->RunRocket(letter, paid_);
  // The runner has been given the payment above; emptying the field keeps it from being refunded
  // as well.
  paid_ = {};
  engine::GameObject* marker = flag.get();
  if (!marker) return;
  const engine::Vector3 at = letter->transform().position();
  const float unit = runner ? runner->unit : 100.f;
  const float scale = marker->parent() ? marker->parent()->transform().lossyScale().y : 1.f;
  // The flag starts half a cell above its target, with the parent's scale turning canvas units
  // into world units: a unit of 100 at scale 0.5 gives 25. The tween below then drops it onto the
  // cell.
  marker->transform().SetPosition(at + engine::Vector3(0, 0.5f * unit * scale, 0));
  marker->SetActive(true);
  engine::Tween::MoveY(marker, at.y, 0.2)
      .SetEase(engine::Ease::inExpo)
      .OnComplete([target = engine::MakeRef(letter->gameObject())] {
        if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
        if (engine::GameObject* cell = target.get())
          engine::Tween::Scale(cell, 1.1f, 0.3).SetEase(engine::Ease::outBack);
      });
}

void TargetHint::OnCancel() {
  Detach();
  // What the press took comes back, whatever the discount does meanwhile.
  RefundHint(paid_);
  // Emptied after the refund so that the same payment is not given back twice.
  paid_ = {};
}

TargetHint* BuildTargetHint(engine::GameObject* button, engine::GameObject* flagLayer,
                            CrossController* controller, RocketRunner* runner) {
  engine::ConstructionScope scope(button);  // enabled once wired
  auto* hint = button->AddComponent<TargetHint>();
  hint->BuildFaces(button);
  hint->crossController = controller;
  hint->rocketButton = runner;
  engine::GameObject* marker = ui_build::Place("TargetFlag", flagLayer, {0.5f, 0.5f}, {0, 0}, {90, 90});
  ui_build::Picture(marker, "target", engine::Color::white());
  marker->SetActive(false);
  hint->flag = marker;
  // The flag marks the cell until the rocket is there, and never outlives its level.
  auto hide = [flagRef = engine::MakeRef(marker)] {
    if (engine::GameObject* f = flagRef.get()) f->SetActive(false);
  };
  // Both events hide the flag through a checked reference, because the runner and the controller
  // may still raise them when the marker is gone.
  if (runner) runner->onTarget.Add(marker, hide);
  if (controller) controller->onPreStart.Add(marker, hide);
  ui_build::Clickable(button, ui_build::Call(hint, &TargetHint::OnPressedButton));
  return hint;
}

}  // namespace tg
