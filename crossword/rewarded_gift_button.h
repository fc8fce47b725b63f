// The in-level rewarded gift: from time to time a gift box slides in with a countdown; a tap plays a
// rewarded video, and a video watched to the end plays the gift, which pays coins and may start a booster.
// The box comes again after an interval, while a rewarded video is ready.
#pragma once

#include <string>

#include "core/timer_manager.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Text;
}

namespace tg {

class CrossController;
class Gift;
namespace UIAnimation {
class UIMove;
}

class RewardedGiftButton final : public engine::Component, public ITickerListener {
 public:
  static constexpr const char* kOfferTimer = "RG_OfferTimer";

  engine::Ref<CrossController> crossController;
  engine::Text* timerText = nullptr;
  engine::Ref<UIAnimation::UIMove> buttonMover;
  engine::Ref<Gift> gift;
  float intervalBetweenAttempts = 5;
  bool blocked = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnLevelStart();
  void OnWinPanel();
  void OnButtonPressed();

  std::string GetId() const override { return kOfferTimer; }
  void UpdateListener() override;
  void RemoveListener(const std::string& id) override;

 private:
  void Setup();
  void ResetAndHide();
  void SetTimeInterval(double seconds);
  void TryToNewOffer();
  void SetOffer();
  void SetInterval();
  void ConnectToTimer();
  void LeaveTicker();
  void SlideIn();

  engine::Subscription levelStart_;
  engine::Subscription winPanel_;
  engine::Tween intervalTween_;
};

}  // namespace tg
