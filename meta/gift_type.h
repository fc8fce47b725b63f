// Why a gift is given; it chooses how long the boosters it draws last.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

#define TG_GIFT_TYPES(X) X(none) X(rewarded) X(progress)
TG_ENUM(GiftType, TG_GIFT_TYPES)

}  // namespace tg
