// The one way the game's buttons buy something. It blocks the screen with the waiting
// spinner, lets the caller start the purchase, waits for the controller's success or failure, runs the
// matching callback once and unblocks the screen. One purchase at a time across the game:
//
//   if (Purchaser::IsWaiting()) { log "Ожидаем ответа с прошлой попытки покупки."; return; }
//   Purchaser::Purchase([id] { iap->PurchaseProduct(id); }).SetOnSuccess(grant).SetOnFail(fail);
//
// The attempt is armed one frame later (real time), so the two setters run first; the handlers are on
// the controller before `init` runs, so a provider that answers at once still reaches them.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/event.h"

namespace tg {

class Purchaser final : public std::enable_shared_from_this<Purchaser> {
 public:
  using Action = std::function<void()>;

  // Begins an attempt; the object lives until the attempt ends.
  static Purchaser& Purchase(Action init);
  // purchaseWaitingProcess: a purchase waits for its result (per engine context).
  static bool IsWaiting();
  static constexpr const char* kWaitingLog = "Ожидаем ответа с прошлой попытки покупки.";

  Purchaser& SetOnSuccess(Action onSuccess);
  Purchaser& SetOnFail(Action onFail);

  void OnPurchaseSuccess();
  void OnPurchaseFail();

 private:
  struct Key {};

 public:
  explicit Purchaser(Key) {}

 private:
  void Arm(Action init);
  void End(bool success);

  Action onSuccess_;
  Action onFail_;
  engine::Subscription successSub_;
  engine::Subscription failSub_;
  std::shared_ptr<Purchaser> self_;  // keeps the attempt alive until it ends
};

}  // namespace tg
