#include "core/ad_rules.h"

#include "engine/core/log.h"

namespace tg {

bool NoAdRules::ItIsTimeToOffer() {
  engine::Log::Info("No ads offer: покупки недоступны.");
  return false;
}

void NoAdRules::ShowNoAdsOffer(std::function<void()> onClose) {
  engine::Log::Info("No ads offer: сервис покупок не инициализирован.");
  if (onClose) onClose();
}

}  // namespace tg
