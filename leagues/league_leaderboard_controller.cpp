/*
 * Fills a scroll table's cards from a list of league members and reorders both. Setup stores the
 * list, derives the zones from the current tier, lets the board create its cards and fills them
 * through SetupCards and SetupCard. A later move, animated or immediate, shifts the member with
 * MoveItem and then runs SetupCards again, so that places, zones and avatars are written anew.
 * Places count from 1 and indexes from 0: place p shows leagueList[p - 1].
 */
#include "leagues/league_leaderboard_controller.h"

#include <algorithm>
#include <utility>

#include "core/develop_mode.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "leagues/league_art.h"
#include "leagues/league_controller.h"
#include "leagues/scroll_leaderboard.h"

namespace tg {

std::string AvatarSpriteById(int avatarId) {
  LeagueController* leagues = LeagueController::Find();
  if (!leagues) return AvatarSprite(avatarId);
  return leagues->AvatarSprite(avatarId);
}

LeagueZones ZonesOf(const LeagueSettings& tier, int users) {
  // The demotion place depends on the user count, so Setup passes the size of the list it was
  // given.
  return {tier.GetPromotionPos(), tier.IsLowest() ? 0 : tier.GetDemotionPosFor(users)};
}

void LeagueLeaderboardController::Setup(LeagueUserList list, const std::string& event) {
  leagueList = std::move(list);
  eventName = event;
  LeagueController* leagues = LeagueController::Find();
  zones_ = leagues ? ZonesOf(leagues->GetCurrentLeagueSettings(), static_cast<int>(leagueList.size()))
                   : LeagueZones{};
  winnerPos = zones_.promotionPos;
  loserPos = zones_.demotionPos;
  ScrollLeaderboardWithGap* board = scrollLeaderboard.get();
  if (!board) return;
  // The cards have to exist before SetupCards asks the board for them by place.
  board->CreateCards(static_cast<int>(leagueList.size()));
  SetupCards();
  board->SetupGaps(winnerPos, loserPos);
  board->UpdateScroll();
}

void LeagueLeaderboardController::SetupCards() {
  ScrollLeaderboardWithGap* board = scrollLeaderboard.get();
  if (!board) return;
  for (int i = 0; i < static_cast<int>(leagueList.size()); ++i) SetupCard(i, board->GetCardByPos(i + 1));
  board->UpdateScroll();
}

void LeagueLeaderboardController::SetupCard(int index, engine::GameObject* cardObj) {
  auto* card = cardObj ? cardObj->GetComponent<LeagueLBUserCard>() : nullptr;
  // A place without a card, or an index outside the list, is skipped and the other cards are still
  // filled.
  if (!card || index < 0 || index >= static_cast<int>(leagueList.size())) return;
  LeagueUser& member = *leagueList[static_cast<size_t>(index)];
  card->Setup(index + 1, member.username, member.GetPointByEvent(eventName),
              AvatarSpriteById(member.avatarId), member.IsPlayer(), zones_);
  std::string debug;
  if (DevelopMode::IsDevelopMode()) {
    // The player's own strength is the duel difficulty.
    if (member.IsPlayer()) member.power = LeagueLifeSim::GetCrabGameDifficult();
    debug = engine::Format("power:{0}, w:{1}, l:{2}, d:{3}", member.power, member.wins, member.loses,
                           member.draws);
  }
  card->SetDebugLine(debug);
}

bool LeagueLeaderboardController::IsBusy() const {
  ScrollLeaderboardWithGap* board = scrollLeaderboard.get();
  return board && board->process;
}

void LeagueLeaderboardController::SwapAnimation(int oldPlayerPos, int newPlayerPos,
                                                std::function<void()> onComplete) {
  ScrollLeaderboardWithGap* board = scrollLeaderboard.get();
  if (!board) return;
  engine::Ref<LeagueLeaderboardController> self(this);
  // The list moves when the animation completes, not when it starts. The controller may be gone by
  // then, so the callback checks self first and calls onComplete either way.
  board->SwapAnimation(oldPlayerPos, newPlayerPos, [self, oldPlayerPos, newPlayerPos, onComplete] {
    if (LeagueLeaderboardController* c = self.get()) {
      MoveItem(c->leagueList, oldPlayerPos - 1, newPlayerPos - 1);
      c->SetupCards();
    }
    if (onComplete) onComplete();
  });
}

void LeagueLeaderboardController::SwapIndexes(int oldIndex, int newIndex) {
  MoveItem(leagueList, oldIndex, newIndex);
  SetupCards();
}

void LeagueLeaderboardController::MoveItem(LeagueUserList& list, int oldIndex, int newIndex) {
  const int n = static_cast<int>(list.size());
  if (oldIndex < 0 || oldIndex >= n || newIndex < 0 || newIndex >= n || oldIndex == newIndex) return;
  LeagueUserPtr item = list[static_cast<size_t>(oldIndex)];
  // newIndex counts in the list after the removal: moving index 3 to 1 in a, b, c, d leaves a, b,
  // c and then gives a, d, b, c.
  list.erase(list.begin() + oldIndex);
  list.insert(list.begin() + newIndex, std::move(item));
}

void LeagueLeaderboardController::SetScrollToPos(int pos) {
  if (ScrollLeaderboardWithGap* board = scrollLeaderboard.get()) board->SetScrollToPos(pos);
}

}  // namespace tg
