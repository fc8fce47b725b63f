// The crossword progress of the game language current when it was built: the level to play and what was
// achieved inside it. Every change is written to the preference store before the operation returns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game_language.h"
#include "core/i_player_progress.h"
#include "crossword/level_record.h"

namespace tg {

struct PlayerProgressData {
  int currentLevel = 1;
  std::vector<std::string> currentFoundWords;
  std::vector<LetterData> openedLetters;
  std::vector<std::string> openedAnyLetters;
  std::vector<std::string> currentFoundExistWords;
  TG_RECORD(currentLevel, currentFoundWords, openedLetters, openedAnyLetters, currentFoundExistWords)
};

class PlayerProgress final : public IPlayerProgress {
 public:
  PlayerProgress();

  // The level being played: a replay's own record while one runs, else the stored one.
  const tg::PlayerProgressData& PlayerProgressData() const { return replay_ ? *replay_ : data_; }

  // Overlays the held record with the store key of the current game language.
  void LoadPlayerData();
  static std::string GetSavedDataName(GameLanguage language);
  // Stored text that is not a JSON object is logged, kept under BackupKey(key) and read as the defaults.
  static tg::PlayerProgressData GetSavedData(const std::string& key);
  static tg::PlayerProgressData GetSavedDataByLanguage(GameLanguage language);
  static void SaveData(const tg::PlayerProgressData& data, const std::string& key);
  static std::string BackupKey(const std::string& key) { return key + "Backup"; }
  void SavePlayerData();

  int GetCurrentLevelId() const override { return PlayerProgressData().currentLevel; }
  // Bounded to 1 and above.
  void SetCurrentLevelId(int levelId) override;
  // A replay is held in memory only: its finds are never stored, and it ends when its levels reach the
  // stored current level, whose finds are then still there.
  void ReplayLevel(int levelId) override;
  bool IsReplay() const { return replay_.has_value(); }
  // Moves to the next level with empty finds.
  void SetNextLevel();
  void AddFoundWord(const std::string& word);
  void AddFoundExistWord(const std::string& word);
  void AddOpenedLetter(const LetterData& letter);
  void AddOpenedAnyLetter(const std::string& letter);
  // Empties the four lists of the level; the level number stays.
  void ResetLastLevelSaves();
  // Sets the stored level of `language` as given; the held record is not touched.
  static void SetCurrentLevelIdByLanguage(int levelId, GameLanguage language);

 private:
  // The held record of the level being played, and whether it is to be stored.
  tg::PlayerProgressData& Held() { return replay_ ? *replay_ : data_; }
  void SaveHeld();

  tg::PlayerProgressData data_;
  std::optional<tg::PlayerProgressData> replay_;
};

// The hub's crossword progress; null while the game objects are not set up.
PlayerProgress* GetPlayerProgress();

}  // namespace tg
