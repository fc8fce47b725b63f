// What the core needs of the crossword progress of the current language.
#pragma once

namespace tg {

class IPlayerProgress {
 public:
  virtual ~IPlayerProgress() = default;
  virtual int GetCurrentLevelId() const = 0;
  virtual void SetCurrentLevelId(int levelId) = 0;
  // Plays an earlier level again without touching the stored progress of the current one; a level not
  // below the current one is simply made current.
  virtual void ReplayLevel(int levelId) = 0;
};

}  // namespace tg
