/*
 * Drives a coin counter display, separate from the money itself: Add changes only the shown total,
 * while AddCoin and AddCoinsToWalletSilence credit the wallet. A flow runs Setup, one AddStep per
 * coin, then Finish, which fades the counter out and resets it.
 */
#include "ui/coin_adder.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/wallet.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/ui_particles.h"

namespace tg {

void CoinAdder::Setup(int count, int finalAmount) {
  count = std::max(1, count);
  this->finalAmount = std::max(1, finalAmount);
  // Integer division drops the remainder: 10 over 3 coins steps 3, 6, 9, and Finish then shows 10.
  // Fewer coins of value than count gives steps of 0.
  addStep = this->finalAmount / count;
  useFinalAmount = true;
}

void CoinAdder::Add(int amount) {
  if (!activated) {
    // A fade left from an earlier flow would hide and reset the counter while it counts again.
    if (tweenId) engine::Tweens().Kill(tweenId);
    tweenId = 0;
    if (auto* group = canvasGroup.get()) group->alpha = 1;
    gameObject()->SetActive(true);
  }
  totalAmount += amount;
  Refresh();
  if (auto* p = particles.get()) p->Play();
  OnAdd.Invoke();
}

void CoinAdder::Finish() {
  if (auto* p = particles.get()) p->Stop();
  OnFinalStep.Invoke();
  if (useFinalAmount) {
    totalAmount = finalAmount;
    Refresh();
  }
  // Killing a running fade first means a repeated Finish leaves one fade, not two.
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = 0;
  auto* group = canvasGroup.get();
  // Without a canvas group there is no fade, so neither the reset nor OnComplete follows.
  if (!group) return;
  tweenId = engine::Fade(group, 0, 1)
                .SetDelay(0.5)
                .BindTo(this)
                .OnComplete([this] {
                  tweenId = 0;
                  gameObject()->SetActive(false);
                  useFinalAmount = false;
                  activated = false;
                  totalAmount = 0;
                  Refresh();
                  // Raised after the state is cleared, so a listener can call Setup and Add for a
                  // new flow without it being wiped.
                  OnComplete.Invoke();
                })
                .id();
}

void CoinAdder::AddCoin(int amount) {
  if (IWallet* w = Wallet()) w->AddWalletItem(WalletItem::Coins, amount);
}

void CoinAdder::AddCoinsToWalletSilence(int amount) {
  if (IWallet* w = Wallet()) w->AddWalletItem(WalletItem::Coins, amount, /*silent=*/true);
}

void CoinAdder::UpdateWallet() {
  AddCoin(0);
}

void CoinAdder::Refresh() {
  if (auto* text = amountText.get()) text->SetText(engine::Format("+{0}", totalAmount));
}

IWallet* CoinAdder::Wallet() const {
  return wallet ? wallet : GameManager::Instance().Wallet();
}

}  // namespace tg
