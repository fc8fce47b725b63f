/*
 * Forwards purchases and a few marker events to the Tenjin SDK. Init connects first, and the
 * subscriptions to purchases and pause changes are made in the connection callback. Store
 * purchases go out as transactions built from the receipt, custom purchases as an event carrying
 * the price in US cents. Callbacks that may arrive late check a weak reference to alive_ before
 * touching the provider.
 */
#include "core/tenjin_provider.h"

#include <cmath>
#include <exception>

#include "core/analytics_consent.h"
#include "core/d2d_analytics_provider.h"
#include "core/purchase_events.h"
#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/format/invariant.h"
#include "engine/json/json.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

// The SDK is bound by reference once, here, so it must outlive the provider.
TenjinProvider::TenjinProvider(IPurchaseEvents* purchases, engine::Event<bool>* onApplicationPaused,
                               platform::TenjinSdk* sdk)
    : sdk_(sdk ? *sdk : platform::AnalyticsSdks::Current().tenjin),
      purchases_(purchases),
      onApplicationPaused_(onApplicationPaused) {}

void TenjinProvider::TenjinConnect(std::function<void()> onReady) {
  sdk_.Connect(AnalyticsKeys::tenjinApiKey, std::move(onReady));
}

void TenjinProvider::Init(bool, std::function<void()> onComplete) {
  engine::Log::Info("Инициализация Tenjin...");
  // The token expires with the provider, so a connection that completes later returns before using
  // this.
  std::weak_ptr<char> alive = alive_;
  TenjinConnect([this, alive, onComplete = std::move(onComplete)] {
    if (alive.expired()) return;
    sdk_.SubscribeImpressions();
    if (purchases_) {
      storePurchase_ = purchases_->OnStorePurchaseCompleted().Subscribe([this](const StorePurchaseRecord& p) {
        engine::Log::Info("Tenjin, OnProcessPurchase: " + p.localizedTitle);
        // The receipt is JSON inside JSON: its Payload member is a string that must be parsed
        // again to reach the purchase data and signature. If either layer fails to parse or is not
        // an object, no transaction is sent.
        std::optional<engine::Json> receipt = engine::ParseJson(p.receipt);
        if (!receipt || !receipt->is_object()) return;
        auto payloadText = receipt->find("Payload");
        if (payloadText == receipt->end() || !payloadText->is_string()) return;
        std::optional<engine::Json> payload = engine::ParseJson(payloadText->get<std::string>());
        if (!payload || !payload->is_object()) return;
        // A missing or non-string member becomes empty text, and the transaction is still sent.
        auto text = [&](const char* key) {
          auto it = payload->find(key);
          return it != payload->end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        CompletedAndroidPurchase(p.productId, p.isoCurrencyCode, 1, p.localizedPrice, text("json"),
                                 text("signature"));
      });
      customPurchase_ =
          purchases_->OnCustomPurchaseCompleted().Subscribe([this, alive](const CustomPurchaseEventArgs& p) {
            try {
              std::string name = CustomPurchaseEventName(*purchases_);
              // A price that does not parse is converted as 0 roubles.
              double rub = engine::ParseDouble(p.price).value_or(0);
              purchases_->GetUSDPriceOfRub(rub, [this, alive, name](double usd) {
                if (alive.expired()) return;
                // Fractions of a cent are dropped: 1.255 dollars becomes 125.
                int cents = static_cast<int>(std::floor(static_cast<float>(usd) * 100.0f));
                engine::Log::Info(engine::Format("usdPrice:{0}, inCents:{1}", usd, cents));
                // A zero or negative converted price is logged but sends no event.
                if (usd > 0) sdk_.SendEvent(name, engine::ToString(cents));
              });
            } catch (const std::exception& e) {
              engine::Log::Error(e.what());
            }
          });
    }
    if (onApplicationPaused_) {
      pause_ = onApplicationPaused_->Subscribe([this](bool paused) {
        // Reconnects without a ready callback, so the subscriptions above are not made again on
        // each resume.
        if (!paused) TenjinConnect();
      });
    }
    if (onComplete) onComplete();
    // Set after onComplete, which therefore still sees false.
    inited = true;
  });
}

void TenjinProvider::UpdatePrivacy() {
  engine::Log::Info(
      engine::Format("Обновляем настройки приватности для Tenjin, анонимизация: {0}", !AnalyticsConsent()));
}

void TenjinProvider::SendUniqueEvent(const std::string& name, const AnalyticsData* data) {
  if (data) return;
  engine::Log::Info("Tenjin.SendUniqueEvent:" + name);
  sdk_.SendEvent(name);
}

void TenjinProvider::SendAdViewCounter(const IWallet& wallet) {
  int total = wallet.GetValue<int>(WalletItem::InterstitialCounter) +
              wallet.GetValue<int>(WalletItem::RewardedCounter);
  // The stored total stops repeats. With 14 interstitial and 6 rewarded views and 10 stored, the
  // total of 20 is sent and stored; calling again at 20 sends nothing, and neither does 21.
  if (total > engine::PlayerPrefs::GetInt("LastAdAllCounter", 0) && total % 10 == 0) {
    engine::PlayerPrefs::SetInt("LastAdAllCounter", total);
    SendUniqueEvent("tt_10adviews");
  }
}

void TenjinProvider::CompletedAndroidPurchase(const std::string& productId, const std::string& currencyCode,
                                              int quantity, double unitPrice, const std::string& receipt,
                                              const std::string& signature) {
  sdk_.Transaction(productId, currencyCode, quantity, unitPrice, receipt, signature);
}

// The last SDK argument carries the transaction id here, where the Android call passes the
// signature.
void TenjinProvider::CompletedIosPurchase(const std::string& productId, const std::string& currencyCode,
                                          int quantity, double unitPrice, const std::string& transactionId,
                                          const std::string& receipt) {
  sdk_.Transaction(productId, currencyCode, quantity, unitPrice, receipt, transactionId);
}

}  // namespace tg
