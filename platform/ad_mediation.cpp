/*
 * Plays the part of an ad network inside the process: requests are answered by events raised
 * through Later, after a delay in real seconds. A full-screen ad goes from Load into ready_, and
 * Show spends that entry, then raises displayed, revenue, reward and hidden in that order. The
 * banner has its own path: CreateBanner names the unit, and ShowBanner and HideBanner act only on
 * that unit, switching one strip of UI that is built at the first show.
 */
#include "platform/ad_mediation.h"

#include <cstdlib>

#include "engine/art/palette.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace platform {
namespace {

constexpr const char* kNetwork = "LocalNetwork";
constexpr int kBannerSortingOrder = 29000;

// A variable set to an empty string counts as unset: with TG_AD_FILL empty, the fallback "1" is
// used.
std::string Env(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

// Real seconds: the SDK's own timing does not stop with the game's time scale.
void Later(double seconds, std::function<void()> call) {
  engine::Tween::DelayedCall(seconds, std::move(call), /*unscaled=*/true);
}

engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector2 min,
                          engine::Vector2 max, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetAnchors(min, max);
  go->transform().SetPivot({0.5f, 0});
  go->transform().SetSizeDelta(size);
  go->transform().SetAnchoredPosition({0, 0});
  return go;
}

engine::GameObject* BuildBanner() {
  namespace pal = engine::palette;
  engine::GameObject* root = engine::GameObject::Create("MediationBanner");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kBannerSortingOrder;
  engine::GameObject* strip = Child("Strip", root, {0, 0}, {1, 0}, {0, AdMediation::kBannerHeight});
  auto* back = strip->AddComponent<engine::Image>();
  back->sprite = "gradient:#0E4D5C:#0B1F3A";
  back->color = engine::Color::white();
  back->raycastTarget = false;  // an ad the player cannot tap: nothing here to open
  engine::GameObject* fish = Child("Fish", strip, {0, 0.5f}, {0, 0.5f}, {150, 95});
  // The pivot is on the bottom edge, so -47, about half the height of 95, centres the fish on its
  // anchor halfway up the strip.
  fish->transform().SetAnchoredPosition({110, -47});
  auto* fishImage = fish->AddComponent<engine::Image>();
  fishImage->sprite = "fish";
  fishImage->color = pal::gold;
  fishImage->raycastTarget = false;
  engine::GameObject* label = Child("Label", strip, {0.2f, 0}, {1, 1}, {-40, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("AD");
  text->SetFontSize(64);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->color = pal::pearl;
  text->raycastTarget = false;
  engine::DontDestroyOnLoad(root);
  return root;
}

}  // namespace

AdMediationConfig AdMediationConfig::FromEnvironment() {
  AdMediationConfig c;
  c.sdkKey = Env("TG_AD_SDK_KEY", "");
  c.interstitialUnit = Env("TG_AD_UNIT_INTERSTITIAL", c.interstitialUnit);
  c.rewardedUnit = Env("TG_AD_UNIT_REWARDED", c.rewardedUnit);
  c.bannerUnit = Env("TG_AD_UNIT_BANNER", c.bannerUnit);
  return c;
}

AdMediation& AdMediation::Current() {
  return engine::PerContext<AdMediation>();
}

// Overwrites fill and playSeconds from the environment, so values set directly must come after
// this call. Only the exact text "0" turns filling off, and a play time that is not a number
// becomes 0 through atof.
void AdMediation::Initialize(const std::string& sdkKey, std::function<void()> onInitialized) {
  fill = Env("TG_AD_FILL", "1") != "0";
  playSeconds = std::atof(Env("TG_AD_PLAY_SECONDS", "3").c_str());
  // The key is a secret: only whether there is one goes to the log.
  engine::Log::Info(sdkKey.empty() ? "Mediation: no SDK key, local ads only" : "Mediation: SDK key set");
  Later(loadSeconds, std::move(onInitialized));
}

AdInfo AdMediation::Info(const std::string& unit, const std::string& format) const {
  return AdInfo{unit, kNetwork, format, 0.002};
}

void AdMediation::Load(const std::string& unit, const std::string& format) {
  AdInfo info = Info(unit, format);
  Later(loadSeconds, [this, info] {
    // Read when the delay ends, not when the load is asked for, so changing fill in between still
    // decides this load.
    if (!fill) return onLoadFailed(info.adUnitId);
    // Entered before the event goes out, so a listener to onLoaded can call Show at once.
    ready_.insert(info.adUnitId);
    onLoaded(info);
  });
}

void AdMediation::Show(const std::string& unit, const std::string&) {
  // One load pays for one show: a unit that is not ready returns here with no event. Loading a
  // unit twice still leaves a single entry, as ready_ is a set.
  if (!ready_.erase(unit)) return;
  AdInfo info = Info(unit, unit == bannerUnit_ ? "BANNER" : "FULLSCREEN");
  Later(0, [this, info] {
    onDisplayed(info);
    onRevenuePaid(info);
    Later(playSeconds, [this, info] {
      // The reward comes before the hiding, so a listener to onHidden can already tell whether it
      // was granted.
      onReward(info);
      onHidden(info);
    });
  });
}

void AdMediation::CreateBanner(const std::string& unit) {
  // Set before the load answers, since ShowBanner and HideBanner compare against it.
  bannerUnit_ = unit;
  Later(loadSeconds, [this, unit] {
    if (!fill) return onBannerLoadFailed(unit);
    onBannerLoaded(Info(unit, "BANNER"));
  });
}

void AdMediation::ShowBanner(const std::string& unit) {
  if (unit != bannerUnit_) return;
  if (!banner_) banner_ = BuildBanner();
  banner_->SetActive(true);
}

void AdMediation::HideBanner(const std::string& unit) {
  if (unit == bannerUnit_ && banner_) banner_->SetActive(false);
}

bool AdMediation::BannerVisible() const {
  return banner_ && banner_->activeSelf();
}

}  // namespace platform
