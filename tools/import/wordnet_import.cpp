/*
 * Joins the noun index with its synsets, sense counts and word lists to make the English lexicon.
 * Synsets are loaded whole before usage domains are named, because a pointer may lead to a synset
 * further on. The index is then walked lemma by lemma, and a lemma needs a usable sense and the
 * backing of the lists to become an entry. Plurals are judged last, against the finished entries.
 * Malformed input ends the run with false, and entries made up to that point stay in the lexicon.
 */
#include "tools/import/wordnet_import.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/text_util.h"

namespace tg::tools {
namespace {

// One line of the noun data, stored by ParseData under its offset. Usage domains stay as offsets
// here and get their names in Run.
struct Synset {
  std::vector<std::string> words;  // as written in the data, "_" for a blank
  std::vector<std::string> usage;  // offsets of the usage domains it belongs to
  bool instance = false;           // a named thing (a city, a person)
  std::string gloss;
};

// Usage domains whose members never stand on a board, and those that mark a word as offensive.
const std::set<std::string> kNotCommonDomains = {"trade_name",  "trademark", "colloquialism", "slang",
                                                 "archaism",    "acronym",   "plural",        "disparagement",
                                                 "ethnic_slur", "obscenity"};
// These are also in kNotCommonDomains, so a sense in such a domain is never plain. A phrase from
// kOffensiveGloss marks the sense offensive without touching plainSense.
const std::set<std::string> kOffensiveDomains = {"disparagement", "ethnic_slur", "obscenity"};
const char* const kOffensiveGloss[] = {"offensive term", "offensive name",  "offensive word",
                                       "vulgar",         "obscene",         "derogatory",
                                       "ethnic slur",    "disparaging term"};

bool IsPlainWord(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The gloss "a large cat; "the cat slept"" gives "a large cat".
std::string Definition(const std::string& gloss) {
  // The gloss's definition part: examples follow as `; "..."`.
  size_t ex = gloss.find("; \"");
  std::string d = engine::Trim(ex == std::string::npos ? gloss : gloss.substr(0, ex));
  // A gloss that opens with a quote has no definition part. The empty result makes Run try the
  // next sense.
  if (!d.empty() && d.front() == '"') d.clear();
  return d;
}

bool ParseData(const TextAsset& data, std::unordered_map<std::string, Synset>& out) {
  for (const NumberedLine& line : NumberedPieces(data.text, "\n")) {
    if (line.text.size() < 2 || line.text[0] == ' ') continue;  // the licence header
    size_t bar = line.text.find(" | ");
    // Without a bar, substr takes the whole line and the gloss stays empty.
    std::istringstream in(line.text.substr(0, bar));
    std::string offset, lex, type, countHex;
    in >> offset >> lex >> type >> countHex;
    Synset s;
    int wcnt = 0, pcnt = 0;
    try {
      // The word count is hexadecimal: "0a" means ten words, each followed by its lex id.
      wcnt = std::stoi(countHex, nullptr, 16);
    } catch (...) {
      engine::Log::Error(data.At(line.number) + "not a synset line");
      return false;
    }
    for (int i = 0; i < wcnt; ++i) {
      std::string w, lexId;
      in >> w >> lexId;
      // Cuts a bracketed marker off, so "word(a)" is stored as "word" and can equal a lemma.
      size_t paren = w.find('(');
      if (paren != std::string::npos) w.resize(paren);
      s.words.push_back(w);
    }
    in >> pcnt;
    // The pointer count is decimal, unlike the word count, and each pointer takes four fields.
    for (int i = 0; i < pcnt; ++i) {
      std::string sym, target, pos, st;
      in >> sym >> target >> pos >> st;
      if (sym == "@i") s.instance = true;
      if (sym == ";u") s.usage.push_back(target);
    }
    // A failed read leaves the stream failed, so this one test covers the reads above. Reaching
    // the end right after the last field is not a failure.
    if (!in) {
      engine::Log::Error(data.At(line.number) + "a synset line ends early");
      return false;
    }
    if (bar != std::string::npos) s.gloss = line.text.substr(bar + 3);
    out.emplace(offset, std::move(s));
  }
  return true;
}

// Case is kept, and lookups use lemmas of a to z only, so a capitalised or hyphenated line in a
// list never matches.
std::unordered_set<std::string> WordSet(const TextAsset& list) {
  std::unordered_set<std::string> words;
  for (const std::string& w : engine::SplitLines(list.text)) words.insert(engine::Trim(w));
  return words;
}

}  // namespace

bool WordNetImport::Run(Lexicon& out) const {
  std::unordered_map<std::string, Synset> synsets;
  if (!ParseData(dataNoun, synsets)) return false;
  // Filled in a second pass over the finished synsets. An offset that leads nowhere gets no name.
  std::unordered_map<std::string, std::string> domainName;  // offset -> first word of a usage domain
  for (const auto& [off, s] : synsets)
    for (const std::string& u : s.usage)
      if (auto it = synsets.find(u); it != synsets.end() && !it->second.words.empty())
        domainName[u] = engine::ToLowerUtf8(it->second.words[0]);

  std::unordered_map<std::string, double> counts;
  for (const NumberedLine& line : NumberedPieces(cntlist.text, "\n")) {
    std::istringstream in(line.text);
    std::string key;
    int senseNumber = 0, count = 0;
    if (!(in >> key >> senseNumber >> count)) {
      engine::Log::Error(cntlist.At(line.number) + "not a \"sense_key sense_number count\" line");
      return false;
    }
    size_t pct = key.find('%');
    // The digit after "%" is the part of speech. "dog%1:05:00::" is a noun sense and counts;
    // "dog%2:38:00::" is a verb and is skipped.
    if (pct == std::string::npos || key.compare(pct + 1, 1, "1") != 0) continue;  // nouns only
    // Sums over the noun senses of a lemma: counts of 42 and 3 give 45.
    counts[key.substr(0, pct)] += count;
  }

  std::vector<std::unordered_set<std::string>> lists, validity;
  for (const TextAsset& l : wordLists) lists.push_back(WordSet(l));
  for (const TextAsset& l : validityLists) validity.push_back(WordSet(l));

  for (const NumberedLine& line : NumberedPieces(indexNoun.text, "\n")) {
    if (line.text.empty() || line.text[0] == ' ') continue;
    std::istringstream in(line.text);
    std::string lemma, pos;
    int synsetCount = 0, ptrCount = 0;
    if (!(in >> lemma >> pos >> synsetCount >> ptrCount)) {
      engine::Log::Error(indexNoun.At(line.number) + "not an index line");
      return false;
    }
    if (!IsPlainWord(lemma)) continue;
    int len = static_cast<int>(lemma.size());
    if (len < minLength || (maxLength > 0 && len > maxLength)) continue;
    // With no word lists all_of is true and each lemma passes. With no validity lists any_of is
    // false and adds nothing.
    bool inAll = std::all_of(lists.begin(), lists.end(), [&](const auto& l) { return l.count(lemma) > 0; });
    bool inAny =
        std::any_of(validity.begin(), validity.end(), [&](const auto& l) { return l.count(lemma) > 0; });
    // A word held by a validity list alone goes on to the dictionary, but inAll keeps it off
    // boards.
    if (!inAll && !inAny) continue;
    std::string skip;
    // The pointer symbols and the two numbers after them have to be read to bring the stream to
    // the synset offsets.
    for (int i = 0; i < ptrCount; ++i) in >> skip;
    int senseCount = 0, tagged = 0;
    in >> senseCount >> tagged;
    LexiconEntry e;
    bool found = false, primaryPlain = false, offensiveAny = false;
    for (int i = 0; i < synsetCount; ++i) {
      std::string off;
      if (!(in >> off)) {
        engine::Log::Error(indexNoun.At(line.number) + "fewer synsets than the line announces");
        return false;
      }
      auto it = synsets.find(off);
      if (it == synsets.end()) continue;
      const Synset& s = it->second;
      bool offensiveSense = false, plainSense = true;
      for (const std::string& u : s.usage) {
        // An unnamed domain yields an empty string here, which is in neither set.
        const std::string& name = domainName[u];
        if (kOffensiveDomains.count(name)) offensiveSense = true;
        if (kNotCommonDomains.count(name)) plainSense = false;
      }
      // The whole gloss is searched, examples included, not just the part that becomes the
      // definition.
      std::string lowerGloss = engine::ToLowerUtf8(s.gloss);
      for (const char* g : kOffensiveGloss)
        if (engine::Contains(lowerGloss, g)) offensiveSense = true;
      // Only a sense where the word is written in lower case is a common noun's.
      bool lowerForm = std::find(s.words.begin(), s.words.end(), lemma) != s.words.end();
      if (offensiveSense && lowerForm) offensiveAny = true;
      // Senses come most frequent first, so the first that fits is the main one. If sense 1 is a
      // named thing and sense 2 a common noun, sense 2 gives the definition. The loop still runs
      // on after a find, because offensiveAny depends on the later senses too.
      if (!found && lowerForm && !s.instance) {
        std::string def = Definition(s.gloss);
        if (def.empty()) continue;
        e.definition = def;
        primaryPlain = plainSense;
        // Refused by the game only when its main sense is offensive; any such sense keeps it off boards.
        e.offensive = offensiveSense;
        found = true;
      }
    }
    // Names and words without a usable gloss end here and never become entries.
    if (!found) continue;
    if (seed && seed->Matches(lemma)) e.offensive = true;
    e.freq = counts.count(lemma) ? counts[lemma] : 0;
    // With the default boardMinFreq of 1, a noun with no tagged sense has frequency 0 and stays
    // off boards.
    e.common = inAll && primaryPlain && !offensiveAny && !e.offensive && len <= boardMaxLength &&
               e.freq >= boardMinFreq;
    out.entries[lemma] = e;
  }
  // A plural whose singular is a noun too ("acres") stays off boards.
  for (auto& [word, e] : out.entries) {
    // Only the board mark is taken away; the plural keeps its dictionary entry. "boxes" fails to
    // find "boxe" but finds "box" through the "es" test, while "glass" finds no "glas" and stays.
    // The singular need not be a board noun itself.
    if (!e.common || word.back() != 's') continue;
    std::string one = word.substr(0, word.size() - 1);
    std::string two = word.size() > 2 ? word.substr(0, word.size() - 2) : std::string();
    if (out.entries.count(one) ||
        (word.size() > 3 && word.compare(word.size() - 2, 2, "es") == 0 && out.entries.count(two)))
      e.common = false;
  }
  // A seed word may have failed the lists or the length limits and so have no entry; it is still
  // handed on for exclusion.
  if (seed)
    for (const std::string& w : seed->words())
      if (!out.entries.count(w)) out.extraExcluded.push_back(w);
  return true;
}

}  // namespace tg::tools
