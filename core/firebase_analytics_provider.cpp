/*
 * Sends events to Firebase Analytics and reports completed purchases as "purchase" events. Init
 * subscribes to the purchase events first and then starts the SDK, passing completion on when that
 * replies. Store purchases are reported in their own currency at once; custom purchases are priced
 * in roubles, so they wait for a dollar price. Developer mode blocks both purchase reports but not
 * the ordinary events.
 */
#include "core/firebase_analytics_provider.h"

#include "core/analytics_consent.h"
#include "core/develop_mode.h"
#include "core/purchase_events.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/format/invariant.h"

namespace tg {

FirebaseAnalyticsProvider::FirebaseAnalyticsProvider(IPurchaseEvents* purchases,
                                                     platform::FirebaseAnalyticsSdk* sdk)
    : sdk_(sdk ? *sdk : platform::AnalyticsSdks::Current().firebase), purchases_(purchases) {}

void FirebaseAnalyticsProvider::Init(bool, std::function<void()> onComplete) {
  engine::Log::Info("Инициализация Firebase...");
  std::weak_ptr<char> alive = alive_;
  if (purchases_) {
    storePurchase_ = purchases_->OnStorePurchaseCompleted().Subscribe([this](const StorePurchaseRecord& p) {
      // Asked at each purchase, not once in Init, so turning the mode on or off takes effect for
      // the next purchase.
      if (DevelopMode::IsDevelopMode()) {
        engine::Log::Info("Firebase: OnProcessPurchase - включён режим разработчика, не отправляем событие.");
        return;
      }
      engine::Log::Info(
          engine::Format("firebase: item.price:{0}, currencyCode:{1}", p.localizedPrice, p.isoCurrencyCode));
      // Price and currency code go out as the store gave them, with no conversion.
      sdk_.LogEvent("purchase", {{"item_id", p.productId},
                                 {"currency", p.isoCurrencyCode},
                                 {"value", p.localizedPrice},
                                 {"transaction_id", p.transactionId}});
    });
    customPurchase_ =
        purchases_->OnCustomPurchaseCompleted().Subscribe([this, alive](const CustomPurchaseEventArgs& p) {
          if (DevelopMode::IsDevelopMode()) {
            engine::Log::Info(
                "Firebase: OnCustomPurchase - включён режим разработчика, не отправляем событие.");
            return;
          }
          // An unreadable price becomes 0 roubles.
          double rub = engine::ParseDouble(p.price).value_or(0);
          engine::Log::Info(engine::Format("firebase: item.price:{0}, rubPrice(decimal):{1}", p.price, rub));
          // Copied because the event's arguments may be gone by the time the price arrives.
          std::string productId = p.productId, transactionId = p.transactionId;
          purchases_->GetUSDPriceOfRub(rub, [this, alive, productId, transactionId](double usd) {
            // The lifetime check comes first, as sdk_ may be used only while the provider exists;
            // a price of zero or below means no report.
            if (alive.expired() || usd <= 0) return;
            // The value is the converted price, so the currency is always "USD" here, whatever the
            // purchase was paid in.
            sdk_.LogEvent("purchase", {{"item_id", productId},
                                       {"currency", "USD"},
                                       {"value", usd},
                                       {"transaction_id", transactionId}});
          });
        });
  }
  sdk_.Initialize([alive, onComplete = std::move(onComplete)] {
    // If the provider is destroyed before the SDK replies, onComplete is not called.
    if (!alive.expired() && onComplete) onComplete();
  });
}

void FirebaseAnalyticsProvider::UpdatePrivacy() {
  bool consent = AnalyticsConsent();
  engine::Log::Info(
      engine::Format("Обновляем настройки приватности для Firebase, анонимизация: {0}", !consent));
  sdk_.SetAnalyticsCollectionEnabled(consent);
}

void FirebaseAnalyticsProvider::SendCustomEvent(const std::string& eventName, const AnalyticsData* data) {
  engine::Log::Info("Send firebase event:" + eventName);
  // Parameters go through the string conversion, unlike the purchase events above, whose "value"
  // is passed unconverted.
  sdk_.LogEvent(eventName, ToSdkStringParams(data));
}

}  // namespace tg
