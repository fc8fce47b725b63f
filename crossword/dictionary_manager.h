// Word validity for one game language: the dictionary with definitions (indexed by first letter), the
// words always accepted and the words always refused.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_language.h"

namespace tg {

struct WordDict {
  std::string word;
  std::string definition;
};

class DictionaryManager {
 public:
  // Builds the three bases of the current game language.
  DictionaryManager();
  explicit DictionaryManager(GameLanguage language);

  // First letter (lower-cased, one code point as UTF-8) to the entries in file order.
  std::map<std::string, std::vector<WordDict>> wordsBase;
  std::vector<std::string> additionalWordsBase;  // lower-cased, trimmed
  std::vector<std::string> excludeWordsBase;     // lower-cased, trimmed

  GameLanguage language() const { return language_; }

  // Lower-cased and trimmed: refused when excluded, accepted when listed, else looked up in its bucket.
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
  void SetupWordBase2();
  void SetupAdditionalWordsBase();
  void SetupExcludeWordsBase();

  // The dictionary index built from the text of a "dict" asset of `language`.
  static std::map<std::string, std::vector<WordDict>> BuildWordsBase(std::string text, GameLanguage language);

 private:
  std::optional<std::string> LoadAsset(const char* name) const;

  GameLanguage language_;
};

}  // namespace tg
