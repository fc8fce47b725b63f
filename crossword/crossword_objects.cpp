#include "crossword/crossword_objects.h"

#include "crossword/anagram_loader.h"
#include "crossword/dictionary_manager.h"
#include "crossword/player_progress.h"

namespace tg {

CrosswordObjects::CrosswordObjects() = default;
CrosswordObjects::~CrosswordObjects() = default;

void CrosswordObjects::Setup() {
  anagramLoader_ = std::make_unique<tg::AnagramLoader>();
  anagramLoader_->Setup();
}

void CrosswordObjects::UpdateByLanguage() {
  dictionaryManager_ = std::make_unique<tg::DictionaryManager>();
  if (anagramLoader_) anagramLoader_->UpdateWordsByLanguage();
  playerProgress_ = std::make_unique<tg::PlayerProgress>();
}

}  // namespace tg
