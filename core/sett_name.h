// Names of the settings documents. A name with a field is a document of the settings object and the
// remote-configuration key that overlays it.
#pragma once

#include <optional>
#include <string_view>

namespace tg {

// X(name, hasField)
// clang-format off
#define TG_SETT_NAMES(X)                                                                                  \
  X(none, false) X(settingsType, true) X(adSettings, true) X(subscriptionSettings, false)               \
  X(notificationSettings, true) X(notificationVariants, true) X(noAdsOfferSettings, true)               \
  X(languageSettings, false) X(amplitudeSettings, true) X(bannerSettings, false)                        \
  X(crossPromoSettings, false) X(gameHintsSettings, false) X(gamePricesSettings, true)                  \
  X(reviewSettings, true) X(textSettings, false) X(serviceSettings, true) X(additionalWords, true)       \
  X(aquariumSettings, true) X(shopSettings, true) X(rewardedGiftSettings, true)                         \
  X(giftProgressSettings, true) X(boostersSettings, true) X(battleSettings, true) X(iapSettings, true)  \
  X(dragWordSettings, true) X(piratesSettings, true) X(timerWordSettings, true)                         \
  X(crabGameSettings, true) X(mapSettings, true) X(leaguesSettings, true) X(multiplayerSettings, true)  \
  X(remoteRewardSettings, true) X(remoteCommandSettings, true)
// clang-format on

enum class SettName {
#define TG_SETT_NAME_ENUM(name, field) name,
  TG_SETT_NAMES(TG_SETT_NAME_ENUM)
#undef TG_SETT_NAME_ENUM
      count
};

const char* SettNameName(SettName name);
std::optional<SettName> SettNameFromName(std::string_view name);
bool SettNameHasField(SettName name);

}  // namespace tg
