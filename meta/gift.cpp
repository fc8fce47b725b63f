/*
 * Plays a gift from the coin credit to the completion event. PlayGift draws a booster, credits the
 * coins and starts the animations; the coin counter's final step then leads to FinishPlay, which
 * frees the component for the next play. The process flag is held over that whole span. A drawn
 * booster does not start here: its presentation is launched, and the booster begins when
 * StartX2Booster or StartDiscountBooster is called.
 */
#include "meta/gift.h"

#include <algorithm>
#include <vector>

#include "core/develop_mode.h"
#include "core/game_manager.h"
#include "core/rewarded_gift_settings.h"
#include "core/wallet.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "meta/boosters.h"
#include "meta/boosters_settings.h"
#include "ui/coin_adder.h"
#include "ui/delay_executor.h"

namespace tg {

using Boosters::BoosterType;

void Gift::PlayGift() {
  if (process) return;
  process = true;
  RandomBooster();
  CoinAdder* adder = coinAdder.get();
  if (adder) {
    // The credit comes before the animation is set up. Both this branch and the one without a
    // counter skip it when the caller has already paid.
    if (!coinsCredited) adder->AddCoinsToWalletSilence(coinsAmount);
    adder->Setup(elementsAmountCoins, coinsAmount);
  } else if (IWallet* wallet = Wallet(); wallet && !coinsCredited) {
    wallet->AddWalletItem(WalletItem::Coins, coinsAmount, /*silent=*/true);
  }
  if (DelayExecutor* player = giftPlayer.get()) player->Execute();
  // Without a counter no final step would ever come: the play ends at once.
  if (!adder) {
    FinishPlay();
    return;
  }
  finalStep_ = adder->OnFinalStep.Subscribe(this, [this] {
    // Dropping the subscription first makes this a single response: a further final step cannot
    // finish the same play twice.
    finalStep_.reset();
    if (CoinAdder* a = coinAdder.get()) a->UpdateWallet();
    FinishPlay();
  });
}

void Gift::FinishPlay() {
  if (!coinAdder.get()) {
    // Adds zero coins, so the balance stays as it is. With a counter, UpdateWallet takes this
    // place.
    if (IWallet* wallet = Wallet()) wallet->AddWalletItem(WalletItem::Coins, 0);
  }
  process = false;
  // Only the play it was set for: a later one (the developer's G) pays as usual.
  coinsCredited = false;
  // Invoked after both flags are cleared, so a listener may start the next gift straight away.
  OnComplete.Invoke();
}

void Gift::RandomBooster() {
  const BoostersSettings::Settings settings = BoostersSettings::GetSettings().GetActualSettings();
  if (settings.boostersAreOff) {
    engine::Log::Info("Бустеры отключены в настройках");
    return;
  }
  std::vector<BoosterType> candidates;
  for (BoosterType type : {BoosterType::x2, BoosterType::discount})
    if (settings.allowNewIfOldActive || !Boosters::IsBoosterActive(type)) candidates.push_back(type);
  if (giftType != GiftType::progress) {
    const int empty = std::max(0, RewardedGiftSettings::GetSettings().emptyPartForBoostersRandom);
    // Blanks are added in proportion to the boosters. With both boosters available and a setting
    // of 3, six blanks join two boosters, so a booster is picked 2 times in 8. Progress gifts skip
    // this and get a blank only when no booster is available.
    candidates.insert(candidates.end(), static_cast<size_t>(empty) * candidates.size(), BoosterType::none);
  }
  // Keeps the list from being empty, as the draw below needs at least one entry to index.
  if (candidates.empty()) candidates.push_back(BoosterType::none);
  const BoosterType pick = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];

  DelayExecutor* presentation = nullptr;
  // The value moves from 0 to 1 to 2 and then stays. The early return above leaves it untouched,
  // so gifts given while boosters are off do not use up the two fixed presentations.
  switch (engine::PlayerPrefs::GetInt(kBoosterFirstKey, 0)) {
    case 0:
      engine::PlayerPrefs::SetInt(kBoosterFirstKey, 1);
      presentation = discountPrize.get();
      break;
    case 1:
      engine::PlayerPrefs::SetInt(kBoosterFirstKey, 2);
      presentation = x2Prize.get();
      break;
    default:
      if (pick == BoosterType::discount) presentation = discountPrize.get();
      if (pick == BoosterType::x2) presentation = x2Prize.get();
      break;
  }
  if (presentation) presentation->ExecuteWithDefaultDelay();
}

// Reads giftType when called, not when the booster was drawn, so the type must still be set when
// the presentation ends.
void Gift::StartX2Booster() {
  Boosters::StartNewBooster(BoosterType::x2, giftType);
}

void Gift::StartDiscountBooster() {
  Boosters::StartNewBooster(BoosterType::discount, giftType);
}

void Gift::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::G) && DevelopMode::IsDevelopMode()) PlayGift();
}

IWallet* Gift::Wallet() const {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Wallet() : nullptr;
}

}  // namespace tg
