// The prototype leaderboard: a self-contained list of random members (no gap rows) that plays the card
// swap of the player to a random place on a right-button press.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "leagues/my_league.h"

namespace tg {

class ScrollLeaderboard;

struct TourUser {
  std::string userId;
  std::string name;
  int avatarId = 0;
  int points = 0;
};

class TourLeaderboard final : public engine::Component {
 public:
  engine::Ref<ScrollLeaderboard> scroll;
  std::vector<TourUser> userList;
  int playerPos = 3;
  int newPos = 15;
  int cardsCount = 20;

  void Start() override;
  void Update() override;
  std::vector<TourUser> GenUsers(int userCount);
  void SetupCards();
  // The swap from playerPos to `to`; at its end the member moves and the cards are set up again.
  void RunSwap(int to);

 private:
  MyLeagueController myLeague_;
};

}  // namespace tg
