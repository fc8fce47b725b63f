// The gift ceremony: coins fly into the wallet and, by chance, a timed booster starts. The coins are
// credited before the animation, so an interrupted ceremony loses nothing.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "meta/gift_type.h"

namespace tg {

class CoinAdder;
class DelayExecutor;
class IWallet;

class Gift : public engine::Component {
 public:
  static constexpr const char* kBoosterFirstKey = "GiftBoosterFirst";

  engine::Ref<CoinAdder> coinAdder;
  // The ceremony's animation and the two booster presentations; the scene binds their events (the
  // presentations end in StartX2Booster / StartDiscountBooster).
  engine::Ref<DelayExecutor> giftPlayer;
  engine::Ref<DelayExecutor> x2Prize;
  engine::Ref<DelayExecutor> discountPrize;
  // The caller sets it to learn when the play ends.
  engine::Event<> OnComplete;
  int coinsAmount = 5;
  int elementsAmountCoins = 5;
  bool process = false;
  GiftType giftType = GiftType::none;
  // The caller credited the coins when they were earned (in the level's write): the next play only shows
  // them.
  bool coinsCredited = false;

  // One play at a time: a call during a play is ignored.
  void PlayGift();
  void SetGiftType(GiftType type) { giftType = type; }
  void SetCoins(int coins) { coinsAmount = coins; }
  void StartX2Booster();
  void StartDiscountBooster();

  // G plays a gift in developer mode.
  void Update() override;

 private:
  // The first draw of an install presents the discount booster, the second the x2 booster, whatever
  // the pick; from then on the pick decides.
  void RandomBooster();
  void FinishPlay();
  IWallet* Wallet() const;

  engine::Subscription finalStep_;
};

}  // namespace tg
