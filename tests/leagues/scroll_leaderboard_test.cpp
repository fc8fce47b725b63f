// The league table's list: the gap rows between the cards, the zones that colour the places, and the
// card swap that plays a climb across the promotion line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "leagues/leaderboard_view.h"
#include "leagues/league_lb_user_card.h"
#include "leagues/scroll_leaderboard.h"
#include "leagues/test_leaderboard.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

// Each test starts from a freshly built board that TestLeaderboard has filled with cards. The
// order matters: the board is linked to the filler before SetupCards runs, and frames are stepped
// after it because the tests read the cards' positions.
class ScrollLeaderboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* canvas = ui_build::Canvas("Test", 0);
    board_ = BuildLeaderboardView(canvas, {0, 0}, {1000, 1500});
    test_ = canvas->AddComponent<TestLeaderboard>();
    test_->scroll = board_;
    world_.Step();
    test_->SetupCards(10);
    world_.Step(2);
  }
  // Places count from 1, and the lookup goes by place, not by child index, so gap rows don't shift
  // it. The result isn't checked for null: ask only for places that are in the table.
  LeagueLBUserCard* CardAt(int place) {
    return board_->GetCardByPos(place)->GetComponent<LeagueLBUserCard>();
  }

  engine::testing::World world_;
  // Both pointers refer to objects in the scene and own nothing; SetUp fills them.
  ScrollLeaderboardWithGap* board_ = nullptr;
  TestLeaderboard* test_ = nullptr;
};

TEST_F(ScrollLeaderboardTest, ThePromotionLineFollowsItsLastPlaceAndTheDemotionLinePrecedesItsFirst) {
  // The lines are siblings of the cards. Children 0 to 2 are places 1 to 3, child 3 is the
  // promotion line, and places 4 to 17 sit at indices 4 to 17. The demotion line takes index 18
  // and pushes place 18 to index 19.
  engine::GameObject* content = board_->GetCard(0)->parent();
  EXPECT_EQ(content->GetChild(3)->name(), "PromotionLine");
  EXPECT_EQ(content->GetChild(18)->name(), "DemotionLine");
  // Card names count from 0, so place 3 is card_2; a lookup that counted the line as a place would
  // be one off from place 4 on.
  EXPECT_EQ(CardAt(3)->username(), "card_2");
  EXPECT_EQ(CardAt(4)->username(), "card_3") << "the place after the line skips the gap row";
  EXPECT_EQ(CardAt(18)->username(), "card_17");
  // Place 10 lies between the two lines, so one gap is above it and one below.
  EXPECT_EQ(board_->GetGapsCountBeforePos(10), 1);
  EXPECT_EQ(board_->GetGapsCountAfterPos(10), 1);
}

TEST_F(ScrollLeaderboardTest, ATableWithoutAPromotionPlaceShowsOnlyTheDemotionLine) {
  // A winner place of 0 means that nobody is promoted. The table is set up a second time here, so
  // the promotion line placed by SetUp has to leave the list again.
  test_->winnerPos = 0;
  test_->SetupCards();
  ASSERT_EQ(board_->gapsPoses.size(), 1u);
  EXPECT_EQ(board_->gapsPoses[0], 18);
  // The promotion row still exists in gaps[0] but no longer hangs under the cards' parent, so it
  // takes no room in the list.
  EXPECT_FALSE(board_->gaps[0]->gameObject()->transform().parent() ==
               &board_->GetCard(0)->parent()->transform());
}

// Both limits belong to their zones: with {5, 26}, place 5 still wins and place 26 already loses,
// while 6 to 25 stay. A limit of 0 switches its zone off, which must not be read as "every place
// from 0 on loses".
TEST(LeagueLBUserCardZones, PlacesColourByTheZoneTheSettlementGivesThem) {
  struct Case {
    LeagueZones zones;
    int place;
    LeagueLBUserCard::Zone zone;
  };
  using Z = LeagueLBUserCard::Zone;
  const Case cases[] = {
      {{5, 26}, 5, Z::win},
      {{5, 26}, 6, Z::stay},
      {{5, 26}, 25, Z::stay},
      {{5, 26}, 26, Z::lose},
      // The top tier: nobody goes up, and its first demoted place is one lower.
      {{0, 27}, 1, Z::stay},
      {{0, 27}, 26, Z::stay},
      {{0, 27}, 27, Z::lose},
      // The lowest tier shows no demotion.
      {{5, 0}, 30, Z::stay},
  };
  engine::testing::World world;
  // One card goes through all the rows, so Setup has to replace the zone of the row before; a
  // colour left over from "lose" would fail the next "stay".
  auto* card = engine::GameObject::Create("Card")->AddComponent<LeagueLBUserCard>();
  for (const Case& c : cases) {
    card->Setup(c.place, "x", 0, "", false, c.zones);
    EXPECT_EQ(card->zone, c.zone) << "place " << c.place << " of zones " << c.zones.promotionPos << "/"
                                  << c.zones.demotionPos;
  }
  // Places below 1 are raised to 1.
  card->SetPlace(0);
  EXPECT_EQ(card->place, 1);
}

TEST_F(ScrollLeaderboardTest, AClimbAcrossThePromotionLineCountsThePlaceAndSlidesThePassedCards) {
  // Places 5 and 6 are both under the promotion line, so their distance is one plain row without a
  // gap. Y grows upwards, which makes the pitch positive.
  const float pitch =
      board_->GetCardByPos(5)->transform().position().y - board_->GetCardByPos(6)->transform().position().y;
  engine::GameObject* third = board_->GetCardByPos(3);  // just above the promotion line
  engine::GameObject* second = board_->GetCardByPos(2);
  const float thirdY = third->transform().position().y;
  const float secondY = second->transform().position().y;
  engine::GameObject* line = board_->gaps[0]->gameObject();
  // The line's size is measured before it is read, since the expected shift of the third card is
  // built from this height.
  board_->gaps[0]->Measure();
  const float gap = board_->gaps[0]->size.y;
  ASSERT_GT(gap, 0);
  ASSERT_TRUE(line->activeInHierarchy());

  bool done = false;
  // The climb from 6 to 2 passes the cards at 2, 3, 4 and 5, and each of them has to move down one
  // place.
  board_->SwapAnimation(6, 2, [&done] { done = true; });
  EXPECT_TRUE(board_->process);
  // Halfway: the travelling copy is out of the list and counts down from 6.
  world_.StepFor(0.3 + 0.5);
  LeagueLBUserCard* copy = nullptr;
  // Only the board's direct children are searched. The list's cards sit deeper, under their own
  // parent, so a user card found here is the travelling copy.
  for (engine::GameObject* child : board_->gameObject()->children())
    if (auto* c = child->GetComponent<LeagueLBUserCard>()) copy = c;
  ASSERT_NE(copy, nullptr);
  EXPECT_LT(copy->place, 6);
  EXPECT_TRUE(copy->itsMe == false);
  EXPECT_EQ(board_->GetCardByPos(6)->transform().localScale().x, 0) << "the list card keeps its slot unseen";
  // Landed: the passed cards stand one row lower, the one above the line one row and the line lower.
  world_.StepFor(0.55);
  // The list isn't reordered yet at this moment: place 3 still finds the card that started there,
  // though it already shows 4.
  EXPECT_EQ(CardAt(3)->place, 4) << "each passed card shows the place below";
  // Going from place 3 to 4 crosses the promotion line, so this card drops by pitch plus gap; the
  // one going from 2 to 3 stays above the line and drops by pitch alone.
  EXPECT_NEAR(third->transform().position().y, thirdY - pitch - gap, 1) << "one row plus the line's height";
  EXPECT_NEAR(second->transform().position().y, secondY - pitch, 1);
  ASSERT_TRUE(world_.StepUntil([&] { return done; }, 600));
  EXPECT_FALSE(board_->process);
  // The scale has to return to 1 by the time of the callback, or the card at place 6 would stay
  // invisible.
  EXPECT_EQ(board_->GetCardByPos(6)->transform().localScale().x, 1);
}

// A swap without a distance must still report its end, or a caller waiting for the callback would
// hang; the card keeps place 4.
TEST_F(ScrollLeaderboardTest, ASwapToTheSamePlaceOnlyCallsBack) {
  bool done = false;
  board_->SwapAnimation(4, 4, [&done] { done = true; });
  ASSERT_TRUE(world_.StepUntil([&] { return done; }, 300));
  EXPECT_EQ(CardAt(4)->place, 4);
}

}  // namespace
}  // namespace tg
