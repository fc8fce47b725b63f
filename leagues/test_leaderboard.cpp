/*
 * Fills a gap-row leaderboard with numbered sample rows and replays the swap on demand. SetupCards
 * goes in a fixed order: cards are created, filled by index, then the gap rows are inserted and
 * the layout rebuilt. A press starts a swap only while the board isn't busy.
 */
#include "leagues/test_leaderboard.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/format/format.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "leagues/league_art.h"
#include "leagues/league_lb_user_card.h"
#include "leagues/scroll_leaderboard.h"

namespace tg {

void TestLeaderboard::Start() {
  SetupCards();
}

// Places start at 1, so the default 0 marks no row as the player's. With 20 cards the points run
// from 200 down to 10.
void TestLeaderboard::SetupCards(int playerPlace) {
  ScrollLeaderboardWithGap* board = scroll.get();
  if (!board) return;
  board->CreateCards(cardsCount);
  const LeagueZones zones{winnerPos, loserPos};
  for (int i = 0; i < cardsCount; ++i)
    if (engine::GameObject* card = board->GetCard(i))
      if (auto* row = card->GetComponent<LeagueLBUserCard>())
        row->Setup(i + 1, engine::Format("card_{0}", i), (cardsCount - i) * 10, AvatarSprite(i),
                   i + 1 == playerPlace, zones);
  board->SetupGaps(winnerPos, loserPos);
  board->UpdateScroll();
}

void TestLeaderboard::Update() {
  if (engine::Input::GetMouseButtonDown(2)) RunAnimation();
}

void TestLeaderboard::RunAnimation() {
  // The upper bound is excluded, hence the + 1. Equal draws are possible and only scroll to the
  // card.
  RunAnimation(engine::Random::Range(1, cardsCount + 1), engine::Random::Range(1, cardsCount + 1));
}

void TestLeaderboard::RunAnimation(int oldPos, int newPos) {
  ScrollLeaderboardWithGap* board = scroll.get();
  if (!board || board->process) return;
  engine::Time::SetTimeScale(timeScale);
  engine::Ref<TestLeaderboard> self(this);
  board->SwapAnimation(oldPos, newPos, [self] {
    if (TestLeaderboard* test = self.get())
      if (ScrollLeaderboardWithGap* b = test->scroll.get()) b->UpdateScroll();
  });
}

}  // namespace tg
