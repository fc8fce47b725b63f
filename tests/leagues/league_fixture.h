// A league model in a test world: the assets' ladder and names, a timer manager, a wallet, a level and a
// language the test sets, and helpers that lay out a table's points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings_controller.h"
#include "core/time_service.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "leagues/league_controller.h"
#include "leagues/league_life_sim.h"

namespace tg::testing {

class LeagueFixture : public ::testing::Test {
 protected:
  LeagueFixture() {
    timers = engine::GameObject::Create("GameManager")->AddComponent<TimerManager>();
    LeagueEnv& env = LeagueEnv::Current();
    env.currentLevelId = [this] { return level; };
    env.language = [this] { return language; };
    env.wallet = [this]() -> IWallet* { return &wallet; };
    leagues = std::make_unique<LeagueController>();
    leagues->Init();
  }

  // The tier of that stringId in the assets' ladder.
  static const LeagueSettings& Tier(const std::string& stringId) {
    const LeagueSettings* tier = LeagueSettingsLibrary::Get().GetLeagueSettingsByStringId(stringId);
    EXPECT_NE(tier, nullptr) << stringId;
    return tier ? *tier : LeagueSettingsLibrary::Get().GetSettingsList().front();
  }

  void UseTier(const std::string& stringId) { leagues->CreateNewLeague(Tier(stringId)); }

  // The catch-up finds nothing to do: no level passed and no hour gone since now.
  void MarkCaughtUp() {
    LeagueLifeSimSave save{TimeService::Now(), level};
    engine::PlayerPrefs::SetString(LeagueLifeSimSave::kCoreKey, engine::ToJson(save));
  }

  // Points so that the player stands at `playerPlace` (1-based) and the bots rank in stored order,
  // 10 points apart; every bot gets `power`.
  void LayOutTable(int playerPlace, int power = 0) {
    League table = leagues->GetCurrentLeague();
    const int n = static_cast<int>(table.users.size());
    int rank = 1;
    for (const LeagueUserPtr& user : table.users) {
      if (user->IsPlayer()) continue;
      if (rank == playerPlace) ++rank;
      user->SetEventPoints((n - rank + 1) * 10, kCoreTournament);
      user->power = power;
      ++rank;
    }
    table.GetPlayer()->SetEventPoints((n - playerPlace + 1) * 10, kCoreTournament);
    leagues->SaveLeague(table);
  }

  std::vector<int> Points(const League& table) const {
    std::vector<int> points;
    for (const LeagueUserPtr& user : table.users) points.push_back(user->GetPointByEvent(kCoreTournament));
    return points;
  }

  void SetHistory(std::vector<int> points) {
    ResultPointsHistory history;
    history.pointsHistory = std::move(points);
    history.Save();
  }

  engine::testing::World world;
  TimerManager* timers = nullptr;
  Wallet wallet;
  int level = 4;
  GameLanguage language = GameLanguage::Russian;
  std::unique_ptr<LeagueController> leagues;
};

}  // namespace tg::testing
