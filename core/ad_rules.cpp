#include "core/ad_rules.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace tg {

void AfterOneUnscaledFrame(std::function<void()> call) {
  // Outside the ad service's own callback, and not held back by a frozen game time.
  engine::Tween::DelayedCall(engine::Time::unscaledDeltaTime(), std::move(call), /*unscaled=*/true);
}

void IAdRules::ShowRewarded(AnalyticsPlace, int, std::function<void(bool)> afterReward,
                            std::optional<AnalyticsData>) {
  AfterOneUnscaledFrame([afterReward] {
    if (afterReward) afterReward(false);
  });
}

bool NoAdRules::ItIsTimeToOffer() {
  engine::Log::Info("No ads offer: покупки недоступны.");
  return false;
}

void NoAdRules::ShowNoAdsOffer(std::function<void()> onClose) {
  engine::Log::Info("No ads offer: сервис покупок не инициализирован.");
  if (onClose) onClose();
}

}  // namespace tg
