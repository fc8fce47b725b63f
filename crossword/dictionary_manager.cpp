#include "crossword/dictionary_manager.h"

#include <utility>

#include "crossword/current_game_language.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "ui/text_asset_by_language.h"

namespace tg {

namespace {

// The word lower-cased and trimmed (engine::Trim of engine::ToLowerUtf8), into a buffer on the stack for
// any word a wheel can spell, so that a check allocates nothing.
class Normalized {
 public:
  explicit Normalized(std::string_view word) {
    // A malformed byte grows into U+FFFD's three.
    out_ = 3 * word.size() <= sizeof local_ ? local_ : (heap_.resize(3 * word.size()), heap_.data());
    if (!Letters(word)) Any(word);
  }
  Normalized(const Normalized&) = delete;
  Normalized& operator=(const Normalized&) = delete;

  std::string_view view() const { return {out_, size_}; }

 private:
  // What a wheel types: ASCII and the basic Cyrillic letters (U+0400..U+045F), nothing to trim at either
  // end. False, having written nothing that counts, for any other word.
  bool Letters(std::string_view word) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
    const size_t n = word.size();
    if (n == 0 || bytes[0] <= ' ' || bytes[n - 1] <= ' ') return false;
    char* out = out_;  // a local: the stores below cannot then alias the member
    size_t size = 0;
    for (size_t pos = 0; pos < n;) {
      const unsigned char lead = bytes[pos];
      if (lead < 0x80) {
        out[size++] = static_cast<char>(lead >= 'A' && lead <= 'Z' ? lead + 0x20 : lead);
        ++pos;
        continue;
      }
      if ((lead != 0xD0 && lead != 0xD1) || pos + 1 == n || (bytes[pos + 1] & 0xC0) != 0x80) return false;
      unsigned c = (lead & 0x1Fu) << 6 | (bytes[pos + 1] & 0x3Fu);
      if (c >= 0x0460) return false;
      c += c < 0x0410 ? 0x50 : c < 0x0430 ? 0x20 : 0;  // Ѐ..Џ (Ё among them), А..Я
      out[size++] = static_cast<char>(0xC0 | c >> 6);
      out[size++] = static_cast<char>(0x80 | (c & 0x3F));
      pos += 2;
    }
    size_ = size;
    return true;
  }

  void Any(std::string_view word) {
    size_t size = 0;
    for (size_t pos = 0; pos < word.size();) {
      const char32_t c = engine::ToLower(engine::DecodeUtf8(word, pos));
      const bool space = engine::IsWhiteSpace(c);
      if (space && size == 0) continue;
      std::string encoded;
      engine::AppendUtf8(encoded, c);
      for (char b : encoded) out_[size++] = b;
      if (!space) size_ = size;  // up to the last letter that is not white space
    }
  }

  char local_[96];
  std::string heap_;
  char* out_ = nullptr;
  size_t size_ = 0;
};

}  // namespace

DictionaryManager::DictionaryManager() : DictionaryManager(CurrentGameLanguage()) {}

DictionaryManager::DictionaryManager(GameLanguage language) : language_(language) {
  SetupWordBase2();
}

DictionaryManager::DictionaryManager(GameLanguage language, std::string dictionary, std::string_view accepted,
                                     std::string_view refused)
    : language_(language) {
  Build(std::move(dictionary), accepted, refused);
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
    std::string word(Normalized(line).view());
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

WordMap DictionaryManager::BuildWordsBase(std::string text, GameLanguage language) {
  size_t minLength = 3;
  if (language == GameLanguage::Russian) {
    // Only the lower-case letter: the level files write "е" for it, and "Ё" is left as it is.
    text = engine::Replace(text, "ё", "е");
    minLength = 2;
  }
  WordMap base;
  int withoutColon = 0;
  for (const std::string& line : engine::SplitLines(text)) {
    if (engine::Trim(line).empty()) continue;
    std::optional<WordDict> entry = GetWordDictFromTextLine(line);
    if (!entry) {
      ++withoutColon;
      continue;
    }
    if (engine::Utf8Length(entry->word) < minLength) continue;
    // Keyed as a check compares: an entry written "Dog" is found by "dog". The first entry wins.
    base.try_emplace(std::string(Normalized(entry->word).view()), std::move(entry->definition));
  }
  if (withoutColon > 0)
    engine::Log::Warning("Dictionary: " + std::to_string(withoutColon) + " lines without a colon skipped");
  return base;
}

void DictionaryManager::SetupWordBase2() {
  Build(LoadWordsBase().value_or(std::string()), LoadAdditionalWordsBase().value_or(std::string()),
        LoadExcludeWordsBase().value_or(std::string()));
}

void DictionaryManager::Build(std::string dictionary, std::string_view accepted, std::string_view refused) {
  wordsBase = BuildWordsBase(std::move(dictionary), language_);
  const std::vector<std::string> additional = LoadBase(accepted);
  const std::vector<std::string> refusedWords = LoadBase(refused);
  const WordSet excluded(std::vector<std::string_view>(refusedWords.begin(), refusedWords.end()));
  std::vector<std::string_view> words;
  words.reserve(wordsBase.size() + additional.size());
  for (const auto& [word, definition] : wordsBase)
    if (!excluded.contains(word)) words.push_back(word);
  for (const std::string& word : additional)
    if (!excluded.contains(word)) words.push_back(word);
  accepted_ = WordSet(words);
}

bool DictionaryManager::CheckWordExist(std::string_view word) const {
  // An empty word is in no list: the set never holds one.
  return accepted_.contains(Normalized(word).view());
}

std::optional<std::string> DictionaryManager::FindDefinition(std::string_view word) const {
  auto it = wordsBase.find(Normalized(word).view());
  if (it == wordsBase.end()) return std::nullopt;
  return it->second;
}

}  // namespace tg
