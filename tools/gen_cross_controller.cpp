/*
 * Builds word lists and offers them to the crossword search until one can be laid out. Each cycle
 * settles a base word, collects candidate words, cuts them to the wanted number, makes sure the
 * base word is among them and checks the minimum. Having no result from a cycle ends the whole
 * run, while an empty list only uses up that cycle. The word limits are shared state: the typed-in
 * list mode overwrites them, and the new values stay for later cycles.
 */
#include "tools/gen_cross_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/gen_anagramms.h"
#include "tools/gen_cross.h"
#include "tools/gen_random_word.h"
#include "tools/text_util.h"

namespace tg::tools {
using engine::Log::Info;

namespace {
std::string Joined(const std::vector<std::string>& words, const char* sep) {
  std::string s;
  for (const auto& w : words) s += w + sep;
  return s;
}
bool Holds(const std::vector<std::string>& words, const std::string& w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}
}  // namespace

// Splits at commas, trims and lower-cases, so " Cat, ,dog" gives "cat" and "dog". Repeated words
// are kept.
std::vector<std::string> GenCrossController::GetAnagramListFromField() const {
  std::vector<std::string> out;
  for (const std::string& piece : engine::SplitAny(anagrams, ",", engine::SplitOptions::removeEmpty)) {
    std::string w = engine::ToLowerUtf8(engine::Trim(piece));
    if (w.empty()) continue;
    engine::Log::Error("added " + w);
    out.push_back(w);
  }
  return out;
}

// Draws without replacement: each pick is erased from the caller's array, so no element is
// returned twice. When `needCount` reaches the array's size, the whole array comes back in random
// order; zero or less takes nothing.
std::vector<std::string> GenCrossController::GetRandomFromArray(std::vector<std::string>& array,
                                                                int needCount) {
  std::vector<std::string> out;
  while (static_cast<int>(out.size()) < needCount && !array.empty()) {
    int k = engine::Random::Range(0, static_cast<int>(array.size()));
    out.push_back(array[k]);
    array.erase(array.begin() + k);
  }
  return out;
}

std::vector<std::string> GenCrossController::GetSortedWords(const std::vector<std::string>& words, int max) {
  // Indexed by word length: up to 3 words of six letters, 4 of five, 5 of four, and so on to 8 of
  // one. Index 0 is not read.
  static const int kQuota[] = {0, 8, 7, 6, 5, 4, 3};
  std::vector<std::string> ordered = words;
  // Lengths are counted in characters, since a Cyrillic letter takes two bytes. Equal lengths keep
  // their input order, and the backward scan below therefore takes the later ones first.
  std::stable_sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
    return engine::Utf8Length(a) > engine::Utf8Length(b);
  });
  Info(Joined(ordered, ", "));
  std::vector<std::string> result;
  for (int len = 6; len >= 1; --len) {
    int taken = 0;
    for (int i = static_cast<int>(ordered.size()) - 1; i >= 0 && taken < kQuota[len]; --i) {
      if (static_cast<int>(engine::Utf8Length(ordered[i])) != len) continue;
      result.push_back(ordered[i]);
      ordered.erase(ordered.begin() + i);
      ++taken;
    }
    if (static_cast<int>(result.size()) >= max) break;
  }
  int missing = max - static_cast<int>(result.size());
  // What is left are words longer than six letters or beyond a quota, still longest first. They
  // fill the gap completely or not at all.
  if (missing > 0 && static_cast<int>(ordered.size()) >= missing)
    result.insert(result.end(), ordered.begin(), ordered.begin() + missing);
  Info("words count: " + std::to_string(result.size()));
  Info(Joined(result, ", "));
  return result;
}

std::optional<std::string> GenCrossController::DrawBaseWord() {
  // A list where no word can pass would make this loop endless; the draws are bounded and reported.
  for (int i = 0; i < maxBaseWordDraws; ++i) {
    std::string w = genRandomWord ? genRandomWord->GetRandom() : std::string();
    if (w.empty()) break;
    if (!needLetter.empty() && !engine::Contains(w, needLetter)) continue;
    if (excludeDict.IsWordInDict(w)) continue;
    // The layout may run in either direction, so the word has to fit the shorter side.
    if (genCross &&
        static_cast<float>(engine::Utf8Length(w)) > std::min(genCross->gridSizeX, genCross->gridSizeY))
      continue;
    return w;
  }
  engine::Log::Error("No base word: none of " + std::to_string(maxBaseWordDraws) +
                     " draws from the word list was usable (empty list, no word with \"" + needLetter +
                     "\", every word excluded, or none fits the grid)");
  return std::nullopt;
}

std::optional<std::vector<std::string>> GenCrossController::Cycle() {
  if (genFromWord) {
    baseWord_ = checkWord;
  } else if (genFromAnagrams) {
    baseWord_.clear();
  } else {
    std::optional<std::string> w = DrawBaseWord();
    if (!w) return std::nullopt;
    baseWord_ = *w;
  }
  // Decoded to code points so that one whole letter is picked, not a byte of it. The letter joins
  // only the pack; the base word stays as it was.
  std::u32string letters = engine::Utf8ToU32(extraLetters);
  std::string pack = baseWord_;
  if (!letters.empty())
    pack += engine::U32ToUtf8(
        std::u32string(1, letters[engine::Random::Range(0, static_cast<int>(letters.size()))]));

  std::vector<std::string> list;
  if (genFromAnagrams) {
    list = GetAnagramListFromField();
    if (list.empty()) {
      engine::Log::Error("The list of words is empty");
      return std::nullopt;
    }
    // The limits are set around the list so that it passes whole: 4 words give 3 and 5, `wanted`
    // becomes 5, and nothing is cut.
    baseWord_ = list.front();
    minWordsInCross = static_cast<int>(list.size()) - 1;
    maxWordsInCross = static_cast<int>(list.size()) + 1;
  } else if (genAnagramms) {
    list = genAnagramms->GenerateAnagrams(pack, minLetters, iterations);
  }
  Info(std::string(44, '='));
  Info("LettersPack:" + pack);
  Info("Anagrams:" + std::to_string(list.size()));
  Info(Joined(list, ","));

  // Outside the typed-in list mode one place is kept for the base word: a maximum of 3 cuts the
  // list to 2, and the insertion below can bring it back to 3.
  int wanted = maxWordsInCross - 1 + (genFromAnagrams ? 1 : 0);
  if (static_cast<int>(list.size()) > wanted) {
    Info("cut words num...");
    list = GetRandomFromArray(list, wanted);
  }
  Info(Joined(list, ","));
  Info("words:" + std::to_string(list.size()));
  if (!Holds(list, baseWord_)) list.insert(list.begin(), baseWord_);
  if (!genFromAnagrams && !disableSortWordsByLenght) list = GetSortedWords(list, maxWordsInCross);
  Info("final:" + Joined(list, ","));
  if (static_cast<int>(list.size()) < minWordsInCross - 1) {
    Info(baseWord_ + ": not found");
    return std::vector<std::string>{};
  }
  return list;
}

bool GenCrossController::Gen() {
  for (int cycle = 0; cycle < maxCycles; ++cycle) {
    std::optional<std::vector<std::string>> list = Cycle();
    if (!list) return false;
    if (list->empty()) continue;
    // Called before the layout search, so one run may report several lists that end up without a
    // layout.
    if (onGenerated) onGenerated(*list);
    if (genCross && genCross->Generate(*list)) return true;
  }
  engine::Log::Error("No layout after " + std::to_string(maxCycles) + " cycles");
  if (genCross && genCross->firstWordMisfits > 1)
    engine::Log::Error("The first word did not fit the grid in " +
                       std::to_string(genCross->firstWordMisfits) + " attempts");
  return false;
}

}  // namespace tg::tools
