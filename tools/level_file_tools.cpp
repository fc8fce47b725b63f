/*
 * Tools that read level files, score and reorder their crosswords, and list what their words
 * contain. ReadOldCross scores boards with the frequencies of FreqWords and writes an order of
 * positions, in the comma-separated form ResortByIds reads. The readers treat a bad record
 * differently: ParseLevels and the inspections log it and go on, while ReadOldCross::Start gives
 * up before it writes. Words are measured in letters, not bytes, since Cyrillic letters take two
 * bytes in UTF-8.
 */
#include "tools/level_file_tools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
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

namespace {}  // namespace

// Blank pieces are neither records nor failures. A bad record leaves no gap in the result, so an
// index there can differ from the position in the file.
std::vector<PlayerWordsData> ParseLevels(const TextAsset& file, std::string_view separators, int* failures) {
  std::vector<PlayerWordsData> out;
  int bad = 0;
  for (const NumberedLine& piece : NumberedPieces(file.text, separators)) {
    std::string line = engine::Trim(piece.text);
    if (line.empty()) continue;
    std::string why;
    if (std::optional<PlayerWordsData> d = ParseLevel(line, &why)) {
      out.push_back(std::move(*d));
    } else {
      Error(file.At(piece.number) + "not a level record (" + why + "): " + line);
      ++bad;
    }
  }
  if (failures) *failures = bad;
  return out;
}

// --- frequencies ---

void FreqWords::Load(const TextAsset& freqs) {
  // A second load replaces the first. fwords keeps the accepted lines in order, and first_ serves
  // lookups by word.
  fwords.clear();
  first_.clear();
  for (const NumberedLine& line : NumberedPieces(freqs.text, "\r\n")) {
    // Empty fields are dropped before counting, so "кот&&5" has two fields and is refused.
    // "кот&noun&12.5&0&0&0" gives the word кот with frequency 12.5.
    std::vector<std::string> f = engine::SplitAny(line.text, "&", engine::SplitOptions::removeEmpty);
    if (f.size() < 3) {
      Error(freqs.At(line.number) + "a frequency line needs at least three fields: " + line.text);
      continue;
    }
    FreqWord w;
    w.word = f[0];
    std::optional<float> freq = ParseNumber<float>(f[2]);
    if (!freq) {
      Error(freqs.At(line.number) + "the frequency is not a number: " + f[2]);
      continue;
    }
    w.freq = *freq;
    // Maps fields 4, 5 and 6 to R, N and doc in that order. They are optional, and those missing
    // stay as FreqWord sets them.
    int* ints[] = {&w.R, &w.N, &w.doc};
    bool ok = true;
    for (size_t k = 3; k < f.size() && k < 6; ++k) {
      std::optional<int> v = ParseNumber<int>(f[k]);
      if (!v) {
        Error(freqs.At(line.number) + "field " + std::to_string(k + 1) + " is not an integer: " + f[k]);
        ok = false;
        break;
      }
      *ints[k - 3] = *v;
    }
    if (!ok) continue;
    // Must come before the move below, which empties w.word. emplace keeps the first frequency
    // when a word is listed twice.
    first_.emplace(w.word, w.freq);
    fwords.push_back(std::move(w));
  }
}

void FreqWords::Start(const TextAsset& freqs) {
  Load(freqs);
  for (const char* w : {"учитель", "ученик", "ложка", "орнамент", "стела", "стрела", "кошка"})
    Info(std::string(w) + ": " + Num(GetFreq(w)));
}

// The lookup is case-sensitive, and 0 also stands for an unknown word.
float FreqWords::GetFreq(const std::string& word) const {
  auto it = first_.find(word);
  return it == first_.end() ? 0.0f : it->second;
}

// --- difficulty order ---

int ReadOldCross::CountLetters(const std::vector<Word>& ww) {
  // A crossing cell counts once for each word through it: "кот" and "тон" sharing their т give 6,
  // not 5.
  int n = 0;
  for (const Word& w : ww) n += static_cast<int>(engine::Utf8Length(w.text));
  return n;
}

// Counts cells, not pairs of words, so a cell covered by three words still adds one. "кот" and
// "тон" sharing their т give 1.
int ReadOldCross::CountIntersections(const std::vector<Word>& ww) {
  std::map<std::pair<int, int>, int> cover;
  for (const Word& w : ww) {
    int n = static_cast<int>(engine::Utf8Length(w.text));
    for (int i = 0; i < n; ++i) {
      bool h = w.wordPosition.direction == Direction::horizontal;
      ++cover[{w.wordPosition.x + (h ? i : 0), w.wordPosition.y + (h ? 0 : i)}];
    }
  }
  int count = 0;
  for (const auto& [cell, c] : cover)
    if (c >= 2) ++count;
  return count;
}

// Scores the first run of two or more vowels that a consonant ends, as word length times run
// length. "театр" has the run "еа" before т, so it gives 5 * 2 = 10. Expects lower-case letters.
int ReadOldCross::CountAA(const std::u32string& w) {
  static const std::u32string vowels = U"аеиоуыэюя";
  int run = 0;
  for (char32_t c : w) {
    if (vowels.find(c) != std::u32string::npos) {
      ++run;
      continue;
    }
    if (run >= 2) return static_cast<int>(w.size()) * run;
    run = 0;
  }
  return 0;
}

// The pointer leads into bbj and holds only while that vector is unchanged.
const ReadOldCross::BackJson* ReadOldCross::GetInfo(const std::string& id, const std::vector<BackJson>& bbj) {
  for (const BackJson& b : bbj)
    if (b.id == id) return &b;
  return nullptr;
}

float ReadOldCross::Difficulty(const PlayerWordsData& wd) const {
  double n = static_cast<double>(wd.words.size());
  double L = CountLetters(wd.words);
  double I = CountIntersections(wd.words);
  double F = 0, c = 1;
  for (const Word& w : wd.words) {
    std::string lower = engine::ToLowerUtf8(w.text);
    // Frequencies are rounded one by one, so a word at 0.4 adds nothing. Without fwords the sum
    // stays 0.
    F += std::nearbyint(fwords ? fwords->GetFreq(lower) : 0.0f);
    if (engine::Utf8Length(lower) > 3) c += CountAA(engine::Utf8ToU32(lower));
  }
  // No words, no known frequency or no crossing would divide by zero. Infinity puts such a board
  // behind those with a finite score.
  if (n == 0 || F == 0 || I == 0) return std::numeric_limits<float>::infinity();
  double d = L / n;
  // Long words, many letters and vowel runs raise the score; frequent words and crossings lower
  // it. Two words of 3 letters with frequency 10 each and one crossing have n = 2, L = 6, I = 1, F
  // = 20, c = 1 and d = 3, so the score is 27 * 12 / (10 * 1) = 32.4.
  return static_cast<float>(c * d * d * d * (L * n) / ((F / n) * I));
}

std::string ReadOldCross::Export(PlayerWordsData& wd) {
  // Sorts the caller's words in place, not a copy.
  SortWordsLongestFirst(wd.words);
  return ToJson(wd);
}

// Converts the records and ranks them by difficulty. Nothing is written until the last record has
// parsed, so a bad one leaves both output files as they were.
bool ReadOldCross::Start(const TextAsset& wordsTextAsset, const TextAsset& backJson) {
  using Json = nlohmann::ordered_json;
  bj.clear();
  crosses.clear();
  // The side file is optional: blank text leaves bj empty, and no record gets extra values.
  if (!engine::Trim(backJson.text).empty()) {
    // The false turns exceptions off, so broken JSON comes back as a discarded value and is tested
    // below.
    Json j = Json::parse(backJson.text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || (j.contains("Data") && !j["Data"].is_array())) {
      Error(backJson.name + ": not a side file ({\"Data\":[{\"id\":..,\"aw\":..,\"l\":..}]})");
      return false;
    }
    for (const Json& e : j.value("Data", Json::array())) {
      if (!e.is_object()) continue;
      BackJson b;
      // An id may be a string or a number. The number 7 dumps as "7" and so equals the id made
      // from the record's position below.
      if (e.contains("id")) b.id = e["id"].is_string() ? e["id"].get<std::string>() : e["id"].dump();
      b.aw = e.value("aw", 0);
      b.l = e.value("l", 0);
      bj.push_back(b);
    }
  }
  std::vector<std::string> converted;
  int k = 0;
  for (const NumberedLine& line : NumberedPieces(wordsTextAsset.text, "\r\n")) {
    std::string why;
    std::optional<PlayerWordsData> wd = ParseLevel(engine::Trim(line.text), &why);
    if (!wd) {
      Error(wordsTextAsset.At(line.number) + "not a level record (" + why + ")");
      return false;
    }
    // The position in the file, counted from 0, becomes the id. The side file and the order file
    // both refer to records by it.
    wd->id = std::to_string(k);
    crosses.push_back({wd->id, Difficulty(*wd), *wd});
    // The side values have to be set before Export turns the record into text.
    if (const BackJson* b = GetInfo(wd->id, bj)) {
      wd->aw = b->aw;
      wd->al = b->l;
    }
    converted.push_back(Export(*wd));
    ++k;
  }
  // One append of all records gives the same file as one append per record, without rereading it.
  std::string all;
  for (size_t i = 0; i < converted.size(); ++i) all += (i ? "\r" : "") + converted[i];
  if (!converted.empty() && !FileSaver::SaveAppend("crosses_newFormat.txt", all)) return false;
  std::vector<DWords> order = crosses;
  // Boards with equal scores, infinite ones included, keep their file order.
  std::stable_sort(order.begin(), order.end(),
                   [](const DWords& a, const DWords& b) { return a.difficult < b.difficult; });
  std::string ids;
  // Scores of 32.4, infinity and 10 for records 0, 1 and 2 give "2,0,1,". ResortByIds drops the
  // empty piece after the last comma.
  for (const DWords& d : order) ids += d.id + ",";
  return FileSaver::SaveAppend("crosses_order_by_difficult.txt", ids);
}

// --- order and inspections ---

bool ResortByIds(const TextAsset& crosses, const TextAsset& ids) {
  // Records are moved as text and never parsed here.
  std::vector<std::string> records;
  for (const std::string& r : engine::SplitAny(crosses.text, "\r\n", engine::SplitOptions::removeEmpty))
    records.push_back(engine::Trim(r));
  std::vector<int> positions;
  for (const std::string& p : engine::SplitAny(ids.text, ",", engine::SplitOptions::removeEmpty)) {
    std::string t = engine::Trim(p);
    if (t.empty()) continue;
    std::optional<int> v = ParseNumber<int>(t);
    if (!v) {
      Error(ids.name + ": a position is not an integer: " + t);
      return false;
    }
    positions.push_back(*v);
  }
  Info("indexes.Count:" + std::to_string(positions.size()));
  Info("wordDatas.Count:" + std::to_string(records.size()));
  if (positions.size() > records.size()) {
    Error(ids.name + ": " + std::to_string(positions.size()) + " positions for " +
          std::to_string(records.size()) + " records");
    return false;
  }
  std::string out;
  for (size_t i = 0; i < records.size(); ++i) {
    // Position i names the record that goes to line i: with records A, B and C, "2,0,1" gives C,
    // A, B. When there are fewer positions than records, the remaining lines are left empty.
    if (i < positions.size()) {
      int p = positions[i];
      // Checked before use as an index. The save comes after the loop, so a bad position leaves no
      // partly sorted file.
      if (p < 0 || p >= static_cast<int>(records.size())) {
        Error(ids.name + ": position " + std::to_string(p) + " is outside the " +
              std::to_string(records.size()) + " records");
        return false;
      }
      out += records[p];
    }
    out += "\n";
  }
  return FileSaver::Save("SortedRus", out);
}

namespace {
// The inspections' reading: records trimmed and parsed, a line that is no record logged as it is.
std::vector<PlayerWordsData> InspectedRecords(const TextAsset& crosses) {
  // Lines that do not parse take no place here, so callers number the parsed records, not the
  // file's lines.
  std::vector<PlayerWordsData> records;
  for (const std::string& r : engine::SplitAny(crosses.text, "\r\n", engine::SplitOptions::removeEmpty)) {
    std::string line = engine::Trim(r);
    if (std::optional<PlayerWordsData> d = ParseLevel(line))
      records.push_back(std::move(*d));
    else
      Info(line);
  }
  return records;
}
}  // namespace

std::vector<std::string> ReadJsonAndGetAllWords(const TextAsset& crosses) {
  // The set removes duplicates and sorts by bytes, which puts ё after я.
  std::set<std::string> words;
  for (const PlayerWordsData& d : InspectedRecords(crosses))
    for (const Word& w : d.words) words.insert(engine::ToLowerUtf8(engine::Trim(w.text)));
  std::vector<std::string> sorted(words.begin(), words.end());
  std::string out;
  for (const std::string& w : sorted) out += w + "\n";
  FileSaver::Save("rusCrossAllWords", out);
  Error(std::to_string(sorted.size()));
  return sorted;
}

void RusCrosswordCheck::SetupDict(const TextAsset& dictAsset) {
  dict.clear();
  for (const std::string& line : engine::SplitLines(dictAsset.text)) {
    // The word ends at the first colon, so a definition may hold colons of its own. A line without
    // one is taken whole.
    size_t colon = line.find(':');
    dict.push_back(engine::Replace(colon == std::string::npos ? line : line.substr(0, colon), "ё", "е"));
  }
}

void RusCrosswordCheck::Start(const TextAsset& crosswords, const TextAsset& dictAsset) {
  SetupDict(dictAsset);
  std::unordered_set<std::string> known(dict.begin(), dict.end());
  std::unordered_set<std::string> listed;
  unknownWordsList.clear();
  for (const PlayerWordsData& d : ParseLevels(crosswords, "\r\n"))
    for (const Word& w : d.words) {
      std::string lower = engine::ToLowerUtf8(w.text);
      // listed keeps a repeated word out of the list, which stays in order of first appearance.
      // Known words never enter it, because the first test fails for them.
      if (!known.count(lower) && listed.insert(lower).second) unknownWordsList.push_back(lower);
    }
}

int HowManyCrossesWith2LetterWords(const TextAsset& crosses) {
  int count = 0;
  int i = 0;
  std::string out;
  for (const PlayerWordsData& record : InspectedRecords(crosses)) {
    const PlayerWordsData* d = &record;
    bool two = std::any_of(d->words.begin(), d->words.end(),
                           [](const Word& w) { return engine::Utf8Length(w.text) == 2; });
    if (two) {
      // The log counts records from 0 and the file from 1: a third record of five words starting
      // with "аист" logs 2 and writes "3 аист 5".
      Info(std::to_string(i));
      ++count;
      out += std::to_string(i + 1) + " " + (d->words.empty() ? "" : d->words[0].text) + " " +
             std::to_string(d->words.size()) + "\n";
    }
    ++i;
  }
  Info("Total:" + std::to_string(count));
  FileSaver::Save("2LettersRus", out);
  return count;
}

}  // namespace tg::tools
