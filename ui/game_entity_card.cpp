/*
 * Copies an entity into the card's picture and number, then scales the card in and plays a pop at
 * the end, crediting the stored entity there if rewardOnShow is set.
 */
#include "ui/game_entity_card.h"

#include <string>

#include "core/game_manager.h"
#include "core/wallet.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/sound_manager.h"

namespace tg {

void GameEntityCard::Setup(const GameEntity& e) {
  // Reward credits this copy later, so Setup has to come before Show.
  entity = e;
  if (auto* i = icon.get()) i->sprite = entity.GetIcon();
  if (auto* b = backGroundIcon.get()) b->color = entity.GetBackGroundIconColor();
  if (auto* t = amountText.get()) t->SetText(std::to_string(entity.amount));
}

void GameEntityCard::Show(float showTime, float delay) {
  engine::Tween::Scale(gameObject(), 1.f, showTime)
      .SetEase(engine::Ease::outCirc)
      .SetDelay(delay)
      .SetUpdate(true)  // interface animation: it runs on while the game's time is stopped
      .BindTo(this)
      .OnComplete([this] {
        if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
        if (rewardOnShow) Reward();
      });
}

void GameEntityCard::Reward() {
  // No credit is remembered here: every call adds the amount again.
  IWallet* w = wallet ? wallet : GameManager::Instance().Wallet();
  if (w) entity.Credit(*w);
}

}  // namespace tg
