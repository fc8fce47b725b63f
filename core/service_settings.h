// Service switches, connectivity addresses, skipped level lines, the input minimum and the install id.
#pragma once

#include <string>
#include <vector>

#include "core/settings_document.h"

namespace tg {

struct ServiceSettings {
  std::vector<int> skippedLevels;
  // A deployment setting: empty means no probe target, so a desktop build makes no outside request and
  // reports no connection.
  std::string checkInternetUrl;
  bool checkInternetConnection = true;
  std::string firebaseCheckUrl = "http://127.0.0.1:5001/getStatus";
  // The region lookup's service: a GET of this address answers {"status", "country", "countryCode"}.
  std::string geoLocationUrl = "http://127.0.0.1:5001/json/";
  bool checkFirebaseStatus = true;
  bool enableAppsflyer = true;
  bool facebookLogin = true;
  bool googleLogin = true;
  bool gpgsLogin = true;
  // The publisher's web site (a build setting, TG_PUBLISHER_SITE); its "/privacy/" and "/terms/" pages.
  // Empty: the game offers no links to them.
  std::string siteUrl = BuildSiteUrl();
  int minLettersInput = 3;
  bool inputLettersInTutor = false;
  int hintsTipLevel = 6;
  bool vibrationOnStart = true;
  bool showDictionary = false;
  std::vector<std::string> ignoreShowDictFlagVersions = {"1.0.5"};
  TG_RECORD(skippedLevels, checkInternetUrl, checkInternetConnection, firebaseCheckUrl, geoLocationUrl,
            checkFirebaseStatus, enableAppsflyer, facebookLogin, googleLogin, gpgsLogin, siteUrl,
            minLettersInput, inputLettersInTutor, hintsTipLevel, vibrationOnStart, showDictionary,
            ignoreShowDictFlagVersions)
  TG_SETTINGS_JSON()

  static std::string BuildSiteUrl();
  std::string PrivacyUrl() const;
  std::string TermsUrl() const;

  static ServiceSettings GetSettings() {
    return ReadSettingsDocument<ServiceSettings>(SettName::serviceSettings);
  }

  bool IsLevelSkipped(int index) const;
  // `levelId` moved past the run of skipped line indexes that starts at its own line of the level file
  // (`lineIndex`, as the level loader maps it).
  int GetNextAllowedLevel(int levelId, int lineIndex) const;
  bool CanShowDictionary() const;

  // The install id: the last group of the first GUID made on this installation, stored as "UserGUID".
  static std::string GetUserGUID();
  static constexpr const char* kUserGUIDKey = "UserGUID";
};

}  // namespace tg
