// The game scene's explanation overlays, as the parts that ask for one see them.
#pragma once

namespace tg {

class IOverviewGame {
 public:
  enum class HintType { none, rocket, target, dict, foundWords, boosters };

  virtual ~IOverviewGame() = default;
  // Shows the overlay of that kind; with autoClose it closes by itself after showTime seconds.
  virtual void ShowHint(HintType hintType, bool autoClose, float showTime) = 0;
};

}  // namespace tg
