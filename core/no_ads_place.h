// The screens where a no-ads offer banner may sit; several subsystems place one.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

#define TG_NO_ADS_PLACES(X) \
  X(dictionaryPanel) X(hintPanel) X(aquariumScene) X(foundWordsPanel) X(offerWin) X(gameScene)
TG_ENUM(NoAdsPlace, TG_NO_ADS_PLACES)

}  // namespace tg
