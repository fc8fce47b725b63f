// One reward line on a reward window: shows the entity and credits its wallet item as it appears.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/game_entity.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tg {

class IWallet;

class GameEntityCard : public engine::Component {
 public:
  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> backGroundIcon;
  GameEntity entity;
  // Where the reward is credited; null: the hub's wallet.
  IWallet* wallet = nullptr;
  // False where the reward was credited before the card shows it (the reward window).
  bool rewardOnShow = true;

  void Setup(const GameEntity& entity);
  // Grows to full size after `delay`, then pops and credits the reward.
  void Show(float showTime, float delay);
  void Reward();
};

}  // namespace tg
