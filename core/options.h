// Device options, stored under "Options".
#pragma once

#include "core/active_storage.h"

namespace tg {

namespace OptionName {
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Vibration = "Vibration";
inline constexpr const char* VibroDuration = "VibroDuration";
// Has no entry in Options::SetDefaults; core/proxy.cpp takes an empty value as no language chosen
// yet. That file spells the same key in its own constant, so both texts must stay equal.
inline constexpr const char* Language = "Language";
// The stored key is the text NewUser, not the constant's name; changing the text would lose sight
// of values already saved under it.
inline constexpr const char* OLD_USER = "NewUser";
inline constexpr const char* FirstRunDate = "FirstRunDate";
inline constexpr const char* InstallVersion = "InstallVersion";
inline constexpr const char* LastInstallVersion = "LastInstallVersion";
inline constexpr const char* RestorePurchases = "RestorePurchases";
inline constexpr const char* CheckGeoForStore = "CheckGeoForStore";
inline constexpr const char* UseAdSimulator = "UseAdSimulator";
inline constexpr const char* SkipRewarded = "SkipRewarded";
inline constexpr const char* LoginProvider = "LoginProvider";
inline constexpr const char* ListenToLobby = "ListenToLobby";
inline constexpr const char* ApplovinDebugger = "ApplovinDebugger";
inline constexpr const char* UseTestPush = "UseTestPush";
inline constexpr const char* YoomoneySandbox = "YoomoneySandbox";
inline constexpr const char* YoomoneyEmail = "YoomoneyEmail";
}  // namespace OptionName

// The virtual base lets a class that also gets IActiveStorage virtually from another parent hold
// one copy of it.
class IOptions : public virtual IActiveStorage {};

class Options final : public ActiveStorage, public IOptions {
 public:
  Options();
  void SetDefaults() override;
};

}  // namespace tg
