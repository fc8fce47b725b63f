/*
 * Copies the running game's progress into a SavedGame and writes such a record back. Both
 * directions walk the wallet through ForEachWalletField, so an item added there is saved and
 * restored together. The hub's services are optional: on saving, a missing one leaves the record's
 * defaults, and on applying, the calls to it are skipped.
 */
#include "accounts/save_load_game.h"

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/i_league_controller.h"
#include "core/service_settings.h"
#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

namespace {
// Wallet item and its field, in record order.
template <class F>
void ForEachWalletField(SavedGame& s, F&& f) {
  f(WalletItem::Coins, s.coins);
  f(WalletItem::TournamentCoins, s.tournamentCoins);
  f(WalletItem::DuelCoins, s.duelCoins);
  f(WalletItem::Rockets, s.rockets);
  f(WalletItem::Targets, s.targets);
  f(WalletItem::CannonBombs, s.cannonBombs);
  f(WalletItem::MaxLevelRus, s.maxLevelRus);
  f(WalletItem::MaxLevelEng, s.maxLevelEng);
}
}  // namespace

SavedGame SaveLoadGame::GetSaveOfCurrentGame() {
  SavedGame saved;
  IGameManager& hub = GameManager::Instance();
  if (IWallet* wallet = hub.Wallet())
    ForEachWalletField(saved, [&](const char* item, int& field) { field = wallet->GetWalletItem(item); });
  if (IGameObjects* objects = hub.GameObjects())
    if (ILeagueController* leagues = objects->LeagueController())
      saved.currentLeagueId = leagues->currentLeagueId();
  if (StatController* stats = hub.StatController())
    saved.stats.assign(stats->GetActiveStatsList().begin(), stats->GetActiveStatsList().end());
  saved.playerId = ServiceSettings::GetUserGUID();
  return saved;
}

void SaveLoadGame::ApplySavedToCurrentGame(const SavedGame& saved) {
  IGameManager& hub = GameManager::Instance();
  // ForEachWalletField takes a non-const record because saving writes through the same references,
  // so the const input is copied.
  SavedGame copy = saved;
  // A saved amount below zero is no amount: the current one stays.
  if (IWallet* wallet = hub.Wallet())
    ForEachWalletField(copy, [&](const char* item, int& field) {
      // A saved 0 is written and empties the item; a saved -1 is logged and skipped.
      if (field < 0)
        engine::Log::Warning(std::string("Saved game: ") + item + " " + std::to_string(field) + " refused");
      else
        wallet->SetWalletItem(item, field);
    });
  if (!saved.currentLeagueId.empty()) {
    // The league id is stored before Init is called, so the new value is already under its key by
    // then; an empty id leaves the league as it is.
    engine::PlayerPrefs::SetString(ILeagueController::kStorageKey, saved.currentLeagueId);
    if (IGameObjects* objects = hub.GameObjects())
      if (ILeagueController* leagues = objects->LeagueController()) leagues->Init();
  }
  if (StatController* stats = hub.StatController()) stats->RestoreStats(saved.stats);
}

}  // namespace tg
