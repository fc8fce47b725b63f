// Word validity for one game language: the dictionary with definitions, the words always accepted and the
// words always refused. A word check is one hash lookup of the normalised word in the set of the words the
// three lists accept, built once with the dictionary.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/game_language.h"
#include "crossword/word_set.h"

namespace tg {

struct WordDict {
  std::string word;
  std::string definition;
};

// Hashes std::string and std::string_view alike, so a lookup by view builds no string.
struct WordHash {
  using is_transparent = void;
  size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
};
// A word to the definition of its first entry.
using WordMap = std::unordered_map<std::string, std::string, WordHash, std::equal_to<>>;

class DictionaryManager {
 public:
  // Builds the three bases of the current game language.
  DictionaryManager();
  explicit DictionaryManager(GameLanguage language);
  // From the texts of the dictionary and of the lists of words always accepted and always refused.
  DictionaryManager(GameLanguage language, std::string dictionary, std::string_view accepted,
                    std::string_view refused);

  // The dictionary's words, lower-cased and trimmed, with their definitions.
  WordMap wordsBase;

  GameLanguage language() const { return language_; }

  // Lower-cased and trimmed: refused when excluded, accepted when listed, else looked up in the dictionary.
  // An empty word is refused.
  bool CheckWordExist(std::string_view word) const;
  // The definition of the first entry of the word (compared lower-cased and trimmed); none when absent.
  std::optional<std::string> FindDefinition(std::string_view word) const;

  std::optional<std::string> LoadWordsBase() const;
  std::optional<std::string> LoadAdditionalWordsBase() const;
  std::optional<std::string> LoadExcludeWordsBase() const;
  static std::string GetFolderByGameLanguage(GameLanguage language);
  // "word:definition", both trimmed, the definition everything after the first colon; none without one.
  static std::optional<WordDict> GetWordDictFromTextLine(std::string_view line);
  // Lines at "\r" and "\n", each lower-cased and trimmed, blank ones dropped.
  static std::vector<std::string> LoadBase(std::string_view text);
  // Builds the dictionary and the two lists of the language, and the set of the words they accept.
  void SetupWordBase2();

  // The dictionary built from the text of a "dict" asset of `language`.
  static WordMap BuildWordsBase(std::string text, GameLanguage language);

 private:
  std::optional<std::string> LoadAsset(const char* name) const;
  void Build(std::string dictionary, std::string_view accepted, std::string_view refused);

  GameLanguage language_;
  WordSet accepted_;  // (dictionary + always accepted) - always refused
};

}  // namespace tg
