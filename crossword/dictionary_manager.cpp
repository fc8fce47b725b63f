#include "crossword/dictionary_manager.h"

#include <algorithm>

#include "crossword/current_game_language.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "ui/text_asset_by_language.h"

namespace tg {

namespace {

std::string NormalizedInput(std::string_view word) {
  return engine::Trim(engine::ToLowerUtf8(word));
}

// The bucket key: the first code point, lower-cased.
std::string FirstLetterKey(std::string_view word) {
  size_t pos = 0;
  return engine::U32ToUtf8(engine::ToLower(engine::DecodeUtf8(word, pos)));
}

bool Listed(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

DictionaryManager::DictionaryManager() : DictionaryManager(CurrentGameLanguage()) {}

DictionaryManager::DictionaryManager(GameLanguage language) : language_(language) {
  SetupWordBase2();
}

std::string DictionaryManager::GetFolderByGameLanguage(GameLanguage language) {
  return TextAssetByLanguage::GetFolderByGameLanguage(language);
}

std::optional<std::string> DictionaryManager::LoadAsset(const char* name) const {
  const std::string path = GetFolderByGameLanguage(language_) + "/" + name;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) engine::Log::Error("No word list at \"" + path + "\"");
  return text;
}

std::optional<std::string> DictionaryManager::LoadWordsBase() const {
  return LoadAsset("dict");
}

std::optional<std::string> DictionaryManager::LoadAdditionalWordsBase() const {
  return LoadAsset("additionalDict");
}

std::optional<std::string> DictionaryManager::LoadExcludeWordsBase() const {
  return LoadAsset("excludeDict");
}

std::optional<WordDict> DictionaryManager::GetWordDictFromTextLine(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return WordDict{engine::Trim(line.substr(0, colon)), engine::Trim(line.substr(colon + 1))};
}

std::vector<std::string> DictionaryManager::LoadBase(std::string_view text) {
  std::vector<std::string> words;
  for (const std::string& line : engine::SplitLines(text)) {
    std::string word = NormalizedInput(line);
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

std::map<std::string, std::vector<WordDict>> DictionaryManager::BuildWordsBase(std::string text,
                                                                               GameLanguage language) {
  size_t minLength = 3;
  if (language == GameLanguage::Russian) {
    // Only the lower-case letter: the level files write "е" for it, and "Ё" is left as it is.
    text = engine::Replace(text, "ё", "е");
    minLength = 2;
  }
  std::map<std::string, std::vector<WordDict>> base;
  int withoutColon = 0;
  for (const std::string& line : engine::SplitLines(text)) {
    if (engine::Trim(line).empty()) continue;
    std::optional<WordDict> entry = GetWordDictFromTextLine(line);
    if (!entry) {
      ++withoutColon;
      continue;
    }
    if (engine::Utf8Length(entry->word) < minLength) continue;
    std::string key = FirstLetterKey(entry->word);
    base[std::move(key)].push_back(std::move(*entry));
  }
  if (withoutColon > 0)
    engine::Log::Warning("Dictionary: " + std::to_string(withoutColon) + " lines without a colon skipped");
  return base;
}

void DictionaryManager::SetupWordBase2() {
  wordsBase = BuildWordsBase(LoadWordsBase().value_or(std::string()), language_);
  SetupAdditionalWordsBase();
  SetupExcludeWordsBase();
}

void DictionaryManager::SetupAdditionalWordsBase() {
  additionalWordsBase = LoadBase(LoadAdditionalWordsBase().value_or(std::string()));
}

void DictionaryManager::SetupExcludeWordsBase() {
  excludeWordsBase = LoadBase(LoadExcludeWordsBase().value_or(std::string()));
}

bool DictionaryManager::CheckWordExist(std::string_view word) const {
  const std::string w = NormalizedInput(word);
  if (w.empty()) return false;
  if (Listed(excludeWordsBase, w)) return false;
  if (Listed(additionalWordsBase, w)) return true;
  auto bucket = wordsBase.find(FirstLetterKey(w));
  if (bucket == wordsBase.end()) return false;
  return std::any_of(bucket->second.begin(), bucket->second.end(),
                     [&](const WordDict& entry) { return entry.word == w; });
}

std::optional<std::string> DictionaryManager::FindDefinition(std::string_view word) const {
  const std::string w = NormalizedInput(word);
  if (w.empty()) return std::nullopt;
  auto bucket = wordsBase.find(FirstLetterKey(w));
  if (bucket == wordsBase.end()) return std::nullopt;
  for (const WordDict& entry : bucket->second)
    if (entry.word == w) return entry.definition;
  return std::nullopt;
}

}  // namespace tg
