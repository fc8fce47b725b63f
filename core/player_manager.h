// The older player record "PlayerData" (money, energy, per-level marks), still read by a few older
// components. The game's real wallet and progress live elsewhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"

namespace tg {

struct LevelsData {
  std::string id;
  bool gotSuper = false;
};

struct PlayerData {
  std::string id = "0";
  std::vector<std::string> currentFoundWords;
  // Board letter records, kept as stored until the crossword's letter record is read here.
  nlohmann::ordered_json openedLetters = nlohmann::ordered_json::array();
  std::vector<std::string> openedAnyLetters;
  std::vector<std::string> currentFoundExistWords;
  int energy = 0;
  int money = 0;
  std::vector<LevelsData> levelsData;
  int superGameDifficult = 100;

  nlohmann::ordered_json ToJson() const;
  static std::optional<PlayerData> FromJson(const std::string& text);
};

// Every operation loads the record first when nothing has loaded it in this run.
namespace PlayerManager {
inline constexpr const char* kStorageKey = "PlayerData";
inline constexpr int initEnergy = 350;

PlayerData& Data();
void Load();
void Save();
bool TryToSpendMoney(int amount);
bool TryToSpendEnergy(int amount);
int AddMoney(int amount);
int AddEnergy(int amount);
void SetCurrentID(const std::string& id);
void AddFoundWord(const std::string& word);
void AddFoundExistWord(const std::string& word);
void AddOpenedLetter(const nlohmann::ordered_json& letterData);
void AddOpenedAnyLetter(const std::string& letter);
void ResetLastSave();
void AddLevelData(const LevelsData& levelsData);
std::optional<LevelsData> GetLevelData(const std::string& id);
void SetSuperGameDifficult(int difficult);
engine::Event<>& onWalletUpdate();
engine::Event<>& onSettingsUpdate();
}  // namespace PlayerManager

}  // namespace tg
