// The developers' test scene of the card swap: a table of numbered rows with the promotion line after
// place 3 and the demotion line before place 18; a press of the middle mouse button swaps a random row to
// a random place at `timeScale`.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tg {

class ScrollLeaderboardWithGap;

class TestLeaderboard final : public engine::Component {
 public:
  engine::Ref<ScrollLeaderboardWithGap> scroll;
  float timeScale = 1;
  int cardsCount = 20;
  int winnerPos = 3;
  int loserPos = 18;

  void Start() override;
  void Update() override;
  // Rows "card_0".. at places 1..cardsCount, the row at `playerPlace` the player's.
  void SetupCards(int playerPlace = 0);
  void RunAnimation();
  void RunAnimation(int oldPos, int newPos);
};

}  // namespace tg
