// When the game may ask for a rating, and from which level the options panel offers its rate button.
#pragma once

#include "core/settings_document.h"

namespace tg {

struct ReviewSettings {
  bool showReview = true;
  double reviewDelayInSec = 7776000;  // 90 days after a rating, a feedback or a refusal
  double laterDelayInSec = 259200;    // 3 days after "not now"
  int showReviewAfterLevel = 10;
  int minFoundWords = 7;
  bool showAfterRecord = true;
  int rateButtonInOptionsMinLevel = 15;
  TG_RECORD(showReview, reviewDelayInSec, laterDelayInSec, showReviewAfterLevel, minFoundWords, showAfterRecord,
            rateButtonInOptionsMinLevel)
  TG_SETTINGS_JSON()

  static ReviewSettings GetSettings() { return ReadSettingsDocument<ReviewSettings>(SettName::reviewSettings); }
};

}  // namespace tg
