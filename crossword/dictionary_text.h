// The text of the found-words dictionary views: each word in bold with its definition.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game_language.h"

namespace tg {

class CrossController;
class DictionaryManager;

// The definition of the first entry of the word, or " definition not found" (English) and
// " определение не найдено" (any other language).
std::string GetWordDefinition(const DictionaryManager* dictionary, GameLanguage language,
                              std::string_view word);
// The words in ascending order, each as "<b>word</b><color=#ffffffff>: definition</color>" and a blank line.
std::string FillDictionary(std::vector<std::string> words, const DictionaryManager* dictionary,
                           GameLanguage language);
// The same with the hub's dictionary and game language.
std::string FillDictionary(std::vector<std::string> words);
// The board words found in the controller's level, then its secret words.
std::vector<std::string> CrossFoundWords(const CrossController& controller);

}  // namespace tg
