// Session-only flags and counters of the run; never stored.
#pragma once

#include <string>

namespace tg {

struct TempVariables {
  bool startSession = true;
  bool firstRun = false;
  bool firstSessionAfterUpdate = false;
  bool oldUser = false;
  bool loadedFromCloudSave = false;
  int sessionLevelPassed = 0;
  int sessionInterstitialCounter = 0;
  int nextLevelIntersitial = 0;
  bool skipNextInterstitial = false;
  bool needToCheckInterstitial = false;
  bool gameComplete = false;
  int noAdsOfferLastShownLevel = 0;
  bool checkedFirebaseStatus = false;
  bool piratesFirst = false;
  bool showTournamentStart = false;
  bool crabGameActive = false;
  // The league game a duel window opened from the league games window counts for; taken by that window.
  std::string duelLeagueGameId;
  float bannerHeight = 0;
};

}  // namespace tg
