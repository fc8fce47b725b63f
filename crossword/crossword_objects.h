// The crossword's share of the game objects: the level loader for the run, and the dictionary and the
// progress of the current language, made anew when it changes.
#pragma once

#include <memory>

namespace tg {

class AnagramLoader;
class DictionaryManager;
class PlayerProgress;

class CrosswordObjects {
 public:
  CrosswordObjects();
  ~CrosswordObjects();

  // Makes the level loader.
  void Setup();
  void UpdateByLanguage();

  tg::AnagramLoader* AnagramLoader() { return anagramLoader_.get(); }
  tg::DictionaryManager* DictionaryManager() { return dictionaryManager_.get(); }
  tg::PlayerProgress* PlayerProgress() { return playerProgress_.get(); }

 private:
  std::unique_ptr<tg::AnagramLoader> anagramLoader_;
  std::unique_ptr<tg::DictionaryManager> dictionaryManager_;
  std::unique_ptr<tg::PlayerProgress> playerProgress_;
};

}  // namespace tg
