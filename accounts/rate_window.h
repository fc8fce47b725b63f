// The review prompt's rules and its waiting timer: a player who is doing well is asked after a level at
// most once per waiting period; the answers set the next wait.
#pragma once

#include <functional>

#include "core/i_review_prompt.h"
#include "core/review_settings.h"

namespace tg {

class IWallet;
class ITimerManager;

class RateWindow final : public IReviewPrompt {
 public:
  static constexpr const char* REVIEW_TIMER = "reviewTimer";
  static constexpr const char* REVIEW_LATER_TIMER = "reviewLaterTimer";

  // What the rules read; the defaults are the hub's services. The booster check comes from the layer
  // that knows the boosters (the hub sets it).
  struct Host {
    std::function<bool()> anyBoosterActive;
    std::function<int()> currentLevelId;
    std::function<IWallet*()> wallet;
    std::function<ITimerManager*()> timers;
    std::function<ReviewSettings()> settings;
    // Opens the dialog; the hub's default is the rate dialog of this subsystem.
    std::function<void(RatePlace)> showDialog;
  };
  static Host HubHost();

  explicit RateWindow(Host host = HubHost()) : host_(std::move(host)) {}
  // The review prompt of this context.
  static RateWindow& Current();
  Host& host() { return host_; }
  IWallet* wallet() const { return host_.wallet ? host_.wallet() : nullptr; }

  bool CanWeShowRate(bool foundWordsRecord, int foundWordsCount) override;
  void ShowRateWindow(RatePlace place) override;

  void Rate();
  void Later(bool afterRate);
  void Feedback() { Later(true); }
  void Refuse() { Later(true); }

 private:
  Host host_;
};

}  // namespace tg
