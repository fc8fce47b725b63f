// The pirate cannon game's rules (the settings document "piratesSettings"), its stored values and its
// level list: one line a level, the circle's word first, then the words its letters make.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game_language.h"
#include "core/settings_document.h"
#include "meta/prize.h"

namespace tg {

// One pirates level: the circle's word, then the words that its letters make (only their lengths count).
struct Anargams {
  std::vector<std::string> words;
  // The sum of the trimmed word lengths, in letters.
  int GetLettersCount() const;
};

// Lines at "\n" (a "\r" before it goes with the trimming), words at ","; each word trimmed, empty words
// and lines without words dropped.
std::vector<Anargams> ParsePirateLevels(std::string_view text);

struct PiratesSettings {
  int timeBetweenInSec = 43200;
  int minLevel = 34;
  int bombPower = 4;
  int bombPrice = 10;
  int pirateShipMaxLife = 45;
  float difficultValue = 0.8f;
  std::vector<Prize> prizes;
  bool off = true;
  int firstLevelShipLife = 40;
  bool hideInFirstSession = false;
  TG_RECORD(timeBetweenInSec, minLevel, bombPower, bombPrice, pirateShipMaxLife, difficultValue, prizes, off,
            firstLevelShipLife, hideInFirstSession)
  TG_SETTINGS_JSON()

  PiratesSettings();

  static constexpr const char* PIRATES_TIMER = "PiratesTimer";
  // "PirateGameLevel{0}" with the language's value name: the index of that language's next level.
  static constexpr const char* kLevelKey = "PirateGameLevel{0}";

  static PiratesSettings GetSettings();

  static bool IsTheFirstBattle();
  static void DisableFirstBattleFlag();
  // Creates or restarts "PiratesTimer" with timeBetweenInSec.
  void CreateNewTimer() const;
  static int GetCurrentLevelId(GameLanguage language);
  static void SetCurrentLevelId(int levelId, GameLanguage language);
  // False when off or below minLevel; else starts the cooldown and returns true.
  bool CheckConditionsAndCreateTimer() const;

  // The ship's life for the level at `levelIndex`: the letters of its first round(difficultValue x n)
  // words (halves to even; all n when that is 4 or fewer), firstLevelShipLife at index 0, clamped to
  // 0 .. pirateShipMaxLife.
  int ShipLife(const Anargams& level, int levelIndex) const;
  // The coins of a win: min up to but excluding max of the first prize (min when they are equal, or
  // when max is below min); 0 without a prize.
  int RewardCount() const;
};

}  // namespace tg
