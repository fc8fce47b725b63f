/*
 * Sends app events to Facebook and switches its automatic logging and advertiser id collection by
 * the player's consent. Init starts the SDK and reports completion without waiting for it; the
 * privacy switches are set when the SDK replies. Until the SDK says it is initialized,
 * UpdatePrivacy and SendCustomEvent just log and return.
 */
#include "core/facebook_analytics_provider.h"

#include <exception>

#include "core/analytics_consent.h"
#include "engine/core/log.h"
#include "engine/format/format.h"

namespace tg {

FacebookAnalyticsProvider::FacebookAnalyticsProvider(platform::FacebookSdk* sdk)
    : sdk_(sdk ? *sdk : platform::AnalyticsSdks::Current().facebook) {}

void FacebookAnalyticsProvider::Init(bool useUserPrivacy, std::function<void()> onComplete) {
  engine::Log::Info("Инициализация Facebook...");
  bool permission = useUserPrivacy && AnalyticsConsent();
  std::weak_ptr<char> alive = alive_;
  sdk_.Init([this, alive, permission] {
    if (alive.expired()) return;
    sdk_.SetAutoLogAppEventsEnabled(permission);
    sdk_.SetAdvertiserIDCollectionEnabled(permission);
    engine::Log::Info("Facebook инициализирован!");
  });
  // Completion here means the start was requested, not that events are accepted yet, so a slow SDK
  // does not hold up the caller.
  if (onComplete) onComplete();
}

void FacebookAnalyticsProvider::UpdatePrivacy() {
  if (!sdk_.IsInitialized()) {
    engine::Log::Info("UpdatePrivacy: facebook не инициализирован.");
    return;
  }
  bool consent = AnalyticsConsent();
  engine::Log::Info(
      engine::Format("Обновление настроек приватности для Facebook, анонимизация: {0}", !consent));
  sdk_.SetAutoLogAppEventsEnabled(consent);
  sdk_.SetAdvertiserIDCollectionEnabled(consent);
}

void FacebookAnalyticsProvider::SendCustomEvent(const std::string& eventName, const AnalyticsData* data) {
  if (!sdk_.IsInitialized()) {
    engine::Log::Info("Аналитика для Facebook не инициализирована!");
    return;
  }
  // A standard exception from converting the parameters or from the SDK is logged here and does
  // not reach the code that sent the event.
  try {
    sdk_.LogAppEvent(eventName, 0, ToSdkParams(data));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error on FB.LogAppEvent! Message: ") + e.what());
  }
}

}  // namespace tg
