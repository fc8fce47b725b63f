// Window ids. An id's name (ToString) is the resource name of its template under "Windows/Wins/".
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

// clang-format off
#define TG_CANVAS_WINS(X)                                                                               \
  X(none) X(loadingPanel) X(blackScreen) X(ageGatePanel) X(thanksNoAdWindow) X(shopWindow)                \
  X(thanksCoinsWindow) X(noCoinsWindow) X(noAdsOfferWindow) X(messageWindow) X(newAquariumUnitWindow)    \
  X(battleWindow) X(leaveTheBattleWindow) X(changeNameWindow) X(leaderboardWindow) X(loginWithWindow)    \
  X(gdprPanel) X(xsollaMarketWindow) X(dragWordWindow) X(inputWindow) X(sharkGameWindow)                 \
  X(piratesWindow) X(alterStoreWindow) X(designCrossWindow) X(purchaseWindow) X(crabGameWindow)          \
  X(cloudLoadWindow) X(randomRivalWindow) X(leagueWindow) X(leagueGamesWindow) X(leagueCoreScoreWindow)  \
  X(leagueCoreScoreWindowSide) X(leagueTournamentIsEndWindow) X(leagueCoreLeaderboardWindow)             \
  X(leagueWaitingWindow) X(leagueTournamentWelcomeWindow) X(userProfileWindow) X(emailWindow)            \
  X(leagueDailyBonusWindow) X(duelTryWindow) X(dictionaryWindow) X(leagueMarketWindow)                   \
  X(rewardItemsWindow) X(infoItemWindow) X(providerSignInWindow) X(multiplayerDevWindow)                 \
  X(backendHarnessWindow) X(slnViewerWindow)
// clang-format on

TG_ENUM(CanvasWins, TG_CANVAS_WINS)

}  // namespace tg
