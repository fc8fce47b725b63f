/*
 * Checks that choosing a league by number makes it current and stores its string id. Starting from
 * a stored bronze league, id 2 gives silver, and the unknown id 999 is refused and leaves silver
 * current.
 */
#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "leagues/league_controller.h"

namespace tg {
namespace {

TEST(LeagueControllerTest, ALeagueChosenByIdBecomesCurrentAndIsStored) {
  engine::testing::World world;
  engine::PlayerPrefs::SetString(ILeagueController::kStorageKey, "bronzeLeague");
  LeagueController leagues;
  leagues.Init();
  EXPECT_TRUE(leagues.CreateNewLeagueById(2));
  EXPECT_EQ(leagues.currentLeagueId(), "silverLeague");
  EXPECT_EQ(engine::PlayerPrefs::GetString(ILeagueController::kStorageKey), "silverLeague");
  EXPECT_FALSE(leagues.CreateNewLeagueById(999));
  EXPECT_EQ(leagues.currentLeagueId(), "silverLeague") << "an unknown id changes nothing";
}

}  // namespace
}  // namespace tg
