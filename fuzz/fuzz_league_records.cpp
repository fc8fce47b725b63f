// The league's stored records and data files as the game reads them: the table, the games, the points
// history, the last catch-up and the forecast under their preference keys, and the ladder and the avatar
// library as asset texts. A text that does not read gives a fresh table or the defaults.
#include <cstdint>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "fuzz/fuzz_context.h"
#include "leagues/league_controller.h"
#include "leagues/league_life_sim.h"
#include "leagues/league_results.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tg::fuzz::Context();
  const std::string text(tg::fuzz::Text(data, size));
  engine::PlayerPrefs::SetString(tg::ILeagueController::kStorageKey, "bronzeLeague");
  for (const std::string& key :
       {std::string("League_bronzeLeague"), std::string("LeagueGames"), std::string("LeaguePointsHistory"),
        std::string("SimLeagueCoreStored"), tg::LeagueSimulatorResults::KeyFor(tg::kCoreTournament)})
    engine::PlayerPrefs::SetString(key, text);
  {
    tg::LeagueController leagues;
    leagues.Init();
    tg::League table = leagues.GetCurrentLeague();
    table.GetUserList(tg::kCoreTournament);
    leagues.GetGamesController();
    tg::LeagueLifeSim::SimCoreTournament(0, 0);
    if (leagues.GetCoreTournament()) tg::CalcLeagueResults();
  }
  tg::LeagueSettingsLibrary::FromJson(text);
  tg::AvatarLibrary::FromJson(text);
  engine::PlayerPrefs::DeleteAll();
  return 0;
}
