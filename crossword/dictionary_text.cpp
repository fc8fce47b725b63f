/*
 * Turns found words into rich text for the dictionary views. CrossFoundWords gathers them from a
 * controller, the one-argument FillDictionary fetches the dictionary through the hub, and the
 * longer overload sorts and formats, asking GetWordDefinition for each word.
 */
#include "crossword/dictionary_text.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "crossword/cross_controller.h"
#include "crossword/current_game_language.h"
#include "crossword/dictionary_manager.h"

namespace tg {

std::string GetWordDefinition(const DictionaryManager* dictionary, GameLanguage language,
                              std::string_view word) {
  // A null dictionary and a word without an entry share the fallback below; a definition that is
  // found but empty is returned empty.
  if (dictionary)
    if (std::optional<std::string> definition = dictionary->FindDefinition(word)) return *definition;
  return language == GameLanguage::English ? " definition not found" : " определение не найдено";
}

std::string FillDictionary(std::vector<std::string> words, const DictionaryManager* dictionary,
                           GameLanguage language) {
  // Sorts the by-value copy by character codes, so the caller's order stays and duplicates each
  // keep a line.
  std::sort(words.begin(), words.end());
  std::string text;
  for (const std::string& word : words)
    text += "<b>" + word + "</b><color=#ffffffff>: " + GetWordDefinition(dictionary, language, word) +
            "</color>\n\n";
  return text;
}

std::string FillDictionary(std::vector<std::string> words) {
  GameManager* hub = GameManager::Find();
  // Without a hub or its objects the words are still listed, with the fallback text.
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  return FillDictionary(std::move(words), objects ? objects->DictionaryManager() : nullptr,
                        CurrentGameLanguage());
}

std::vector<std::string> CrossFoundWords(const CrossController& controller) {
  std::vector<std::string> words;
  for (const Word& word : controller.GetBoard().FoundWords()) words.push_back(word.text);
  const std::vector<std::string>& secret = controller.GetFoundExistWords();
  words.insert(words.end(), secret.begin(), secret.end());
  return words;
}

}  // namespace tg
