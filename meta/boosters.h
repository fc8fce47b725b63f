// Timed boosters. A booster lives only as its named timer in the timer store ("x2_Booster",
// "discount_Booster"), so it survives restarts and ends when the timer is up. While the discount booster
// runs, the rocket and target hints cost half: the hints ask IsBoosterActive(BoosterType::discount).
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/format/enum_names.h"
#include "meta/gift_type.h"

namespace tg::Boosters {

#define TG_BOOSTER_TYPES(X) X(none) X(x2) X(discount)
TG_ENUM(BoosterType, TG_BOOSTER_TYPES)

// The payload of the start event.
struct Booster {
  BoosterType boosterType = BoosterType::none;
  float time = 120;  // seconds
};

// Starts the booster, or extends it when it runs: the new timer lasts the gift's duration plus the whole
// seconds left. Raises OnBoosterStart with the full new duration. `none` starts nothing.
void StartNewBooster(BoosterType boosterType, GiftType giftType);
// Only raises OnBoosterStart.
void StartNewBooster(const Booster& booster);

// The booster's timer exists and has time left.
bool IsBoosterActive(BoosterType boosterType);
bool IsAnyBoosterActive();
std::string GetBoosterTimerName(BoosterType boosterType);

// Events of the current engine context, raised synchronously in subscription order.
engine::Event<Booster>& OnBoosterStart();
// Raised by the board's booster button when the booster's timer runs out.
engine::Event<BoosterType>& OnBoosterEnd();

}  // namespace tg::Boosters
