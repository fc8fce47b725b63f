// The cloud save's record of the current game: made from the wallet, the aquarium, the league, the player
// profile, the statistics and the crossword and minigame progress of both languages, and applied back
// over them in one transaction.
#pragma once

#include "core/saved_game.h"

namespace tg {

namespace SaveLoadGame {
inline constexpr const char* kPlayerProfileKey = "PlayerProfile";
inline constexpr const char* kLocalCopyKey = "SavedGame";

SavedGame GetSaveOfCurrentGame();
// Overwrites the local state with the record; reports `restoreFromCloud` with the state before it.
void ApplySavedToCurrentGame(const SavedGame& saved);
// The developer copy of the record in the preference store: written, and read back over the current
// state (what the stored text lacks keeps its current value) before the main menu reloads; nothing
// stored, or no record, changes nothing.
void SaveToLocal();
void LoadFromLocal();
}  // namespace SaveLoadGame

}  // namespace tg
