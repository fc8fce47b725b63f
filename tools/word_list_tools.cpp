/*
 * Builds the word lists of the minigames and duels, saves them through FileSaver, and checks
 * finished lists against a dictionary. Several generators score or group words by the anagrams
 * another object finds; the caller sets those pointers before Run and keeps ownership. Most Run
 * methods collect everything and end in one save, whereas FilterWordsForCrabGame appends word by
 * word, so earlier results stay on disk when a later append fails. CheckMinigameLists writes
 * nothing: it reads back the comma-separated lines that PirateLevelList produces and returns its
 * findings as a report.
 */
#include "tools/word_list_tools.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/file_saver.h"
#include "tools/gen_anagramms.h"
#include "tools/gen_random_word.h"
#include "tools/level_record.h"

namespace tg::tools {

namespace {

// Counts code points rather than bytes: "кот" takes six bytes in UTF-8 but has length 3.
size_t Letters(const std::string& w) {
  return engine::Utf8Length(w);
}

// The words longest first; equal lengths keep their order.
void LongestFirst(std::vector<std::string>& words) {
  std::stable_sort(words.begin(), words.end(),
                   [](const std::string& a, const std::string& b) { return Letters(a) > Letters(b); });
}

// An empty word gives true, because all_of holds for an empty range and the lambda with front()
// never runs.
bool OneRepeatedLetter(const std::u32string& w) {
  return std::all_of(w.begin(), w.end(), [&](char32_t c) { return c == w.front(); });
}

// Trimming and lower-casing here mean that lookups must normalise their word the same way. The
// set's sorted order also gives DragWordsGen a starting order that doesn't depend on the order of
// the dictionary's lines.
std::set<std::string> DictWords(const TextAsset& dict) {
  std::set<std::string> words;
  for (const std::string& line : engine::SplitLines(dict.text)) {
    std::string w = engine::ToLowerUtf8(engine::Trim(DictLineWord(line)));
    if (!w.empty()) words.insert(w);
  }
  return words;
}

}  // namespace

std::string DictLineWord(std::string_view line) {
  size_t colon = line.find(':');
  return std::string(colon == std::string_view::npos ? line : line.substr(0, colon));
}

std::string PirateLevelList(const std::vector<std::vector<std::string>>& levels) {
  std::string out;
  for (const auto& level : levels) {
    for (const std::string& w : level) out += w + ",";
    out += "\n";
  }
  return out;
}

// With `word` "кот" and the anagrams "кот", "ток" and "от", the sum is 3: the word itself and the
// two-letter one don't count.
int CountLettersOfAnagrams(const std::vector<std::string>& anagrams, const std::string& word) {
  int sum = 0;
  for (const std::string& a : anagrams) {
    size_t n = Letters(a);
    if (n > 2 && a != word) sum += static_cast<int>(n);
  }
  return sum;
}

void DuelWordList::Load(std::string_view text) {
  dict = engine::SplitLines(text);
}

std::string DuelWordList::GetWordById(int id) const {
  if (id < 0 || id >= Count()) return {};
  return dict[id];
}

bool SharkLevelsGen::Run() {
  levels.clear();
  if (filename.empty()) {
    engine::Log::Error("Дай имя файлу!");
    return false;
  }
  if (!genAnagramms || !randomWord) return false;
  // The list may repeat a word, so the stop test compares against the number of distinct words;
  // the raw list size might never be reached.
  const std::set<std::string> distinct(randomWord->dict.begin(), randomWord->dict.end());
  std::set<std::string> drawn;
  while (maxLevels <= 0 || static_cast<int>(levels.size()) < maxLevels) {
    // Every word drawn: no new draw can succeed, so the routine stops (the scene would hang here).
    if (drawn.size() >= distinct.size()) break;
    std::string source;
    // Draws again until a word turns up that was not used before. When `maxDraws` draws bring
    // none, `source` stays empty and ends the outer loop, which matters when `maxLevels` sets no
    // limit.
    for (int tries = 0; tries < maxDraws; ++tries) {
      std::string w = randomWord->GetRandom();
      if (!drawn.count(w)) {
        source = w;
        break;
      }
    }
    if (source.empty()) break;
    // Recorded before the anagram test, so a word with too few anagrams is not tried again and
    // still counts towards exhausting the list.
    drawn.insert(source);
    std::vector<std::string> anagrams = genAnagramms->GenerateAnagrams(source, 3, interations);
    if (anagrams.size() <= 4) continue;
    LongestFirst(anagrams);
    // Runs after the sort, so an added source stays in front whatever its length.
    // CheckMinigameLists takes the first word of a line as the letters available to the whole
    // level.
    if (std::find(anagrams.begin(), anagrams.end(), source) == anagrams.end())
      anagrams.insert(anagrams.begin(), source);
    levels.push_back(std::move(anagrams));
  }
  engine::Log::Info(engine::Format("Найдено: {0}", static_cast<int>(levels.size())));
  return FileSaver::Save(filename + ".txt", PirateLevelList(levels));
}

bool GenLevelsFromCrossJson::Run(const TextAsset& jsonFile) {
  levels.clear();
  if (fileName.empty()) {
    engine::Log::Error("Дай имя файлу!");
    return false;
  }
  std::vector<NumberedLine> records = NumberedPieces(jsonFile.text, "\r\n");
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    std::string error;
    std::optional<PlayerWordsData> record = ParseLevel(it->text, &error);
    if (!record) {
      // A record that doesn't parse is logged with its position and left out; the return value
      // reflects only the save.
      engine::Log::Error(jsonFile.At(it->number) + error);
      continue;
    }
    std::vector<std::string> words;
    for (const Word& w : record->words) words.push_back(w.text);
    levels.push_back(std::move(words));
  }
  return FileSaver::Save(fileName, PirateLevelList(levels));
}

void GetRangeWordsForCrabGames::Load(std::string_view wordsText) {
  wordPoints.clear();
  // Blank lines are dropped, but a kept line is stored untrimmed, so surrounding spaces stay part
  // of the word.
  for (const std::string& line : engine::SplitLines(wordsText))
    if (!engine::Trim(line).empty()) wordPoints.push_back({line, 0});
  engine::Log::Info(engine::Format("Loaded {0} words", static_cast<int>(wordPoints.size())));
}

bool GetRangeWordsForCrabGames::Run() {
  if (!anagramGen) return false;
  for (size_t i = 0; i < wordPoints.size(); ++i) {
    WordPoints& wp = wordPoints[i];
    wp.points =
        CountLettersOfAnagrams(anagramGen->GenerateAnagrams(wp.word, minLetters, iterations), wp.word);
    engine::Log::Info(engine::Format("{0}:{1}", static_cast<int>(i), wp.word));
  }
  // Sorting a copy leaves `wordPoints` in load order. The sort is stable, so words with equal
  // points keep that order in the file as well.
  std::vector<WordPoints> sorted = wordPoints;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const WordPoints& a, const WordPoints& b) { return a.points < b.points; });
  std::string out;
  for (const WordPoints& wp : sorted) out += wp.word + " " + std::to_string(wp.points) + "\n";
  return FileSaver::Save(fileName, out);
}

bool FilterWordsForCrabGame::Step() {
  if (!getRandomWordFromList || !anagramGen) return false;
  // Past the last word of the list: the routine stops instead of reading past the end.
  if (currentId < 0 || currentId >= getRandomWordFromList->Count()) return false;
  // The output file is read once, on the first step that has a word to handle; later steps rely on
  // `existing_`, which each successful append keeps up to date.
  if (!loadedExisting_) {
    loadedExisting_ = true;
    if (std::optional<std::string> text = ReadTextFile(FileSaver::PathOf(fileName)))
      for (std::string& entry : engine::SplitLines(*text)) existing_.insert(std::move(entry));
  }
  const std::string word = getRandomWordFromList->GetWordById(currentId);
  std::vector<std::string> found = anagramGen->GenerateAnagrams(word, minLetters, iterations);
  const int points = CountLettersOfAnagrams(found, word);
  const bool good = IsGood(points);
  if (good && !existing_.count(word)) {
    // The word joins `existing_` only after the append succeeds, so if the list repeats a word
    // whose append failed, it is tried again.
    if (FileSaver::SaveAppend(fileName, word)) {
      existing_.insert(word);
      ++appended;
    } else {
      failed = true;
    }
  }
  std::string list;
  for (const std::string& f : found) list += f + ", ";
  engine::Log::Info(
      engine::Format("{0}: word:{1}: {2} : {3}: {4}", currentId, word, points, good ? "good" : "poor", list));
  // Moves on after a failed append too, so one bad write doesn't stop the routine; `failed` keeps
  // it for Run's result.
  ++currentId;
  return true;
}

bool FilterWordsForCrabGame::Run() {
  while (Step()) {
  }
  return !failed;
}

std::string GetAll6LetterWords::OutputName() const {
  return engine::Format("{0}_{1}-{2}_letterWords.txt", fileName, letterCountMin, letterCountMax);
}

bool GetAll6LetterWords::Run(const TextAsset& text) {
  if (fileName.empty()) {
    engine::Log::Error("Дайте имя файлу!");
    return false;
  }
  std::string out;
  for (const std::string& line : engine::SplitLines(text.text)) {
    const std::string word = DictLineWord(line);
    const int n = static_cast<int>(Letters(word));
    // Both bounds are inclusive. The length covers only the part before the colon: "кот:5" counts
    // as 3 letters and is written as "кот" with `onlyWords`, otherwise as the full line.
    if (n >= letterCountMin && n <= letterCountMax) out += (onlyWords ? word : line) + "\n";
  }
  return appendToExist ? FileSaver::SaveAppend(OutputName(), out) : FileSaver::Save(OutputName(), out);
}

bool DragWordsGen::Run(const TextAsset& dict, const TextAsset& candidates, const TextAsset& exclude) {
  words.clear();
  const std::set<std::string> known = DictWords(dict);
  const std::set<std::string> excluded = DictWords(exclude);
  std::vector<std::string> pool;
  std::set<std::string> seen;
  // Without candidates, the dictionary itself is the source; its words then pass through the same
  // filters.
  const std::vector<std::string> source = candidates.text.empty()
                                              ? std::vector<std::string>(known.begin(), known.end())
                                              : engine::SplitLines(candidates.text);
  const std::string tutor = engine::ToLowerUtf8(engine::Trim(tutorWord));
  for (const std::string& line : source) {
    const std::string w = engine::ToLowerUtf8(engine::Trim(DictLineWord(line)));
    const std::u32string letters = engine::Utf8ToU32(w);
    const int n = static_cast<int>(letters.size());
    if (n < minLetters || n > maxLetters || OneRepeatedLetter(letters)) continue;
    // The insert into `seen` comes last and does two jobs: it records a word that passed the other
    // tests and rejects its second appearance.
    if (!known.count(w) || excluded.count(w) || w == tutor || !seen.insert(w).second) continue;
    pool.push_back(w);
  }
  // Fisher-Yates with the seeded generator: the same seed gives the same list.
  for (int i = static_cast<int>(pool.size()) - 1; i > 0; --i)
    std::swap(pool[i], pool[engine::Random::Range(0, i + 1)]);
  // Cutting after the shuffle makes the kept words a random sample instead of the first ones in
  // source order. A `count` of 0 or less keeps the whole pool.
  if (count > 0 && static_cast<int>(pool.size()) > count) pool.resize(count);
  // The tutorial word is written on top of `count` and is not added to `words`: with 300 picked
  // words the file has 301 lines.
  std::string out = tutor.empty() ? "" : tutor + "\n";
  for (const std::string& w : pool) out += w + "\n";
  words = std::move(pool);
  engine::Log::Info(engine::Format("Drag words: {0}", static_cast<int>(words.size())));
  return FileSaver::Save(fileName, out);
}

MinigameListReport CheckMinigameLists(const TextAsset& pirateLevels, const TextAsset& dragWords,
                                      const TextAsset& dict, int minLength) {
  MinigameListReport r;
  const std::set<std::string> known = DictWords(dict);
  for (const NumberedLine& line : NumberedPieces(pirateLevels.text, "\r\n")) {
    std::vector<std::string> items = engine::SplitAny(line.text, ",", engine::SplitOptions::removeEmpty);
    if (items.empty()) continue;
    ++r.pirateLevels;
    // Holds how often each letter occurs in the level's first word, the supply that every word of
    // the line is measured against.
    std::map<char32_t, int> letters;
    for (char32_t c : engine::ToLower(engine::Utf8ToU32(engine::Trim(items.front())))) ++letters[c];
    for (const std::string& item : items) {
      const std::string w = engine::ToLowerUtf8(engine::Trim(item));
      ++r.pirateWords;
      if (!known.count(w))
        r.problems.push_back(pirateLevels.At(line.number) + w + " is not in the dictionary");
      const std::u32string u = engine::Utf8ToU32(w);
      if (static_cast<int>(u.size()) < minLength)
        r.problems.push_back(pirateLevels.At(line.number) + w + " is shorter than " +
                             std::to_string(minLength));
      // Compares letter counts, not mere presence: "кокон" needs two "к" where "молоко" has one,
      // so it is reported. Looking up a letter the first word lacks yields 0. The break limits
      // this check to one problem per word, though the dictionary and length checks may add their
      // own.
      std::map<char32_t, int> need;
      for (char32_t c : u) ++need[c];
      for (auto [c, k] : need)
        if (letters[c] < k) {
          r.problems.push_back(pirateLevels.At(line.number) + w + " is not made of the letters of " +
                               engine::Trim(items.front()));
          break;
        }
    }
  }
  for (const NumberedLine& line : NumberedPieces(dragWords.text, "\r\n")) {
    const std::string w = engine::ToLowerUtf8(engine::Trim(line.text));
    if (w.empty()) continue;
    ++r.dragWords;
    if (!known.count(w)) r.problems.push_back(dragWords.At(line.number) + w + " is not in the dictionary");
    // Independent of the dictionary check, so one drag word can be reported for both reasons.
    if (OneRepeatedLetter(engine::Utf8ToU32(w)))
      r.problems.push_back(dragWords.At(line.number) + w + " is one repeated letter");
  }
  return r;
}

}  // namespace tg::tools
