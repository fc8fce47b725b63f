#include "crossword/crossword_objects.h"

#include "crossword/anagram_loader.h"
#include "crossword/dictionary_manager.h"
#include "crossword/player_progress.h"

namespace tg {

CrosswordObjects::CrosswordObjects() = default;
CrosswordObjects::~CrosswordObjects() = default;

void CrosswordObjects::Setup() {
  // Its file is read by UpdateByLanguage, which follows, or on first use: reading it here as well would
  // double the start-up's longest frame.
  anagramLoader_ = std::make_unique<tg::AnagramLoader>();
}

void CrosswordObjects::UpdateByLanguage() {
  dictionaryManager_ = std::make_unique<tg::DictionaryManager>();
  if (anagramLoader_) anagramLoader_->UpdateWordsByLanguage();
  playerProgress_ = std::make_unique<tg::PlayerProgress>();
}

}  // namespace tg
