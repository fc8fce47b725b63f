// The board's booster button: slides in with a countdown while its booster runs and slides out when
// the booster's timer runs out, which is when the booster's end is announced.
#pragma once

#include <string>

#include "core/timer_manager.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "meta/boosters.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace tg {

namespace UIAnimation {
class UIMove;
}

class TimerBooster final : public engine::Component, public ITickerListener {
 public:
  static constexpr const char* kOverviewShownKey = "OverviewHintBooster";

  Boosters::BoosterType boosterType = Boosters::BoosterType::x2;
  engine::Ref<engine::Text> timerText;
  engine::Ref<UIAnimation::UIMove> buttonMover;
  engine::Ref<engine::CanvasGroup> hintCanvasGroup;
  bool hintProcess = false;

  // The booster's timer id.
  std::string GetId() const override;
  void UpdateListener() override;
  void RemoveListener(const std::string& timerId) override;

  void ShowTimer();
  // Ends the booster without announcing it and hides the button at once.
  void ResetAndHide();
  // The explanation bubble; a press while it shows is ignored.
  void ShowHint();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // True when the countdown runs.
  bool ConnectCountdown();
  void LeaveTicker();
  void SlideOut();

  engine::Subscription startSub_;
  bool enabledOnce_ = false;
};

}  // namespace tg
