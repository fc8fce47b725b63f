/*
 * Passes the game's events, user properties and privacy choice to the Amplitude SDK. Init
 * configures the SDK before starting it, and the start callback uploads events, reports completion
 * and subscribes to custom purchases. The off switch is read afresh by initialisation, privacy
 * updates and event sending, so a change counts from the next call. Callbacks handed to the SDK
 * and the device hold a weak token to detect that the controller has gone.
 */
#include "core/amplitude_provider_controller.h"

#include <exception>

#include "core/amplitude_settings.h"
#include "core/analytics_consent.h"
#include "core/purchase_events.h"
#include "core/wallet.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "platform/device.h"

namespace tg {

// A null sdk selects the shared one of the current context; null purchases only means that Init
// subscribes to nothing.
AmplitudeProviderController::AmplitudeProviderController(IPurchaseEvents* purchases,
                                                         platform::AmplitudeSdk* sdk)
    : sdk_(sdk ? *sdk : platform::AnalyticsSdks::Current().amplitude), purchases_(purchases) {}

void AmplitudeProviderController::Init(bool, std::function<void()> onComplete) {
  engine::Log::Info("Инициализация Amplitude...");
  if (AmplitudeSettings::GetSettings().off) {
    engine::Log::Info("Amplitude is off, skipped...");
    // Completion is reported even when off, so a caller waiting for it can go on. No purchase
    // subscription is made on this path.
    if (onComplete) onComplete();
    return;
  }
  sdk_.TrackSessionEvents(true);
  sdk_.UseAdvertisingIdForDeviceId();
  std::weak_ptr<char> alive = alive_;
  sdk_.Init(AnalyticsKeys::amplitudeApiKey, [this, alive, onComplete = std::move(onComplete)] {
    // Must come before any member is touched: once the token has expired, this dangles. Completion
    // is then not reported either.
    if (alive.expired()) return;
    sdk_.UploadEvents();
    if (onComplete) onComplete();
    if (!purchases_) return;
    customPurchase_ =
        purchases_->OnCustomPurchaseCompleted().Subscribe([this](const CustomPurchaseEventArgs& args) {
          // Checked per purchase, since the switch may have been turned off after subscribing.
          if (AmplitudeSettings::GetSettings().off) return;
          sdk_.LogEvent("custom_iap",
                        {{"productId", args.productId}, {"price", args.price}, {"seller", args.seller}});
        });
  });
}

void AmplitudeProviderController::UpdatePrivacy() {
  bool consent = AnalyticsConsent();
  // The log shows the inverse of consent: no consent reads as anonymisation on, matching the COPPA
  // control enabled below.
  engine::Log::Info(
      engine::Format("Обновляем настройки приватности для Amplitude, анонимизация: {0}", !consent));
  if (AmplitudeSettings::GetSettings().off) {
    engine::Log::Info("Amplitude is off, skipped...");
    return;
  }
  if (consent)
    sdk_.DisableCoppaControl();
  else
    sdk_.EnableCoppaControl();
}

void AmplitudeProviderController::SendCustomEvent(const std::string& eventName, const AnalyticsData* data) {
  AmplitudeSettings& settings = AmplitudeSettings::GetSettings();
  if (settings.off || !settings.IsEventUser(eventName)) return;
  sdk_.LogEvent(eventName, ToSdkParams(data));
}

void AmplitudeProviderController::Flush() {
  sdk_.UploadEvents();
}

void AmplitudeProviderController::SetUserInfo(const IWallet& wallet, int maxLevelRus, int maxLevelEng,
                                              const std::string& playerName, const std::string& playerId) {
  int interstitials = wallet.GetValue<int>(WalletItem::InterstitialCounter);
  int rewarded = wallet.GetValue<int>(WalletItem::RewardedCounter);
  sdk_.SetUserProperty("interstitial_counter", interstitials);
  sdk_.SetUserProperty("rewarded_counter", rewarded);
  // The sum is sent as its own property: 12 interstitials and 5 rewarded videos give 17.
  sdk_.SetUserProperty("interstitial_and_reward_counter", interstitials + rewarded);
  sdk_.SetUserProperty("max_level_rus", maxLevelRus);
  sdk_.SetUserProperty("max_level_eng", maxLevelEng);
  sdk_.SetUserProperty("user_chose_rate", wallet.GetValue<bool>(WalletItem::UserChoseRate));
  sdk_.SetUserProperty("no_ads_offer", wallet.GetValue<bool>(WalletItem::NoAdsOffer));
  sdk_.SetUserProperty("no_ads_offer_seahorse", wallet.GetValue<bool>(WalletItem::NoAdsOfferSeahorse));
  sdk_.SetUserProperty("playerName", playerName);
  sdk_.SetUserProperty("playerId", playerId);
  sdk_.UploadEvents();
}

void AmplitudeProviderController::SetUserInstallReferrerInfo() {
  // Covers a throw while the request is being made; a callback that runs later is outside this
  // block.
  try {
    std::weak_ptr<char> alive = alive_;
    platform::CurrentDevice().installReferrer->GetInstallReferrer([this, alive](const std::string& referrer) {
      if (alive.expired()) return;
      sdk_.SetUserProperty("install_referrer", referrer);
      sdk_.SetUserProperty("install_version", engine::Application::version());
      sdk_.SetUserProperty("google_play_instant", nullptr);  // unknown on this platform
    });
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

}  // namespace tg
