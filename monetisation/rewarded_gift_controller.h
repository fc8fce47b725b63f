// The in-level rewarded gift. Held by the game objects for the run; its rules come with the ad rules.
#pragma once

namespace tg {

class RewardedGiftController {
 public:
  RewardedGiftController() = default;
};

}  // namespace tg
