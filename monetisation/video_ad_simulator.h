// The development ad backend: a full-screen fake video with a countdown in real seconds and a close
// button. It reports the events and results the mediation backend would, its own way: a rewarded video
// closed before the countdown ends is `failed`.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "monetisation/ad_provider.h"

namespace engine {
class Text;
}

namespace tg {

class VideoAdSimulator final : public engine::Component, public IAdProvider {
 public:
  enum class AdType { interstitial, rewarded };

  // The simulator of the current context, made from "Helpers/VideoAd" on first use and kept across scenes.
  static VideoAdSimulator& Instance();

  void Init() override {}
  void SetApplicationPause(bool) override {}
  bool IsRewardedAvailable() override { return true; }
  void ShowRewarded(const std::string& placement, AdStateCallback onRewardedEnd) override;
  void ShowInterstitial(const std::string& placement, AdStateCallback onInterstitialEnd) override;
  std::string GetProviderName() const override { return "VideoSimulator"; }
  // The simulator has no banner: a load is never answered.
  void LoadBanner(std::function<void(bool)>) override {}
  void ShowBanner() override {}
  void HideBanner() override {}

  // The panel's close button.
  void CloseAd();

  engine::Ref<engine::GameObject> adPanel;
  engine::Text* timer = nullptr;
  engine::Text* title = nullptr;
  engine::Text* rewardNote = nullptr;
  AdState currentState = AdState::none;
  float adTime = 2;
  AdType currentType = AdType::interstitial;

 private:
  engine::Routine Countdown(AdType type);
  void Start(AdType type);

  AdStateCallback onRewardedEnd_;
  AdStateCallback onInterstitialEnd_;
  engine::RoutineHandle countdown_{};
};

void RegisterVideoAdSimulator();

}  // namespace tg
