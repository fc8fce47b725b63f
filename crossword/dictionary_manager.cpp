#include "crossword/dictionary_manager.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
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
    if (3 * word.size() > sizeof local_) {
      heap_ = std::make_unique<char[]>(3 * word.size());
      out_ = heap_.get();
    }
    if (Whole(word)) return;
    if (!Letters(word)) Any(word);
    hash_ = WordSet::Hash(view());
  }
  Normalized(const Normalized&) = delete;
  Normalized& operator=(const Normalized&) = delete;

  std::string_view view() const { return {out_, size_}; }
  // WordSet::Hash of view().
  uint64_t hash() const { return hash_; }

 private:
  // A word all of ASCII or all of А..я and р..џ, nothing to trim: eight bytes a step and the last eight
  // (or the whole short word) in one more, overlapping, step, the hash made from the bytes in hand. False
  // for any other word.
  bool Whole(std::string_view word) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
    const size_t n = word.size();
    if (n == 0 || bytes[0] <= ' ' || bytes[n - 1] <= ' ') return false;
    uint64_t hash = WordSet::HashStart(n);
    uint64_t rest = 0;
    if (n >= 8) {
      size_t pos = 0;
      for (; pos + 8 <= n; pos += 8) {
        uint64_t eight;
        std::memcpy(&eight, bytes + pos, sizeof eight);
        if (!EightAscii(eight) && !FourCyrillic(eight)) return false;
        std::memcpy(out_ + pos, &eight, sizeof eight);
        hash = WordSet::HashBlock(hash, eight);
      }
      if (pos < n) {
        // Starting on a lead byte or ASCII, as the checks make sure, so on a letter.
        uint64_t last;
        std::memcpy(&last, bytes + n - 8, sizeof last);
        if (!EightAscii(last) && !FourCyrillic(last)) return false;
        std::memcpy(out_ + n - 8, &last, sizeof last);
        rest = last >> (64 - 8 * (n - pos));
      }
    } else {
      if (n >= 4) {
        uint32_t low, high;
        std::memcpy(&low, bytes, sizeof low);
        std::memcpy(&high, bytes + n - 4, sizeof high);
        rest = low | static_cast<uint64_t>(high) << (8 * (n - 4));
      } else {
        rest = bytes[0] | static_cast<uint64_t>(bytes[n / 2]) << (8 * (n / 2)) |
               static_cast<uint64_t>(bytes[n - 1]) << (8 * (n - 1));
      }
      if (!EightAscii(rest)) return false;  // the zeros above the word stay zeros
      std::memcpy(out_, &rest, sizeof rest);  // the buffer holds three bytes a byte of the word
    }
    size_ = n;
    hash_ = WordSet::HashFinish(hash, rest);
    return true;
  }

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
      if ((lead & 0xFE) != 0xD0 || pos + 1 == n || (bytes[pos + 1] & 0xC0) != 0x80) return false;
      const uint16_t lower = kCyrillicLower[(lead & 1) << 6 | (bytes[pos + 1] & 0x3F)];
      if (lower == 0) return false;
      out[size++] = static_cast<char>(lower >> 8);
      out[size++] = static_cast<char>(lower & 0xFF);
      pos += 2;
    }
    size_ = size;
    return true;
  }

  static_assert(std::endian::native == std::endian::little, "the eight-byte steps are little-endian");
  static constexpr uint64_t kHighBits = 0x8080808080808080ull;

  static bool EightAscii(uint64_t& eight) {
    if ((eight & kHighBits) != 0) return false;
    // A byte's high bit set where it is 'A'..'Z' (no byte carries into the next below 0x80).
    const uint64_t upper = (eight + 0x3F3F3F3F3F3F3F3Full) & ~(eight + 0x2525252525252525ull) & kHighBits;
    eight |= upper >> 2;
    return true;
  }

  // Four two-byte letters of А..я and р..џ lower-cased at once, a letter a 16-bit lane (lead byte low,
  // continuation high); false, changing nothing, for anything else (Ѐ..Џ, other scripts, ASCII, a letter
  // cut by the eight bytes), which the letter-a-step path then takes.
  static bool FourCyrillic(uint64_t& eight) {
    constexpr uint64_t kLane = 0x0001000100010001ull;
    if ((eight & 0x00FE00FE00FE00FEull) != 0x00D000D000D000D0ull) return false;     // leads D0, D1
    if ((eight & 0xC000C000C000C000ull) != 0x8000800080008000ull) return false;     // continuations
    const uint64_t d1 = eight & kLane;                                                // lead D1
    const uint64_t six = eight >> 8 & 0x003F003F003F003Full;                          // continuation's bits
    const uint64_t from10 = (six + 0x0070007000700070ull) >> 7 & kLane;  // each lane below 0x40: no carry
    const uint64_t from20 = (six + 0x0060006000600060ull) >> 7 & kLane;
    const uint64_t from30 = (six + 0x0050005000500050ull) >> 7 & kLane;
    const uint64_t d0 = d1 ^ kLane;
    // D1 past џ is no basic letter; D0 below А is Ѐ..Џ, whose lower case takes the other lead.
    if (((d1 & from20) | (d0 & (from10 ^ kLane))) != 0) return false;
    const uint64_t firstHalf = d0 & from10 & (from20 ^ kLane);  // А..П: D0 90..9F -> D0 B0..BF
    const uint64_t secondHalf = d0 & from20 & (from30 ^ kLane);  // Р..Я: D0 A0..AF -> D1 80..8F
    eight = eight + firstHalf * 0x2000 + secondHalf - secondHalf * 0x2000;
    return true;
  }
  // U+0400..U+045F by its two bytes (the lead's low bit, the continuation's six bits): the lower case's
  // two bytes; 0 past U+045F.
  static constexpr std::array<uint16_t, 128> kCyrillicLower = [] {
    std::array<uint16_t, 128> table{};
    for (unsigned i = 0; i < 128; ++i) {
      unsigned c = 0x400 + i;
      if (c >= 0x0460) continue;
      c += c < 0x0410 ? 0x50 : c < 0x0430 ? 0x20 : 0;  // Ѐ..Џ (Ё among them), А..Я
      table[i] = static_cast<uint16_t>((0xC0 | c >> 6) << 8 | (0x80 | (c & 0x3F)));
    }
    return table;
  }();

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
  std::unique_ptr<char[]> heap_;
  char* out_ = local_;
  size_t size_ = 0;
  uint64_t hash_ = 0;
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
  const Normalized normalized(word);
  return accepted_.contains(normalized.view(), normalized.hash());
}

std::optional<std::string> DictionaryManager::FindDefinition(std::string_view word) const {
  auto it = wordsBase.find(Normalized(word).view());
  if (it == wordsBase.end()) return std::nullopt;
  return it->second;
}

}  // namespace tg
