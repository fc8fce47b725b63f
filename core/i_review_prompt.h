// The review prompt as core and the options panel see it: its rules and the rate dialog.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

#define TG_RATE_PLACES(X) X(mainMenu) X(level)
TG_ENUM(RatePlace, TG_RATE_PLACES)

class IReviewPrompt {
 public:
  virtual ~IReviewPrompt() = default;
  // True when the player may be asked now, after a level with this found-word record flag and count.
  virtual bool CanWeShowRate(bool foundWordsRecord, int foundWordsCount) = 0;
  // Opens the rate dialog at that place.
  virtual void ShowRateWindow(RatePlace place) = 0;
};

}  // namespace tg
