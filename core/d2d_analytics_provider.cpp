/*
 * Forwards events to DevToDev and turns completed purchases into its reports. Init subscribes to
 * both purchase events before it starts the SDK. A store purchase goes out at once as a real
 * payment; a custom purchase is first converted from roubles to dollars and goes out as a custom
 * event when the price arrives. Replies that may come after the provider is gone check a weak
 * pointer to alive_ before they touch it.
 */
#include "core/d2d_analytics_provider.h"

#include <exception>

#include "core/analytics_consent.h"
#include "core/purchase_events.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/format/invariant.h"

namespace tg {

std::string CustomPurchaseEventName(const IPurchaseEvents& purchases) {
  return purchases.CurrentProviderName() == IAPProviderName::xsolla ? "xsolla_iap" : "yoomoney_iap";
}

D2dAnalyticsProvider::D2dAnalyticsProvider(IPurchaseEvents* purchases, platform::DevToDevSdk* sdk)
    : sdk_(sdk ? *sdk : platform::AnalyticsSdks::Current().devToDev), purchases_(purchases) {}

void D2dAnalyticsProvider::Init(bool, std::function<void()> onComplete) {
  engine::Log::Info("Инициализация Dev2dev...");
  std::weak_ptr<char> alive = alive_;
  if (purchases_) {
    storePurchase_ = purchases_->OnStorePurchaseCompleted().Subscribe([this](const StorePurchaseRecord& p) {
      engine::Log::Info("Dev2dev, OnProcessPurchase: " + p.localizedTitle);
      sdk_.RealPayment(p.transactionId, static_cast<float>(p.localizedPrice), p.productId, p.isoCurrencyCode);
    });
    customPurchase_ =
        purchases_->OnCustomPurchaseCompleted().Subscribe([this, alive](const CustomPurchaseEventArgs& p) {
          // The catch covers the work done during the event itself, and the price callback only if
          // that runs before GetUSDPriceOfRub returns.
          try {
            engine::Log::Info("D2D OnCustomPurchaseEvent");
            // Taken now and captured by value, so the event names the provider current at the
            // purchase even if that changes before the price arrives.
            std::string name = CustomPurchaseEventName(*purchases_);
            // A price text that does not parse counts as 0 roubles.
            double rub = engine::ParseDouble(p.price).value_or(0);
            engine::Log::Info(engine::Format("item.price:{0}, rubPrice(decimal):{1}", p.price, rub));
            purchases_->GetUSDPriceOfRub(rub, [this, alive, name](double usd) {
              if (alive.expired()) return;
              engine::Log::Info(engine::Format("usdPrice:{0}", usd));
              // A dollar price of zero or below sends no event.
              if (usd <= 0) return;
              engine::Log::Info("Send d2d custom purchase event...");
              sdk_.CustomEvent(name, {{"price", engine::ToString(usd)}});
            });
          } catch (const std::exception& e) {
            engine::Log::Error(e.what());
          }
        });
  }
  sdk_.Initialize(AnalyticsKeys::devToDevAppId, AnalyticsKeys::devToDevSecret,
                  [alive, onComplete = std::move(onComplete)] {
                    if (!alive.expired() && onComplete) onComplete();
                  });
}

void D2dAnalyticsProvider::SendCustomEvent(const std::string& eventName, const AnalyticsData* data) {
  if (!sendCustomEvents) return;
  if (!data) {
    // No data sends null parameters, while data holding just booleans ends up as an empty object
    // below.
    sdk_.CustomEvent(eventName, nullptr);
    return;
  }
  // Integers, texts, doubles and longs only: the service has no boolean parameter.
  platform::SdkParams params = platform::SdkParams::object();
  for (const auto& [key, value] : data->entries()) {
    if (std::holds_alternative<bool>(value)) continue;
    // The init-capture gives the lambda a plain reference to the key, since C++17 does not let a
    // lambda capture a structured binding directly.
    std::visit([&, &k = key](const auto& v) { params[k] = v; }, value);
  }
  sdk_.CustomEvent(eventName, std::move(params));
}

void D2dAnalyticsProvider::SendProgressEvent(AnalyticsProgressionStatus, int level) {
  sdk_.LevelUp(level);
}

}  // namespace tg
