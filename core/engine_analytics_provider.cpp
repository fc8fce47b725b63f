/*
 * Forwards events to the engine vendor's SDK and keeps its tracking limit in line with the
 * player's consent. Init sets the limit when the SDK reports ready and only then reports its own
 * completion; UpdatePrivacy sets it again from the consent at the time of the call.
 */
#include "core/engine_analytics_provider.h"

#include "core/analytics_consent.h"
#include "engine/core/log.h"
#include "engine/format/format.h"

namespace tg {

EngineAnalyticsProvider::EngineAnalyticsProvider(platform::EngineAnalyticsSdk* sdk)
    : sdk_(sdk ? *sdk : platform::AnalyticsSdks::Current().engineAnalytics) {}

void EngineAnalyticsProvider::Init(bool useUserPrivacy, std::function<void()> onComplete) {
  engine::Log::Info("Инициализация аналитики движка...");
  // Both must hold: with useUserPrivacy false, tracking is limited even if consent was given.
  bool permission = useUserPrivacy && AnalyticsConsent();
  std::weak_ptr<char> alive = alive_;
  sdk_.Initialize([this, alive, permission, onComplete = std::move(onComplete)] {
    if (alive.expired()) return;
    // The SDK setting is a limit, so the permission is inverted: permission true passes false.
    sdk_.SetLimitUserTracking(!permission);
    if (onComplete) onComplete();
  });
}

void EngineAnalyticsProvider::UpdatePrivacy() {
  bool consent = AnalyticsConsent();
  engine::Log::Info(
      engine::Format("Обновляем настройки приватности для аналитики движка, анонимизация: {0}", !consent));
  sdk_.SetLimitUserTracking(!consent);
}

void EngineAnalyticsProvider::SendCustomEvent(const std::string& eventName, const AnalyticsData* data) {
  sdk_.CustomEvent(eventName, ToSdkParams(data));
}

void EngineAnalyticsProvider::Flush() {
  sdk_.FlushEvents();
}

}  // namespace tg
