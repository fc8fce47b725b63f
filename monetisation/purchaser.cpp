/*
 * Runs one purchase attempt from the button press to its result. Purchase creates the attempt and
 * raises the waiting panel, Arm subscribes to the controller and starts the purchase a frame
 * later, and either answer leads to End, which runs one callback and lowers the panel. The attempt
 * owns itself through self_ until End, while the delayed call and the event handlers hold only
 * weak pointers. The waiting flag is shared by all attempts in the same engine context.
 */
#include "monetisation/purchaser.h"

#include "core/ad_rules.h"
#include "core/game_manager.h"
#include "core/i_iap_controller.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "ui/waiting_panel.h"

namespace tg {

namespace {

struct WaitingFlag {
  bool waiting = false;
};

bool& Waiting() {
  return engine::PerContext<WaitingFlag>().waiting;
}

IIAPController* Controller() {
  return GameManager::Instance().IAPController();
}

}  // namespace

bool Purchaser::IsWaiting() {
  return Waiting();
}

Purchaser& Purchaser::Purchase(Action init) {
  auto attempt = std::make_shared<Purchaser>(Key{});
  // A deliberate ownership cycle: it keeps the returned reference valid after the local pointer
  // goes, and End breaks it.
  attempt->self_ = attempt;
  WaitingPanel::instance().Turn(true, 30.f);
  engine::Log::Info("Purchaser: Purchase");
  std::weak_ptr<Purchaser> weak = attempt;
  // One frame later in real time, so the setters of the chain have run.
  AfterOneUnscaledFrame([weak, init = std::move(init)]() mutable {
    if (auto a = weak.lock()) a->Arm(std::move(init));
  });
  return *attempt;
}

Purchaser& Purchaser::SetOnSuccess(Action onSuccess) {
  onSuccess_ = std::move(onSuccess);
  return *this;
}

Purchaser& Purchaser::SetOnFail(Action onFail) {
  onFail_ = std::move(onFail);
  return *this;
}

void Purchaser::Arm(Action init) {
  IIAPController* iap = Controller();
  if (!iap) {
    // Nothing could ever answer: the attempt fails now rather than block purchases for good.
    engine::Log::Warning("Purchaser: нет сервиса покупок");
    OnPurchaseFail();
    return;
  }
  {
    std::weak_ptr<Purchaser> weak = weak_from_this();
    successSub_ = iap->OnPurchaseSuccess().Subscribe([weak] {
      if (auto a = weak.lock()) a->OnPurchaseSuccess();
    });
    failSub_ = iap->OnPurchaseFail().Subscribe([weak] {
      if (auto a = weak.lock()) a->OnPurchaseFail();
    });
  }
  // Set before init because a provider may answer inside init; End would then clear the flag
  // first, and setting it afterwards would leave it true with no attempt running.
  Waiting() = true;
  if (init) init();
}

void Purchaser::OnPurchaseSuccess() {
  engine::Log::Info("Purchaser: OnPurchaseSuccess");
  End(true);
}

void Purchaser::OnPurchaseFail() {
  engine::Log::Info("Purchaser: OnPurchaseFail");
  End(false);
}

void Purchaser::End(bool success) {
  // Taking self_ is also the once-only guard: if a failure follows a success, the second call
  // finds it empty and returns.
  std::shared_ptr<Purchaser> keep = std::move(self_);  // lives to the end of this call
  if (!keep) return;                                   // already ended
  if (IIAPController* iap = Controller()) iap->CleanEvents();
  successSub_.reset();
  failSub_.reset();
  // The chosen callback is moved out and both members are cleared before it runs, which also
  // releases what the unused one captured. The waiting flag is still true while the callback runs.
  Action callback = std::exchange(success ? onSuccess_ : onFail_, nullptr);
  onSuccess_ = nullptr;
  onFail_ = nullptr;
  if (callback) callback();
  WaitingPanel::instance().Turn(false, 5.f);
  Waiting() = false;
}

}  // namespace tg
