/*
 * Turns dictionary dumps and "word: definition" lists into cleaned word lists. Each Run walks its
 * input piece by piece, gathers output in a string and hands it to FileSaver; the HTML and CSV
 * dumps go through RunBatches, which writes in portions and reports where the last one began.
 * Tools that use SaveAppend add to their file, so a repeated run adds its result again.
 * DictReaderCSV writes the record layout that DictReaderCSVResult reads. Word lengths are counted
 * in letters, not bytes, because many words are Russian.
 */
#include "tools/dict_converters.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/file_saver.h"
#include "tools/number_format.h"
#include "tools/text_util.h"

namespace tg::tools {
using engine::Log::Error;
using engine::Log::Info;

// Callers return on false before writing, so no file is created with an empty name.
bool HasName(const std::string& filename, const char* message) {
  if (!filename.empty()) return true;
  Error(message);
  return false;
}

namespace {

// The tools that name a missing file after the frame's duration: one frame of the tool loop.
std::string FrameName() {
  return Num(1.0 / 60.0);
}

// The text searched for has a backslash before its closing quote, so it matches HTML whose quotes
// are escaped.
const char* const kNounLabel = "\"gp tg_pos\\\">noun";

// Removes commas and nothing else: "cat," becomes "cat", while blanks stay.
std::string WithoutSpace(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ',') out += c;
  return out;
}

// Trims both the stored entries and the word asked for, so stray blanks around either do not
// prevent a match.
class TrimmedSet {
 public:
  explicit TrimmedSet(const std::vector<std::string>& list) {
    for (const std::string& e : list) set_.insert(engine::Trim(e));
  }
  bool Holds(const std::string& word) const { return set_.count(engine::Trim(word)) > 0; }

 private:
  std::unordered_set<std::string> set_;
};
}  // namespace

// Walks the indices from start to n - 1 and writes a portion whenever count of them have gone by.
// With n 5, start 0, count 2 and step 1 it saves items 0-1, 2-3 and, after the loop, 4; afterBatch
// gets 2, 4 and 5, and 4 is returned, the beginning of the last portion. count measures indices,
// not items: with step 2, a count of 4 makes two items per portion. A start at or past n processes
// nothing and comes back unchanged.
int RunBatches(int n, int start, int count, int step, const std::string& file,
               const std::function<std::string(int)>& process, const std::function<void(int)>& afterBatch) {
  if (count < 1) count = 1;
  // A step of 0 would never advance the loop.
  if (step < 1) step = 1;
  std::string batch;
  for (int i = start; i < n; i += step) {
    if (i >= start + count) {
      Info("Last:" + std::to_string(i));
      FileSaver::SaveAppend(file, batch);
      if (afterBatch) afterBatch(i);
      batch.clear();
      start = i;
    }
    batch += process(i);
  }
  FileSaver::SaveAppend(file, batch);
  if (afterBatch) afterBatch(n);
  Info("End!");
  return start;
}

// Empty pieces are dropped, so ":cat: x" also gives "cat", and a line without a colon is returned
// whole. Blanks around the word are kept; callers that need it trimmed do so themselves.
std::string WordOfLine(const std::string& line) {
  std::vector<std::string> parts = engine::SplitAny(line, ":", engine::SplitOptions::removeEmpty);
  return parts.empty() ? std::string() : parts[0];
}

// The colon stays in the result: "cat: n. pet" gives ": n. pet". Callers that add their own colon
// have to allow for it.
std::string WholeDefinition(const std::string& line) {
  size_t colon = line.find(':');
  return colon == std::string::npos ? std::string() : line.substr(colon);
}

bool CheckWord(const std::string& word, const std::vector<std::string>& list) {
  std::string w = engine::Trim(word);
  return std::any_of(list.begin(), list.end(), [&](const std::string& e) { return engine::Trim(e) == w; });
}

// --- HTML and CSV dumps ---

namespace {
// start is read and then overwritten with the beginning of the last portion. Lines without the
// noun label count towards a portion but add nothing to it; a kept line is preceded by its index,
// counted from 0.
int NounLines(const TextAsset& text, const std::string& file, int& start, int count) {
  std::vector<std::string> lines = engine::SplitLines(text.text);
  Info(std::to_string(lines.size()));
  start = RunBatches(static_cast<int>(lines.size()), start, count, 1, file, [&](int i) {
    return engine::Contains(lines[i], kNounLabel) ? std::to_string(i) + ">>>" + lines[i] + "\n"
                                                  : std::string();
  });
  return static_cast<int>(lines.size());
}
}  // namespace

bool DictReader::Run(const TextAsset& text) {
  if (!HasName(filename)) return false;
  NounLines(text, filename + ".txt", start, count);
  return true;
}

bool DictReaderOnlyNouns::Run(const TextAsset& text) {
  NounLines(text, "englishDictResultOnlyNouns.txt", start, count);
  return true;
}

// Takes the text from the first > after classTag up to the next <, so x>noun<y with the tag x
// gives noun. Without a further < the rest of the source is returned; a missing tag or > gives an
// empty string.
std::string DictReaderOnlyNouns::GetSpanValue(const std::string& source, const std::string& classTag) {
  size_t tag = source.find(classTag);
  if (tag == std::string::npos) return {};
  size_t close = source.find('>', tag);
  if (close == std::string::npos) return {};
  size_t end = source.find('<', close + 1);
  return source.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1);
}

// The pieces between quotes are taken in pairs, a word and then its definition, so start has to
// sit on a word and the walk goes in twos.
bool DictReaderCSV::Run(const TextAsset& text) {
  std::vector<std::string> pieces = engine::SplitAny(text.text, "\"", engine::SplitOptions::removeEmpty);
  Info(std::to_string(pieces.size()));
  int n = static_cast<int>(pieces.size());
  // A pair needs both pieces: a last unpaired piece ends the run.
  int pairsEnd = start + ((std::max(n - start, 0)) / 2) * 2;
  // With 7 pieces and start 0, pairsEnd is 6: the last pair is 4 and 5, piece 6 is left out, and
  // pieces[i + 1] stays in range.
  start = RunBatches(
      pairsEnd, start, count, 2, "englishDictCSVResult.txt",
      [&](int i) {
        std::string word = engine::Trim(pieces[i]);
        const std::string& def = pieces[i + 1];
        if (word.find(' ') != std::string::npos || !engine::Contains(def, "noun")) return std::string();
        return ">>>\n" + WithoutSpace(word) + "\n=\n" + engine::Trim(def) + "\n";
      },
      [](int reached) { Info(std::to_string(reached)); });
  return true;
}

// Only the first line that contains "noun" is considered, and the match has to begin within its
// first three bytes: "1 noun" (offset 2) passes, "pronoun" (offset 3) gives an empty result.
std::string DictReaderCSVResult::GetOnlyNoun(const std::string& text) {
  std::vector<std::string> lines = engine::SplitLines(text);
  size_t i = 0;
  while (i < lines.size() && !engine::Contains(lines[i], "noun")) ++i;
  if (i == lines.size() || lines[i].find("noun") > 2) return {};
  std::string out;
  for (++i; i < lines.size(); ++i) {
    if (engine::Contains(lines[i], "ORIGIN") || engine::Contains(lines[i], "DERIVATIVES")) break;
    out += lines[i] + " ";
  }
  // Marks the numbered senses: "1 a pet 2 a whip" becomes "1) a pet 2) a whip".
  for (const char* d : {"1", "2", "3", "4"})
    out = engine::Replace(out, std::string(d) + " ", std::string(d) + ") ");
  return out;
}

bool DictReaderCSVResult::Run(const TextAsset& text) {
  std::string out;
  int index = 0;
  for (const std::string& record : engine::Split(text.text, ">>>", engine::SplitOptions::removeEmpty)) {
    ++index;
    std::vector<std::string> parts = engine::SplitAny(record, "=", engine::SplitOptions::removeEmpty);
    if (parts.size() < 2) {
      if (!engine::Trim(record).empty())
        Error(text.name + ": record " + std::to_string(index) + " has no \"=\": " + engine::Trim(record));
      continue;
    }
    std::string word = engine::Replace(parts[0], "\n", "");
    std::string noun = GetOnlyNoun(parts[1]);
    // Drops words with a dot, hyphen or digit, single letters, and entries for which GetOnlyNoun
    // found next to nothing.
    if (word.find_first_of(".-0123456789") != std::string::npos || engine::Utf8Length(word) <= 1 ||
        engine::Utf8Length(noun) <= 2)
      continue;
    out += word + ": " + noun + "\n";
  }
  return FileSaver::SaveAppend("englishDictCSVResultClean.txt", out);
}

// Keeps headwords of three to six letters whose text has "n." within its first three characters.
// Pieces end at a carriage return, so the line feed left in front of the next one becomes a blank
// and is trimmed away.
bool ReadOxfordDict::Run(const TextAsset& oxfordDict) {
  words.clear();
  for (const NumberedLine& line : NumberedPieces(oxfordDict.text, "\r")) {
    std::string t = engine::Replace(line.text, "\n", " ");
    if (engine::Trim(t).empty()) continue;
    std::string trimmed = engine::Trim(t);
    size_t space = trimmed.find(' ');
    if (space == std::string::npos) continue;
    std::string head = engine::Trim(trimmed.substr(0, space));
    std::string rest = engine::Trim(trimmed.substr(space + 1));
    // Numbered headwords are one word with several entries. "bank1" is cut to "bank" and
    // remembered in numberWord, so "bank2" is skipped; when the first entry is not a noun,
    // numberWord is cleared and "bank2" gets its turn.
    if (head.find_first_of("123") != std::string::npos) {
      Info(head);
      std::u32string h = engine::Utf8ToU32(head);
      h.pop_back();
      head = engine::U32ToUtf8(h);
      Info(head);
      if (head == numberWord) continue;
      numberWord = head;
    } else {
      numberWord.clear();
    }
    size_t len = engine::Utf8Length(head);
    if (len < 3 || len > 6) continue;
    if (!rest.empty() && engine::Contains(engine::U32ToUtf8(engine::Utf8ToU32(rest).substr(0, 3)), "n.")) {
      words.emplace_back(head, rest);
    } else {
      numberWord.clear();
    }
  }
  std::string out;
  for (const auto& [head, rest] : words) out += head + ": " + rest + "\n";
  bool ok = FileSaver::Save("oxfordNouns.txt", out);
  Error(std::to_string(words.size()));
  return ok;
}

// --- Russian dictionaries ---

bool DictReaderRusJSON::Run(const TextAsset& text) {
  if (!HasName(filename)) return false;
  std::vector<NumberedLine> lines = NumberedPieces(text.text, "\r\n");
  Info(std::to_string(lines.size()));
  std::string out;
  int keys = 0;
  for (const NumberedLine& line : lines) {
    size_t at = line.text.find("\":");
    if (at == std::string::npos) continue;
    // The key runs from the third character to the quote before the colon. With a smaller offset,
    // at - 2 would wrap around to a huge length.
    if (at < 2) {
      Error(text.At(line.number) + "the key does not begin at the line's third character");
      continue;
    }
    out += line.text.substr(2, at - 2) + "\n";
    ++keys;
  }
  Info("Complete: " + std::to_string(keys));
  return FileSaver::SaveAppend(filename + ".txt", out);
}

std::string CompareDictRusJSON::GetPart(int n, const std::string& line) {
  std::u32string t = engine::Utf8ToU32(line);
  return engine::U32ToUtf8(t.substr(0, std::min<size_t>(t.size(), static_cast<size_t>(n))));
}

bool CompareDictRusJSON::Run(const TextAsset& dictAsset, const TextAsset& cleanedJsonAsset) {
  if (!HasName(filename)) return false;
  static const char* const kMarkers[] = {"Уменьш. к сущ.",
                                         "Ласк. к сущ.",
                                         "разг.-сниж.",
                                         ": ж. разг.",
                                         ": 1. м. разг.",
                                         ": м. разг.",
                                         ": ж. местн",
                                         ": м. местн",
                                         ": м. 1) Действие по знач. глаг.:",
                                         ": ж. 1) Действие по знач. глаг.:",
                                         ": м. Действие по знач. глаг.:",
                                         ": ж. Действие по знач. глаг.:",
                                         ": 1. м. Действие по знач. глаг.:",
                                         ": 1. ж. Действие по знач. глаг.:",
                                         ": м. местн.",
                                         ": ж. местн.",
                                         ": 1. м. разг.",
                                         ": 1. ж. разг."};
  std::vector<std::string> lines = engine::SplitLines(dictAsset.text);
  TrimmedSet cleaned(engine::SplitLines(cleanedJsonAsset.text));
  Info(std::to_string(lines.size()));
  std::string out;
  int kept = 0;
  for (const std::string& line : lines) {
    bool keep = cleaned.Holds(WordOfLine(line));
    // A word on the cleaned list is kept whatever its labels are. Other lines go when "устар."
    // stands in their first 43 characters or when a marker occurs anywhere.
    if (!keep) {
      keep = !engine::Contains(GetPart(43, line), "устар.");
      for (const char* m : kMarkers)
        if (engine::Contains(line, m)) keep = false;
    }
    if (!keep) continue;
    out += line + "\n";
    ++kept;
  }
  Info("Complete: " + std::to_string(kept));
  return FileSaver::SaveAppend(filename + ".txt", out);
}

bool ConvertDictToMyFormat::Run(const TextAsset& dictAsset) {
  if (!HasName(filename)) return false;
  std::vector<NumberedLine> lines = NumberedPieces(dictAsset.text, "\r\n");
  Info(std::to_string(lines.size()));
  std::string out;
  for (const NumberedLine& line : lines) {
    // The first blank separates the parts: "кот м. зверь" becomes "кот:м. зверь".
    size_t space = line.text.find(' ');
    if (space == std::string::npos) {
      Error(dictAsset.At(line.number) + "no blank between the word and its definition: " + line.text);
      continue;
    }
    out += engine::Trim(line.text.substr(0, space)) + ":" + engine::Trim(line.text.substr(space + 1)) + "\n";
  }
  Info("Complete:");
  return FileSaver::Save(filename + ".txt", out);
}

bool ReplaceDefRus::Run(const TextAsset& myDictAsset, const TextAsset& defAsset) {
  if (!HasName(filename)) return false;
  std::vector<std::string> defs = engine::SplitLines(defAsset.text);
  std::unordered_map<std::string, size_t> firstByWord;
  // emplace leaves an existing key alone, so the first of several definitions for a word is used.
  for (size_t i = 0; i < defs.size(); ++i) firstByWord.emplace(engine::Trim(WordOfLine(defs[i])), i);
  std::string out;
  int replaced = 0;
  for (const std::string& line : engine::SplitLines(myDictAsset.text)) {
    std::string word = engine::Trim(WordOfLine(line));
    auto it = firstByWord.find(word);
    if (it == firstByWord.end()) {
      out += line + "\n";
      continue;
    }
    Info(">" + word + "==" + engine::Trim(WordOfLine(defs[it->second])) + "<");
    out += defs[it->second] + "\n";
    ++replaced;
  }
  Info("Complete: " + std::to_string(replaced));
  return FileSaver::Save(filename + ".txt", out);
}

// Returns the word that a cross-reference points to: "кошка: см. кот." gives "кот" with
// removeDots. "см." must stand alone between blanks, and only its first occurrence is used. With
// limitLength, lines of 50 letters or more give an empty string.
std::string RusDefAdderToMyDict::GetDef(const std::string& line, bool limitLength, bool removeDots) {
  if (limitLength && engine::Utf8Length(line) >= 50) return {};
  std::vector<std::string> pieces = engine::SplitAny(line, " ", engine::SplitOptions::removeEmpty);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i] != "см.") continue;
    if (i + 1 == pieces.size()) {
      Error("Проверь:");
      Error(line);
      return {};
    }
    return removeDots ? engine::Replace(pieces[i + 1], ".", "") : pieces[i + 1];
  }
  return {};
}

// Writes only the lines whose reference was resolved; other lines of the own dictionary do not
// reach the output. Keys are untrimmed here, so in the full dictionary the word has to stand
// directly before its colon.
bool RusDefAdderToMyDict::Run(const TextAsset& myDictAsset, const TextAsset& dictAsset) {
  if (!HasName(filename)) return false;
  std::vector<std::string> full = engine::SplitLines(dictAsset.text);
  std::unordered_map<std::string, size_t> firstByWord;
  for (size_t i = 0; i < full.size(); ++i) firstByWord.emplace(WordOfLine(full[i]), i);
  std::string out;
  int written = 0;
  for (const std::string& line : engine::SplitLines(myDictAsset.text)) {
    std::string ref = GetDef(line);
    if (ref.empty()) continue;
    Info(line);
    auto it = firstByWord.find(ref);
    if (it == firstByWord.end()) continue;
    out += WordOfLine(line) + ": " + engine::Replace(WholeDefinition(full[it->second]), ":", "") + "\n";
    ++written;
  }
  Info("Complete: " + std::to_string(written));
  return FileSaver::Save(filename + ".txt", out);
}

// Gives own words the definitions of longer forms. A word matches when it begins the defined one
// and at most two letters follow: "кот" fits "коты" and yields "кот: (мн. коты) " plus the
// definition with its colon. The first match in list order is taken, even if a later word is
// closer.
bool RusDefAdderToMyDict2::Run(const TextAsset& defAsset, const TextAsset& myDictAsset) {
  if (!HasName(filename)) return false;
  std::vector<std::string> own;
  for (const std::string& line : engine::SplitLines(myDictAsset.text)) own.push_back(WordOfLine(line));
  std::string out;
  for (const std::string& line : engine::SplitLines(defAsset.text)) {
    std::string w = WordOfLine(line);
    size_t wl = engine::Utf8Length(w);
    for (const std::string& m : own) {
      size_t ml = engine::Utf8Length(m);
      // ml <= wl comes first because the lengths are unsigned and the difference would wrap; they
      // count letters, while compare works on bytes.
      if (ml <= wl && wl - ml <= 2 && w.compare(0, m.size(), m) == 0) {
        out += m + ": (мн. " + w + ") " + WholeDefinition(line) + "\n";
        break;
      }
    }
  }
  Info("Complete");
  return FileSaver::Save(filename + ".txt", out);
}

bool CleanDictByString::Run(const TextAsset& dictAsset) {
  if (!HasName(filename, "Дайте имя файлу!")) return false;
  std::string out;
  int cleaned = 0;
  for (const NumberedLine& line : NumberedPieces(dictAsset.text, "\n")) {
    std::vector<std::string> parts = engine::SplitAny(line.text, ":", engine::SplitOptions::removeEmpty);
    if (parts.size() < 2) {
      if (!engine::Trim(line.text).empty())
        Error(dictAsset.At(line.number) + "no definition after a \":\": " + line.text);
      continue;
    }
    // An empty stringForRemoving removes nothing; without the first test it would be found in
    // every definition. The headword is not searched.
    if (!stringForRemoving.empty() && engine::Contains(parts[1], stringForRemoving)) {
      Info("Cleaned:" + parts[0] + ":" + parts[1]);
      ++cleaned;
      continue;
    }
    out += parts[0] + ": " + parts[1] + "\n";
  }
  Info("Total clean:" + std::to_string(cleaned));
  return FileSaver::Save(filename, out);
}

// Writes the lines of the first text that also occur in the second, compared whole and trimmed.
// They are written untrimmed, in their own order and with repetitions.
bool CompareDicts::Run(const TextAsset& textAsset, const TextAsset& refTextAsset) {
  if (filename.empty()) filename = FrameName();
  TrimmedSet ref(engine::SplitLines(refTextAsset.text));
  std::string out;
  for (const std::string& line : engine::SplitLines(textAsset.text))
    if (ref.Holds(line)) out += line + "\n";
  return FileSaver::Save(filename + "_Compared.txt", out);
}

// Expects blank-separated fields with the frequency second and the word third, as in "7 120.5 time
// noun", and keeps words whose length lies between minLettersCount and maxLettersCount, both
// included.
bool FreqDictWork::Run(const TextAsset& text) {
  if (filename.empty()) filename = FrameName();
  words.clear();
  for (const NumberedLine& line : NumberedPieces(text.text, "\r\n")) {
    if (!engine::Contains(line.text, "noun")) continue;
    std::vector<std::string> f = engine::SplitAny(line.text, " ", engine::SplitOptions::removeEmpty);
    if (f.size() < 3) {
      Error(text.At(line.number) + "fewer than three fields: " + line.text);
      continue;
    }
    int len = static_cast<int>(engine::Utf8Length(f[2]));
    if (len < minLettersCount || len > maxLettersCount) continue;
    std::optional<double> freq = ParseNumber<double>(f[1]);
    // An unreadable frequency is logged, and the word stays with 0.
    if (!freq) engine::Log::Error(f[1]);
    words.push_back({f[2], freq.value_or(0)});
  }
  Info(std::to_string(words.size()));
  // Ends in success without writing a file, and keeps words[0] below from reading an empty list.
  if (words.empty()) return true;
  Info(words[0].word + ":" + Num(words[0].freq));
  std::string out;
  for (const FreqWord& w : words) out += w.word + "\n";
  return FileSaver::Save(filename + ".txt", out);
}

}  // namespace tg::tools
