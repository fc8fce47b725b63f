#include "crossword/player_progress.h"

#include <climits>
#include <regex>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "crossword/current_game_language.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

namespace {

// The level number of a damaged record when it can still be read, so the player restarts that level
// rather than the first one.
int SalvageLevel(const std::string& raw) {
  static const std::regex kLevel(R"re("currentLevel"\s*:\s*(\d{1,10})(?![\d.eE]))re");
  std::smatch match;
  if (!std::regex_search(raw, match, kLevel)) return 1;
  const long long level = std::stoll(match[1].str());
  return level >= 1 && level <= INT_MAX ? static_cast<int>(level) : 1;
}

// Overlays the stored text of `key` on `data`. Text that is not a record is kept under the backup key
// and replaced by a fresh record of the same level, so a damaged store costs the level's finds only. A
// member that does not read, or a level below 1, is logged, the text kept under the backup key, and the
// record stored again corrected.
void ReadStored(const std::string& key, PlayerProgressData& data) {
  const std::string raw = engine::PlayerPrefs::GetString(key, "");
  engine::JsonResult result = engine::FromJsonOverwrite(raw, data);
  const std::string backup = PlayerProgress::BackupKey(key);
  if (!result) {
    engine::Log::Error("Stored crossword progress \"" + key + "\" is damaged (" + result.error +
                       "); kept under \"" + backup + "\", the level starts afresh");
    engine::PlayerPrefs::SetString(backup, raw);
    data = PlayerProgressData{};
    data.currentLevel = SalvageLevel(raw);
    PlayerProgress::SaveData(data, key);
    return;
  }
  std::vector<std::string> corrected;
  for (const std::string& member : result.skipped) corrected.push_back(member + " does not read");
  if (data.currentLevel < 1) {
    corrected.push_back("currentLevel " + std::to_string(data.currentLevel) + " is below 1");
    data.currentLevel = 1;
  }
  if (corrected.empty()) return;
  for (const std::string& why : corrected)
    engine::Log::Error("Stored crossword progress \"" + key + "\": " + why +
                       "; corrected, the text kept under \"" + backup + "\"");
  engine::PlayerPrefs::SetString(backup, raw);
  PlayerProgress::SaveData(data, key);
}

}  // namespace

PlayerProgress::PlayerProgress() {
  LoadPlayerData();
}

void PlayerProgress::LoadPlayerData() {
  replay_.reset();
  ReadStored(GetSavedDataName(CurrentGameLanguage()), data_);
}

std::string PlayerProgress::GetSavedDataName(GameLanguage language) {
  return language == GameLanguage::Russian ? "SavedPlayerProgressData" : "SavedPlayerProgressDataEnglish";
}

tg::PlayerProgressData PlayerProgress::GetSavedData(const std::string& key) {
  tg::PlayerProgressData data;
  ReadStored(key, data);
  return data;
}

tg::PlayerProgressData PlayerProgress::GetSavedDataByLanguage(GameLanguage language) {
  return GetSavedData(GetSavedDataName(language));
}

void PlayerProgress::SaveData(const tg::PlayerProgressData& data, const std::string& key) {
  engine::PlayerPrefs::SetString(key, engine::ToJson(data));
}

void PlayerProgress::SavePlayerData() {
  SaveData(data_, GetSavedDataName(CurrentGameLanguage()));
}

namespace {

// What was found and opened belongs to one level: moving to another level must not carry it over, or
// a board word shared by both would show as found without being played.
void ClearLevelSaves(PlayerProgressData& data) {
  data.currentFoundWords.clear();
  data.openedLetters.clear();
  data.openedAnyLetters.clear();
  data.currentFoundExistWords.clear();
}

void MoveToLevel(PlayerProgressData& data, int levelId) {
  if (data.currentLevel != levelId) ClearLevelSaves(data);
  data.currentLevel = levelId;
}

}  // namespace

void PlayerProgress::SetCurrentLevelId(int levelId) {
  const int level = levelId < 1 ? 1 : levelId;
  if (replay_ && level < data_.currentLevel) {
    MoveToLevel(*replay_, level);
    return;
  }
  replay_.reset();
  MoveToLevel(data_, level);
  SavePlayerData();
}

void PlayerProgress::ReplayLevel(int levelId) {
  const int level = levelId < 1 ? 1 : levelId;
  if (level >= data_.currentLevel) {
    SetCurrentLevelId(level);
    return;
  }
  replay_.emplace();
  replay_->currentLevel = level;
}

void PlayerProgress::SetNextLevel() {
  tg::PlayerProgressData& held = Held();
  if (held.currentLevel == INT_MAX) {  // the last number has no next one: the level is played afresh
    ClearLevelSaves(held);
    SaveHeld();
    return;
  }
  if (replay_) {
    MoveToLevel(*replay_, replay_->currentLevel + 1);
    if (replay_->currentLevel >= data_.currentLevel) replay_.reset();
    return;
  }
  MoveToLevel(data_, data_.currentLevel + 1);
  SavePlayerData();
}

void PlayerProgress::SaveHeld() {
  if (!replay_) SavePlayerData();
}

void PlayerProgress::AddFoundWord(const std::string& word) {
  Held().currentFoundWords.push_back(word);
  SaveHeld();
}

void PlayerProgress::AddFoundExistWord(const std::string& word) {
  Held().currentFoundExistWords.push_back(word);
  SaveHeld();
}

void PlayerProgress::AddOpenedLetter(const LetterData& letter) {
  Held().openedLetters.push_back(letter);
  SaveHeld();
}

void PlayerProgress::AddOpenedAnyLetter(const std::string& letter) {
  Held().openedAnyLetters.push_back(letter);
  SaveHeld();
}

void PlayerProgress::ResetLastLevelSaves() {
  ClearLevelSaves(Held());
  SaveHeld();
}

void PlayerProgress::SetCurrentLevelIdByLanguage(int levelId, GameLanguage language) {
  const std::string key = GetSavedDataName(language);
  tg::PlayerProgressData data = GetSavedData(key);
  MoveToLevel(data, levelId < 1 ? 1 : levelId);
  SaveData(data, key);
}

PlayerProgress* GetPlayerProgress() {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  return objects ? dynamic_cast<PlayerProgress*>(objects->PlayerProgress()) : nullptr;
}

}  // namespace tg
