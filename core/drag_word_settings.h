// The drag-word puzzle's settings document "dragWordSettings" and its per-language game
// counter. It lives in core because the level flow (GameStateTools::ShowDragWordWindow) and the main menu
// read it as well as the puzzle (minigames/drag_word_window.h).
#pragma once

#include <string>
#include <vector>

#include "core/game_language.h"
#include "core/settings_document.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

struct DragWordSettings {
  struct TutorSettings {
    GameLanguage gameLanguage = GameLanguage::Russian;
    std::string tutorWord = "рыба";
    std::string tutorLettersOrder = "быар";
    int tutorFromIndex = 3;
    int tutorToIndex = 0;
    TG_RECORD(gameLanguage, tutorWord, tutorLettersOrder, tutorFromIndex, tutorToIndex)
  };
  // A prize entry as the minigame documents write it (the puzzle does not read it); the type is the
  // number of the minigames' prize kind, 1 for coins.
  struct Prize {
    int prizeType = 1;
    int startLevel = 0;
    int min = 5;
    int max = 5;
    TG_RECORD(prizeType, startLevel, min, max)
  };

  std::vector<TutorSettings> tutorSettings = {TutorSettings{}};
  std::vector<Prize> prizes = {Prize{}};
  bool showOnSessionStart = false;
  int minLevel = 10;
  int timeBetweenInSec = 300;
  int mainTime = 30;
  int addTimeInSec = 60;
  int maxLetters = 5;
  // Off until the remote configuration (or the developer panel) turns the puzzle on.
  bool off = true;
  TG_RECORD(tutorSettings, prizes, showOnSessionStart, minLevel, timeBetweenInSec, mainTime, addTimeInSec,
            maxLetters, off)
  TG_SETTINGS_JSON()

  static DragWordSettings GetSettings() {
    return ReadSettingsDocument<DragWordSettings>(SettName::dragWordSettings);
  }

  static constexpr const char* kLevelKey = "DragWordLevel{0}";
  static constexpr const char* kCooldownTimer = "DragWordGame";
  static constexpr const char* DRAG_WORD = "DragWord";

  // The number of the next game in that language, 1-based.
  static int GetCurrentLevel(GameLanguage lang) {
    return engine::PlayerPrefs::GetInt(engine::Format(kLevelKey, ToString(lang)), 1);
  }
  static void SetCurrentLevel(int level, GameLanguage lang) {
    engine::PlayerPrefs::SetInt(engine::Format(kLevelKey, ToString(lang)), level);
  }

  // The first entry of that language; without one, the defaults (for English: "fish" shown as "sihf").
  TutorSettings GetTutorSettings(GameLanguage lang) const {
    for (const TutorSettings& t : tutorSettings)
      if (t.gameLanguage == lang) return t;
    TutorSettings t;
    if (lang == GameLanguage::English) {
      t.gameLanguage = GameLanguage::English;
      t.tutorWord = "fish";
      t.tutorLettersOrder = "sihf";
    }
    return t;
  }
};

}  // namespace tg
