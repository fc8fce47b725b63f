// The ad controller's events, as the analytics ad listener names them in its log.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

#define TG_AD_EVENTS(X)                                                                            \
  X(none)                                                                                          \
  X(interstitialStarted) X(interstitialOpened) X(interstitialEnded) X(interstitialClosed)          \
      X(interstitialFailed) X(interstitialClicked) X(interstitialLoadingFailed) X(rewardedStarted) \
          X(rewardedOpened) X(rewardedEnd) X(rewardedEnded) X(rewardedClosed) X(rewardedFailed)    \
              X(rewardedClicked)

TG_ENUM(AdEvent, TG_AD_EVENTS)

}  // namespace tg
