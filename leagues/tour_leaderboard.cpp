/*
 * Builds a random member list once and uses its order as the ranking; points are random and don't
 * sort it. A press draws a new place, the board plays the swap, and the completion callback then
 * applies the same move to `userList` and refills the cards. List index and place differ by one
 * throughout.
 */
#include "leagues/tour_leaderboard.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "leagues/league_lb_user_card.h"
#include "leagues/league_leaderboard_controller.h"
#include "leagues/scroll_leaderboard.h"

namespace tg {

void TourLeaderboard::Start() {
  myLeague_.Init();
  userList = GenUsers(cardsCount);
  if (ScrollLeaderboard* board = scroll.get()) board->CreateCards(static_cast<int>(userList.size()));
  SetupCards();
}

std::vector<TourUser> TourLeaderboard::GenUsers(int userCount) {
  std::vector<TourUser> users;
  const AvatarLibrary& avatars = myLeague_.GetAvatarLibrary();
  // A boy value of 0.25 makes about a quarter of the members male. Avatars are drawn below instead
  // of by the list call.
  for (const MyLeagueUser& member : myLeague_.GetRandomUserList(userCount, false, 0.25f)) {
    TourUser user;
    // The next place is the size so far plus one; the member at `playerPos` becomes the player.
    user.name = static_cast<int>(users.size()) + 1 == playerPos ? std::string(kPlayerUserId) : member.name;
    user.userId = user.name == kPlayerUserId ? kPlayerUserId : "";
    user.avatarId = avatars.GetRandomAvatar(member.gender).id;
    user.points = engine::Random::Range(0, 99);
    users.push_back(user);
  }
  return users;
}

void TourLeaderboard::SetupCards() {
  ScrollLeaderboard* board = scroll.get();
  if (!board) return;
  for (int place = 1; place <= static_cast<int>(userList.size()); ++place)
    if (engine::GameObject* card = board->GetCardByPos(place))
      if (auto* row = card->GetComponent<LeagueLBUserCard>()) {
        const TourUser& user = userList[static_cast<size_t>(place - 1)];
        row->Setup(place, user.name, user.points, AvatarSpriteById(user.avatarId), place == playerPos, {});
      }
  board->UpdateScroll();
}

void TourLeaderboard::Update() {
  ScrollLeaderboard* board = scroll.get();
  // With 4 cards the draw below covers 1..2, so a place other than the player's exists; with 3 it
  // would cover only 1, and the loop could run forever.
  if (!board || board->process || !engine::Input::GetMouseButtonDown(1) || cardsCount < 4) return;
  do {
    newPos = engine::Random::Range(1, cardsCount - 1);
  } while (newPos == playerPos);
  RunSwap(newPos);
}

void TourLeaderboard::RunSwap(int to) {
  ScrollLeaderboard* board = scroll.get();
  if (!board || board->process) return;
  engine::Ref<TourLeaderboard> self(this);
  const int from = playerPos;
  board->SwapAnimation(from, to, [self, from, to] {
    TourLeaderboard* tour = self.get();
    if (!tour) return;
    const int n = static_cast<int>(tour->userList.size());
    if (from >= 1 && from <= n && to >= 1 && to <= n) {
      // Copied out first, since erasing destroys the element. From 3 to 15: index 2 is erased and
      // the copy goes in at index 14 of the shortened list, which makes it place 15. For the last
      // place the insert position is the list's end.
      TourUser moved = tour->userList[static_cast<size_t>(from - 1)];
      tour->userList.erase(tour->userList.begin() + (from - 1));
      tour->userList.insert(tour->userList.begin() + (to - 1), moved);
    }
    // Set before SetupCards, which compares it with each place to mark the player's row and ends
    // by rebuilding the layout, returning the slid cards to their rows.
    tour->playerPos = to;
    tour->SetupCards();
  });
}

}  // namespace tg
