// Binds a list of league members to the table's scroll view and keeps the list and the cards in the same
// order: the card at each place shows the member at that index.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "leagues/league_lb_user_card.h"
#include "leagues/league_model.h"

namespace engine {
class GameObject;
}

namespace tg {

class ScrollLeaderboardWithGap;
struct LeagueSettings;

// The sprite of the avatar library's entry (clamped into the library).
std::string AvatarSpriteById(int avatarId);
// The zones a table of `users` users of the tier shows: the settlement's own groups.
LeagueZones ZonesOf(const LeagueSettings& tier, int users);

class LeagueLeaderboardController final : public engine::Component {
 public:
  std::string eventName;
  engine::Ref<ScrollLeaderboardWithGap> scrollLeaderboard;
  LeagueUserList leagueList;
  int winnerPos = 0;
  int loserPos = 0;

  void Setup(LeagueUserList list, const std::string& event);
  void SetupCards();
  void SetupCard(int index, engine::GameObject* cardObj);
  bool IsBusy() const;
  void SwapAnimation(int oldPlayerPos, int newPlayerPos, std::function<void()> onComplete = {});
  void SwapIndexes(int oldIndex, int newIndex);
  static void MoveItem(LeagueUserList& list, int oldIndex, int newIndex);
  void SetScrollToPos(int pos);

 private:
  LeagueZones zones_;
};

}  // namespace tg
