// A reward line: a kind of reward and an amount, with its library entry (icon, colour, texts).
#pragma once

#include <string>

#include "core/game_entity_type.h"
#include "engine/core/math.h"
#include "engine/json/record.h"

namespace tg {

class IWallet;

struct GameEntityInfo {
  std::string title;
  std::string description;
};

struct GameEntitySettings {
  GameEntityType entityType = GameEntityType::none;
  std::string icon;  // sprite id
  engine::Color backgroundIconColor{58 / 255.f, 57 / 255.f, 140 / 255.f, 1};

  // Title and description from the "info_<type>" translation, "title#description"; both empty otherwise.
  GameEntityInfo GetInfo() const;
};

struct GameEntity {
  GameEntityType entityType = GameEntityType::none;
  int amount = 0;

  // The wallet item credited for this entity; "none" for kinds the wallet does not hold.
  std::string GetWalletItemType() const;
  // Adds the amount to its wallet item, with the change event; a negative amount (a correction) takes
  // the balance down to 0 at most.
  void Credit(IWallet& wallet) const;
  const GameEntitySettings* GetSettings() const;
  std::string GetIcon() const;
  engine::Color GetBackGroundIconColor() const;

  TG_RECORD(entityType, amount)
};

}  // namespace tg
