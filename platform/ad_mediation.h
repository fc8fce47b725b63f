// The ad mediation SDK's stand-in. It answers as a mediation network would, later and on the main thread:
// loads fill or fail (the environment TG_AD_FILL=0 makes every load fail), a shown ad plays for
// TG_AD_PLAY_SECONDS real seconds (3 by default), grants a rewarded ad's reward, then hides itself; a
// banner loads and shows as a strip at the bottom of the screen.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace platform {

// Where the SDK key and ad unit ids come from: the environment (TG_AD_SDK_KEY, TG_AD_UNIT_INTERSTITIAL,
// TG_AD_UNIT_REWARDED, TG_AD_UNIT_BANNER). The key is a secret and has no default; the unit ids default
// to the build's.
struct AdMediationConfig {
  std::string sdkKey;
  std::string interstitialUnit = "a0c5e9f3d7b1e4c8";
  std::string rewardedUnit = "f2d8b6a1c9e3f7d0";
  std::string bannerUnit = "c7e1a4f9b3d6e2a5";
  static AdMediationConfig FromEnvironment();
};

struct AdPrivacy {
  bool hasUserConsent = false;
  bool doNotSell = false;
  bool isAgeRestrictedUser = false;
  bool muted = true;
};

struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  std::string format;
  double revenue = 0;
};

class AdMediation {
 public:
  // The SDK of the current engine context.
  static AdMediation& Current();

  void Initialize(const std::string& sdkKey, std::function<void()> onInitialized);
  void SetPrivacy(const AdPrivacy& privacy) { privacy_ = privacy; }
  const AdPrivacy& privacy() const { return privacy_; }

  void Load(const std::string& unit, const std::string& format);
  bool IsReady(const std::string& unit) const { return ready_.count(unit) > 0; }
  void Show(const std::string& unit, const std::string& placement);

  void CreateBanner(const std::string& unit);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  bool BannerVisible() const;
  // Canvas units of the reference layout that the visible banner covers at the bottom; 0 when hidden.
  float BannerHeight() const { return BannerVisible() ? kBannerHeight : 0; }
  static constexpr float kBannerHeight = 150;

  engine::Event<const AdInfo&> onLoaded;
  engine::Event<const std::string&> onLoadFailed;  // the unit
  engine::Event<const AdInfo&> onDisplayed;
  engine::Event<const AdInfo&> onReward;
  engine::Event<const AdInfo&> onHidden;
  engine::Event<const AdInfo&> onRevenuePaid;
  engine::Event<const AdInfo&> onBannerLoaded;
  engine::Event<const std::string&> onBannerLoadFailed;

  // What the environment chose; tests set them directly.
  bool fill = true;
  double playSeconds = 3;
  double loadSeconds = 0.5;

 private:
  AdInfo Info(const std::string& unit, const std::string& format) const;

  AdPrivacy privacy_;
  std::set<std::string> ready_;
  std::string bannerUnit_;
  engine::Ref<engine::GameObject> banner_;
};

}  // namespace platform
