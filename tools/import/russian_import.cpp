/*
 * Builds the Russian lexicon by joining three sources on a lower-case spelling with ё folded to е.
 * The thesaurus is parsed first into mention counts, labels and definitions, the aspell words go
 * into a set, and the hunspell stems then decide which words become entries. The seed list filters
 * synonyms, marks entries offensive and adds its remaining whole words at the end. A malformed
 * thesaurus stops the run before the lexicon is touched.
 */
#include "tools/import/russian_import.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/text_util.h"

namespace tg::tools {
namespace {

// In Unicode ё lies outside the а to я range and needs its own test. A capital letter fails both,
// which drops names.
bool IsRussianWord(const std::u32string& w) {
  return !w.empty() &&
         std::all_of(w.begin(), w.end(), [](char32_t c) { return (c >= U'а' && c <= U'я') || c == U'ё'; });
}

std::string NoYo(const std::string& w) {
  return engine::Replace(w, "ё", "е");
}

struct ThesaurusWord {
  int mentions = 0;
  bool colloquial = false;  // labelled "(прост.)" somewhere
  bool abusive = false;     // labelled "(бранн.)" somewhere
  std::string definition;
};

// A synonym item: its text without a trailing label, and the label.
std::pair<std::string, std::string> SplitLabel(const std::string& item) {
  // Only a bracket that closes the item counts as a label: "слово (прост.)" gives "слово" and
  // "(прост.)", while text after the bracket leaves the item whole.
  std::string t = engine::Trim(item);
  size_t open = t.rfind(" (");
  if (open != std::string::npos && t.back() == ')')
    return {engine::Trim(t.substr(0, open)), t.substr(open + 1)};
  return {t, ""};
}

// Reads blocks of a "word|senses" line followed by that many sense lines. The announced count is
// what tells where the next block starts, so a wrong line stops the parse instead of shifting the
// blocks after it.
bool ParseMythes(const TextAsset& dat, int maxSynonyms, const ExclusionSeed* seed,
                 std::unordered_map<std::string, ThesaurusWord>& out) {
  std::vector<NumberedLine> lines = NumberedPieces(dat.text, "\r\n");
  size_t i = 0;
  if (!lines.empty() && engine::Trim(lines[0].text) == "UTF-8") ++i;  // the encoding line
  while (i < lines.size()) {
    std::vector<std::string> head = engine::SplitAny(lines[i].text, "|", engine::SplitOptions::removeEmpty);
    int senses = 0;
    try {
      // Thrown into the catch below, so a wrong field count and an unreadable number share one
      // report.
      if (head.size() != 2) throw 0;
      senses = std::stoi(head[1]);
    } catch (...) {
      engine::Log::Error(dat.At(lines[i].number) + "not a \"word|senses\" line");
      return false;
    }
    std::string word = NoYo(engine::ToLowerUtf8(engine::Trim(head[0])));
    // This reference stays valid while out[w] below adds words, because an unordered_map keeps its
    // elements in place when it rehashes.
    ThesaurusWord& hw = out[word];
    ++hw.mentions;
    ++i;
    for (int s = 0; s < senses; ++s, ++i) {
      if (i >= lines.size()) {
        engine::Log::Error(dat.name + ": the entry " + word + " ends before its " + std::to_string(senses) +
                           " senses");
        return false;
      }
      std::vector<std::string> items =
          engine::SplitAny(lines[i].text, "|", engine::SplitOptions::removeEmpty);
      if (items.empty() || items[0].empty() || items[0][0] != '(') {
        engine::Log::Error(dat.At(lines[i].number) + "not a \"(kind)|...\" line");
        return false;
      }
      bool synonyms = items[0] == "(синоним)";
      std::vector<std::string> defs;
      for (size_t k = 1; k < items.size(); ++k) {
        auto [text, label] = SplitLabel(items[k]);
        std::string w = NoYo(engine::ToLowerUtf8(text));
        // A labelled item creates the word too but adds no mention, so a word seen only with
        // labels ends with 0 mentions. Run tests for that.
        ThesaurusWord& tw = out[w];
        if (label == "(прост.)" || label == "(простор.)") tw.colloquial = true;
        if (label == "(бранн.)") tw.abusive = true;
        if (!label.empty()) continue;
        ++tw.mentions;
        if (synonyms && w != word && static_cast<int>(defs.size()) < maxSynonyms &&
            !(seed && seed->Matches(w)))
          defs.push_back(w);
      }
      // The first sense line that yields a synonym sets the definition, and later senses or a
      // repeated headword leave it alone.
      if (hw.definition.empty() && !defs.empty()) {
        for (size_t k = 0; k < defs.size(); ++k) hw.definition += (k ? ", " : "") + defs[k];
      }
    }
  }
  return true;
}

}  // namespace

bool RussianImport::Run(Lexicon& out) const {
  std::unordered_map<std::string, ThesaurusWord> thesaurus;
  if (!ParseMythes(mythes, maxSynonyms, seed, thesaurus)) return false;
  std::unordered_set<std::string> aspell;
  for (const std::string& line : engine::SplitLines(aspellWords.text)) {
    size_t slash = line.find('/');
    // Case is kept here, so a capitalised aspell word does not vouch for the lower-case stem
    // looked up below.
    aspell.insert(NoYo(engine::Trim(slash == std::string::npos ? line : line.substr(0, slash))));
  }
  std::vector<NumberedLine> lines = NumberedPieces(hunspellDic.text, "\r\n");
  for (size_t i = 1; i < lines.size(); ++i) {  // the first line is the entry count
    const std::string& line = lines[i].text;
    size_t slash = line.find('/');
    if (slash == std::string::npos) continue;  // no flags: indeclinable words, adverbs, names
    std::string flags = engine::Trim(line.substr(slash + 1));
    // One flag outside the noun set is enough to drop the stem: "FG" passes, "FA" does not.
    if (flags.empty() || flags.find_first_not_of(kNounFlags) != std::string::npos) continue;
    std::u32string w32 = engine::Utf8ToU32(line.substr(0, slash));
    if (!IsRussianWord(w32)) continue;
    std::string word = NoYo(engine::U32ToUtf8(w32));
    int len = static_cast<int>(w32.size());
    if (len < minLength || (maxLength > 0 && len > maxLength)) continue;
    // A noun the thesaurus lacks still gets an entry, with an empty definition and frequency 0.
    LexiconEntry& e = out.entries[word];
    auto t = thesaurus.find(word);
    if (t != thesaurus.end()) {
      e.definition = t->second.definition;
      e.freq = t->second.mentions;
      if (t->second.abusive) e.offensive = true;
    }
    if (seed && seed->Matches(word)) e.offensive = true;
    bool known = t != thesaurus.end() && t->second.mentions > 0 && !t->second.colloquial;
    // Must follow both offensive marks above, since it reads e.offensive.
    e.common = known && aspell.count(word) && !e.offensive && len >= boardMinLength && len <= boardMaxLength;
  }
  // Seed words that became entries were marked offensive by Matches and reach the exclusion list
  // that way. Prefixes and parts are not words and are not added.
  if (seed)
    for (const std::string& w : seed->words())
      if (!out.entries.count(w)) out.extraExcluded.push_back(w);
  return true;
}

}  // namespace tg::tools
