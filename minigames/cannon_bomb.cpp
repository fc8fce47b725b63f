/*
 * Shows what the next shot costs and turns a press into a paid one. The display is refreshed at
 * start, on enabling, after a payment and, while the button is enabled, when the wallet reports a
 * change of bombs or coins. OnUseBomb is raised from the payment callback, not from the press
 * itself.
 */
#include "minigames/cannon_bomb.h"

#include <string>

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/wallet.h"
#include "crossword/hint_payment.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "minigames/pirates_settings.h"
#include "ui/uix.h"

namespace tg {

void CannonBomb::Start() {
  UpdatePrices();
}

void CannonBomb::OnEnable() {
  GameManager* hub = GameManager::Find();
  if (IWallet* wallet = hub ? hub->Wallet() : nullptr)
    walletChanged_ = wallet->onItemUpdated().Subscribe(this, [this](const std::string& item) {
      if (item == WalletItem::CannonBombs || item == WalletItem::Coins) UpdatePrices();
    });
  UpdatePrices();
}

void CannonBomb::OnDisable() {
  walletChanged_.reset();
}

void CannonBomb::UpdatePrices() {
  GameManager* hub = GameManager::Find();
  IWallet* wallet = hub ? hub->Wallet() : nullptr;
  // Without a hub or a wallet the count is 0, so the price block shows. The two conditions below
  // are opposites, which keeps exactly one block active.
  const int bombs = wallet ? wallet->GetWalletItem(WalletItem::CannonBombs) : 0;
  if (engine::GameObject* free = freeBlock.get()) free->SetActive(bombs > 0);
  if (engine::GameObject* price = priceBlock.get()) price->SetActive(bombs <= 0);
  if (engine::Text* text = priceText.get())
    text->SetText(std::to_string(PiratesSettings::GetSettings().bombPrice));
  if (engine::Text* text = freeText.get()) text->SetText(std::to_string(bombs));
  // Comes last, once the blocks and texts that the layout depends on have changed.
  UIX::UpdateLayout(gameObject());
}

void CannonBomb::OnPressedButton() {
  if (blocked) return;
  const PiratesSettings settings = PiratesSettings::GetSettings();
  engine::Ref<CannonBomb> self(this);
  PayForHint(WalletItem::CannonBombs, settings.bombPrice, [self](HintPaid paid) {
    CannonBomb* me = self.get();
    if (!me) return;
    me->UpdatePrices();
    me->freeHint = paid.usedItem();
    // Bought bombs are logged; a stored one is spent without an event.
    if (!paid.usedItem()) {
      GameManager* hub = GameManager::Find();
      if (IAnalyticsController* analytics = hub ? hub->AnalyticsController() : nullptr)
        analytics->LogCustomEvent(AnalyticsEventName::useCannonBomb,
                                  AnalyticsData{{"level", hub->GameStateTools()->GetCurrentLevelId()}});
    }
    engine::Log::Info("Used cannon bomb!");
    // Raised last, so listeners find freeHint and the display already updated.
    me->OnUseBomb.Invoke();
  });
}

}  // namespace tg
