// The analytics vocabulary: event names, parameter names and the places of ads and offers. The value
// names are the strings sent: ToString(value) and engine::Parse<T>(name) read the one table of each.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

// Lists the events as X(name) entries, which TG_ENUM below turns into enumerators and their names,
// so a new event needs only an entry here. LogCustomEvent sends the name exactly as spelled, so
// the case in markedlevelCompleted or Pirate_Start is part of what the services receive, and a
// renamed entry arrives there as a different event. The backslashes join all lines into one: a
// line comment inside the list would swallow every entry after it, and the last line carries no
// backslash.
#define TG_ANALYTICS_EVENT_NAMES(X)                                                                          \
  X(none)                                                                                                    \
  X(InterstitialVideo) X(InterstitialFailed) X(RewardedVideo) X(RewardedFailed) X(crossPromo) X(UserSetAge)  \
      X(AgeGateShown) X(GDPRShown) X(GDPRClosed) X(rateUs) X(activateSubscription) X(activateNoAdsOffer)     \
          X(purchaseNoAdsOffer) X(reachedLevel) X(passedLevel) X(markedlevelCompleted) X(reviewLater) X(     \
              reviewRate) X(openRandomLetter) X(openAnyLetter) X(openedNotification) X(startSession)         \
              X(openSpecificLetter) X(rateButton) X(changeLanguage) X(showTutor) X(gotFish) X(aquariumScene) \
                  X(startLevel) X(quit) X(purchaseNoAdsOfferSeaHorse) X(networkError) X(noAdsOfferButtonNo1) \
                      X(noAdsOfferButtonNo2) X(noAdsOfferButtonGift) X(noAdsOfferShow) X(feedback) X(        \
                          battleResults) X(battleStart) X(getLeaderboard) X(returnLeaderboardRemote)         \
                          X(returnLeaderboardLocal) X(playerWantsToConnectLobby) X(playerPressRematchButton) \
                              X(playerLeavesTheMatch) X(playerPressRematch) X(logoutFacebook) X(logoutGPGS)  \
                                  X(logoutGoogle) X(loginGPGS) X(loginFacebook) X(loginGoogle)               \
                                      X(playerStartsCrabBattle) X(internetError) X(useCannonBomb)            \
                                          X(Pirate_Start) X(Pirate_Win) X(Pirate_Exit) X(Pirate_End)         \
                                              X(pirateStartLevel) X(pirateWinLevel) X(dragWordStartLevel)    \
                                                  X(dragWordWin) X(dragWordSkipButton) X(timeOutWatch)       \
                                                      X(leagueIsOver) X(duelSurrender) X(duelWins)           \
                                                          X(duelLose) X(duelStart) X(duelFinal)              \
                                                              X(duelPlayerLose) X(duelPlayerWin)             \
                                                                  X(duelTryAccept) X(duelTryDecline)         \
                                                                      X(duelPlayerAddLetter)                 \
                                                                          X(duelAddLetterNoCoins)            \
                                                                              X(restoreFromCloud)            \
                                                                                  X(remoteGift)

// Keys for AnalyticsData::Set, which stores them as text. The key lang belongs to the controller:
// LogCustomEvent overwrites whatever value a caller has put there. Set also takes a plain string,
// so an event may carry keys that are not listed here. A name may appear only once per list, since
// a second entry would declare the same enumerator again.
#define TG_ANALYTICS_DATA_NAMES(X)                                                                          \
  X(none)                                                                                                   \
  X(place) X(level) X(crossProject) X(userAge) X(rateUsAction) X(refuse) X(postpone) X(feedback) X(rate)    \
      X(rewardedCounter) X(interstitialCounter) X(foundWords) X(coins) X(foundWordsRecord)                  \
          X(sessionLevelsPassed) X(notificationType) X(noAdsOfferActivated) X(userMadePurchases) X(lang)    \
              X(aquariumUnit) X(addCoins) X(noAdsOfferSeahorseActivated) X(reviewStars) X(battleResultType) \
                  X(battleRivalType) X(name) X(leagueId) X(leaguePlayerPos) X(leaguePlayerFinalStatus)      \
                      X(duelRivalPoints) X(duelPlayerPoints) X(duelTimer) X(duelCoins) X(tournamentCoins)   \
                          X(remoteGiftPackId)

// Values rather than keys. AnalyticsValue has no enum alternative, so a place goes into the data
// as its text: under the key place, coinShop is stored as "coinShop". Some names, such as
// startLevel and openRandomLetter, are events as well; the enum in front tells them apart.
#define TG_ANALYTICS_PLACES(X)                                                                            \
  X(none)                                                                                                 \
  X(restartLevel) X(betweenLevels) X(failLevel) X(galleryExit) X(skipLevel) X(findStars) X(chapterSelect) \
      X(openRandomLetter) X(openAnyLetter) X(nextLevel) X(openSpecificLetter) X(homeButton) X(startLevel) \
          X(noAdsOfferPanel) X(noAdsSeahorseOffer) X(coinShop) X(giftLevelButton) X(draggedWordWindow)    \
              X(piratesSpeedUp) X(duelButton)

// A provider identifies itself by one of these through GetProviderName. The onlyProviders filter
// and GetProviderOrNull compare that value, so each provider needs its own: if two shared one, a
// restricted event would reach both, but a lookup would find only the one added first. An entry
// alone sends nothing until a provider object is added.
#define TG_PROVIDER_NAMES(X)                                                                    \
  X(none)                                                                                       \
  X(amplitude) X(engineAnalytics) X(googleAnalytics) X(firebaseAnalytics) X(facebook) X(tenjin) \
      X(gameAnalytics) X(appsflyer) X(dev2dev)

// Passed to SendProgressEvent together with the level; what a status means to a service is up to
// its provider, and Amplitude's ignores progress.
#define TG_ANALYTICS_PROGRESSION_STATUSES(X) X(Undefined) X(Start) X(Complete) X(Fail)

// The lists must be defined above these lines. Each enum has its own scope, which is why none can
// stand in four of them.
TG_ENUM(AnalyticsEventName, TG_ANALYTICS_EVENT_NAMES)
TG_ENUM(AnalyticsDataName, TG_ANALYTICS_DATA_NAMES)
TG_ENUM(AnalyticsPlace, TG_ANALYTICS_PLACES)
TG_ENUM(ProviderName, TG_PROVIDER_NAMES)
TG_ENUM(AnalyticsProgressionStatus, TG_ANALYTICS_PROGRESSION_STATUSES)

}  // namespace tg
