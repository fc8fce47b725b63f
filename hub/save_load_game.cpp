/*
 * Gathers the current game into one SavedGame and writes such a record back to where it came from.
 * GetSaveOfCurrentGame and ApplySavedToCurrentGame mirror each other, so a field added to one
 * needs its counterpart in the other. SaveToLocal and LoadFromLocal use the same pair with JSON
 * text in PlayerPrefs between them. A missing wallet, league controller or stat controller is
 * skipped in both directions.
 */
#include "hub/save_load_game.h"

#include "core/analytics_controller.h"
#include "core/drag_word_settings.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/scene_names.h"
#include "core/service_settings.h"
#include "core/wallet.h"
#include "crossword/player_progress.h"
#include "engine/core/log.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "leagues/league_controller.h"
#include "meta/aquarium_units.h"
#include "minigames/pirates_settings.h"

namespace tg {

namespace {

// Wallet item and its field, in record order.
template <class F>
void ForEachWalletField(SavedGame& s, F&& f) {
  // Reading and restoring both go through this one list, so a new wallet item is added here once.
  // The field is passed by reference so that reading can fill it.
  f(WalletItem::Coins, s.coins);
  f(WalletItem::Rockets, s.rockets);
  f(WalletItem::Targets, s.targets);
  f(WalletItem::CannonBombs, s.cannonBombs);
  f(WalletItem::TournamentCoins, s.tournamentsCoins);
  f(WalletItem::DuelCoins, s.duelCoins);
}

// Every language other than Russian shares the English item.
const char* MaxLevelItem(GameLanguage language) {
  return language == GameLanguage::Russian ? WalletItem::MaxLevelRus : WalletItem::MaxLevelEng;
}

// The text is laid over a fresh profile, so what it lacks keeps the profile's defaults.
SavedPlayerProfile ReadProfile() {
  SavedPlayerProfile profile;
  engine::FromJsonOverwrite(engine::PlayerPrefs::GetString(SaveLoadGame::kPlayerProfileKey, ""), profile);
  return profile;
}

}  // namespace

SavedGame SaveLoadGame::GetSaveOfCurrentGame() {
  SavedGame saved;
  IGameManager& hub = GameManager::Instance();
  IWallet* wallet = hub.Wallet();
  if (wallet)
    ForEachWalletField(saved, [&](const char* item, int& field) { field = wallet->GetWalletItem(item); });
  for (const StoredAquariumUnit& unit : AquariumUnits::GetStoredUnits())
    saved.aquariumUnits.push_back(
        {static_cast<int>(unit.unitType), unit.currentProgress, unit.maxProgress, unit.complete});
  if (LeagueController* leagues = LeagueController::Find())
    saved.leagueId = leagues->GetCurrentLeagueSettings().id;
  saved.playerProfile = ReadProfile();
  if (StatController* stats = hub.StatController())
    saved.stats.assign(stats->GetActiveStatsList().begin(), stats->GetActiveStatsList().end());
  // One entry for each listed language. Without a wallet the maximum level is 0, while the other
  // three levels come from stores of their own.
  for (GameLanguage language : hub.GameStateTools()->GetLanguagesList()) {
    saved.savesByLanguage.push_back({language, wallet ? wallet->GetWalletItem(MaxLevelItem(language)) : 0,
                                     PlayerProgress::GetSavedDataByLanguage(language).currentLevel,
                                     DragWordSettings::GetCurrentLevel(language),
                                     PiratesSettings::GetCurrentLevelId(language)});
  }
  saved.playerId = ServiceSettings::GetUserGUID();
  return saved;
}

void SaveLoadGame::ApplySavedToCurrentGame(const SavedGame& saved) {
  IGameManager& hub = GameManager::Instance();
  IWallet* wallet = hub.Wallet();
  // This has to stay ahead of the writes, because the coins and the level are read from the live
  // game.
  if (IAnalyticsController* analytics = hub.AnalyticsController()) {
    analytics->LogCustomEvent(AnalyticsEventName::restoreFromCloud,
                              AnalyticsData{{"coins", wallet ? wallet->GetWalletItem(WalletItem::Coins) : 0},
                                            {"level", hub.GameStateTools()->GetCurrentLevelId()}});
  }
  // One transaction: a stop half-way never leaves half a restore.
  engine::PrefsBatch batch;
  // A record without a player id leaves the current id alone instead of blanking it.
  if (!saved.playerId.empty()) engine::PlayerPrefs::SetString(ServiceSettings::kUserGUIDKey, saved.playerId);
  // The record is const and ForEachWalletField needs a mutable one, hence the copy.
  SavedGame copy = saved;
  // A saved amount below zero is no amount: the current one stays.
  if (wallet)
    ForEachWalletField(copy, [&](const char* item, int& field) {
      // Zero is a real amount and is written: with 120 coins now, a saved 0 leaves none, while a
      // saved -5 leaves 120.
      if (field < 0)
        engine::Log::Warning(std::string("Saved game: ") + item + " " + std::to_string(field) + " refused");
      else
        wallet->SetWalletItem(item, field, /*silent=*/true);
    });
  // A complete new list goes to SaveStoreUnits; nothing is merged with the units held now. The
  // constructor used here takes no maximum progress, so it is set on the element that emplace_back
  // returns.
  std::vector<StoredAquariumUnit> units;
  for (const SavedAquariumUnit& unit : saved.aquariumUnits)
    units.emplace_back(static_cast<AquariumUnitType>(unit.unitType), unit.currentProgress, unit.complete)
        .maxProgress = unit.maxProgress;
  AquariumUnits::SaveStoreUnits(units);
  if (LeagueController* leagues = LeagueController::Find()) leagues->RestoreLeague(saved.leagueId);
  if (StatController* stats = hub.StatController()) stats->RestoreStats(saved.stats);
  engine::PlayerPrefs::SetString(kPlayerProfileKey, engine::ToJson(saved.playerProfile));
  for (const SaveByLanguage& save : saved.savesByLanguage) {
    // A negative maximum is passed over like a negative amount. The three current levels below are
    // written as the record has them.
    if (wallet && save.maxLevel >= 0) wallet->SetWalletItem(MaxLevelItem(save.language), save.maxLevel, true);
    PlayerProgress::SetCurrentLevelIdByLanguage(save.currentLevel, save.language);
    DragWordSettings::SetCurrentLevel(save.dragWordLevel, save.language);
    PiratesSettings::SetCurrentLevelId(save.piratesLevel, save.language);
  }
  // Comes last, so that the live progress object loads the levels just written and does not go on
  // with those it had.
  if (PlayerProgress* progress = GetPlayerProgress()) progress->LoadPlayerData();
}

void SaveLoadGame::SaveToLocal() {
  std::string json = engine::ToJson(GetSaveOfCurrentGame());
  engine::Log::Info(json);
  engine::PlayerPrefs::SetString(kLocalCopyKey, json);
}

void SaveLoadGame::LoadFromLocal() {
  std::string json = engine::PlayerPrefs::GetString(kLocalCopyKey, "");
  engine::Log::Info(json);
  // What the stored text has replaces the current game's; what it lacks stays as it is.
  SavedGame saved = GetSaveOfCurrentGame();
  // A failed parse may have changed saved already, but that object is dropped by the return and
  // the game is untouched.
  if (json.empty() || !engine::FromJsonOverwrite(json, saved)) {
    engine::Log::Warning("SavedGame: no record stored; the current game stays");
    return;
  }
  ApplySavedToCurrentGame(saved);
  // The menu is loaded again so that it is built from the restored values.
  engine::Scenes().LoadScene(kMainMenuScene);
}

}  // namespace tg
