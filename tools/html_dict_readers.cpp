/*
 * Pulls a noun definition out of one dump line in two ways. SpanReader collects the text behind
 * chosen tags and takes the value after the "noun" label; SpanRemover empties unwanted spans,
 * strips the tags and cuts the noun section out of the remaining text. The two dictionary readers
 * first filter by head word, then apply one of these to the line. Both run through RunEntries,
 * which processes the lines in batches and updates the reader's `start`.
 */
#include "tools/html_dict_readers.h"

#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/dict_converters.h"

namespace tg::tools {
using engine::Log::Info;

namespace HtmlDict {

std::string GetWord(const std::string& source) {
  size_t first = source.find('"');
  if (first == std::string::npos) return {};
  size_t second = source.find('"', first + 1);
  if (second == std::string::npos) return {};
  return source.substr(first + 1, second - first - 1);
}

// The result is past `at` even for an unclosed "<", which is what lets the callers' loops advance.
size_t TagEnd(const std::string& text, size_t at) {
  size_t close = text.find('>', at);
  return close == std::string::npos ? at + 1 : close + 1;
}

bool IsSpanContainsTags(const std::string& tag, const std::vector<std::string>& tags) {
  return std::any_of(tags.begin(), tags.end(),
                     [&](const std::string& t) { return engine::Contains(tag, t); });
}

}  // namespace HtmlDict

using HtmlDict::GetWord;
using HtmlDict::TagEnd;

namespace {
// The dump's lines in batches; each entry that is not blank is written followed by "\n".
bool RunEntries(const std::string& filename, int& start, int count, const TextAsset& text,
                const std::function<std::string(const std::string&)>& entryOf) {
  if (!HasName(filename)) return false;
  std::vector<std::string> lines = engine::SplitLines(text.text);
  Info(std::to_string(lines.size()));
  // The returned position goes through the reference into the reader's `start`, so its next run
  // begins there.
  start = RunBatches(static_cast<int>(lines.size()), start, count, 1, filename + ".txt", [&](int i) {
    std::string entry = entryOf(lines[static_cast<size_t>(i)]);
    return engine::Trim(entry).empty() ? std::string() : entry + "\n";
  });
  return true;
}
}  // namespace

// Works one tag behind: a matching tag only marks where its value starts, and the next "<" closes
// it. In `<i df>pet</i>` the value starts at 6, the next "<" is at 9, and "pet" is stored. A
// nested tag therefore ends a value early, and text with no "<" after it is not collected.
std::vector<std::string> SpanReader::GetSpanValue(const std::string& source) const {
  std::vector<std::string> values;
  bool matched = false;
  size_t valueStart = 0;
  for (size_t at = source.find('<'); at != std::string::npos; at = source.find('<', at)) {
    if (matched) {
      std::string value = source.substr(valueStart, at - valueStart);
      if (shortDef && engine::Trim(value) == ".") break;
      values.push_back(std::move(value));
    }
    size_t end = TagEnd(source, at);
    matched = HtmlDict::IsSpanContainsTags(source.substr(at, end - at), spanTags);
    valueStart = end;
    at = end;
  }
  return values;
}

std::string SpanReader::GetFullWordDefinition(const std::string& source) const {
  std::vector<std::string> values = GetSpanValue(source);
  // The bound `i + 1` guarantees a value after the label and also holds for an empty list, where
  // `size() - 1` would wrap around.
  for (size_t i = 0; i + 1 < values.size(); ++i)
    if (engine::Trim(values[i]) == "noun") return GetWord(source) + ": " + values[i + 1];
  return {};
}

std::string SpanReader::Run(const std::string& example) const {
  std::string result = GetFullWordDefinition(example);
  Info(result);
  return result;
}

std::string DictReaderComplete::GetFullWordDefinition(const std::string& line) const {
  const std::string word = GetWord(line);
  const size_t length = engine::Utf8Length(word);
  // Cheap tests on the head word come before the markup is walked. The length counts characters,
  // not bytes.
  if (engine::Contains(word, "-") || engine::Contains(word, " ") || length < 2 || length > 6) return {};
  if (excludeVulgar && engine::Contains(line, "vulgar slang")) return {};
  SpanReader reader{spanTags, /*shortDef=*/true};
  return reader.GetFullWordDefinition(line);
}

bool DictReaderComplete::Run(const TextAsset& text) {
  return RunEntries(filename, start, count, text,
                    [this](const std::string& l) { return GetFullWordDefinition(l); });
}

// Upper case marks the labels that later steps search for. This must run while the tags are still
// there, because the ">" in front is what tells a label from the same word in running text.
std::string SpanRemover::ReplaceSpanValues(const std::string& text) {
  return engine::Replace(engine::Replace(text, ">noun ", ">NOUN "), ">verb ", ">VERB ");
}

std::string SpanRemover::RemoveSpanValue(const std::string& source) const {
  std::vector<std::string> attributes;
  // The quotes carry backslashes because the HTML is JSON-escaped. The closing quote makes the
  // match exact: "ph" does not match a span of class "ph t_respell".
  for (const std::string& name : spanTags) attributes.push_back("class=\\\"" + name + "\\\"");
  std::string text = source;
  for (size_t pass = 0; pass < spanTags.size(); ++pass) {
    bool matched = false;
    size_t valueStart = 0;
    // After a removal the walk goes on at the same "<": starting over would find the emptied span's
    // tag again and stall on it, so that one pass could empty a single span.
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
      if (matched) {
        // Only the text up to the next tag goes; the tags stay for RemoveSpan. The erase moves
        // that next "<" to `valueStart`, and clearing `matched` keeps the loop from erasing an
        // empty value there forever.
        text.erase(valueStart, at - valueStart);
        at = valueStart;
        matched = false;
        continue;
      }
      size_t end = TagEnd(text, at);
      matched = HtmlDict::IsSpanContainsTags(text.substr(at, end - at), attributes);
      valueStart = end;
      at = end;
    }
  }
  return text;
}

std::string SpanRemover::RemoveSpan(const std::string& text) {
  std::string out;
  size_t from = 0;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', from)) {
    out += text.substr(from, at - from);
    from = TagEnd(text, at);
  }
  if (from < text.size()) out += text.substr(from);
  return engine::Replace(out, "  ", " ");
}

namespace {
// The abbreviations whose dots must not end a sentence, and their masks.
const std::pair<const char*, const char*> kMasked[] = {
    {" etc.", "& ETC"}, {"e.g.", "&EG"}, {"i.g.", "&IG"}, {"i.e.", "&IE"}};
}  // namespace

// Masks hold no dot, so "cats, etc. and dogs" becomes "cats,& ETC and dogs" and is not split.
// Decoding "&amp;" is not undone by ReturnETC.
std::string SpanRemover::ReplaceETC(const std::string& text) {
  std::string out = text;
  for (const auto& [plain, mask] : kMasked) out = engine::Replace(out, plain, mask);
  return engine::Replace(out, "&amp;", "&");
}

std::string SpanRemover::ReturnETC(const std::string& text) {
  std::string out = text;
  for (const auto& [plain, mask] : kMasked) out = engine::Replace(out, mask, plain);
  return out;
}

// Takes the smallest position over all stop words, whatever their order in the list. Starting one
// past `nounAt` keeps a "NOUN ORIGIN" at the noun itself from making the section empty.
size_t SpanRemover::IndexOfStopWords(const std::string& text, size_t nounAt) {
  size_t stop = std::string::npos;
  for (const char* word : {"ORIGIN", " PHRASES", "DERIVATIVES", "VERB", "NOUN ORIGIN"}) {
    size_t at = text.find(word, nounAt + 1);
    if (at != std::string::npos) stop = std::min(stop, at);
  }
  return stop;
}

std::string SpanRemover::FilterByNounsAndStopWords(const std::string& text) const {
  size_t noun = text.find("NOUN");
  if (noun == std::string::npos) {
    engine::Log::Error("NOUN not found");
    return {};
  }
  size_t stop = IndexOfStopWords(text, noun);
  if (exampleSplit)
    Info(engine::Format("stopIndex:{0}", stop == std::string::npos ? -1 : static_cast<int>(stop)));
  const std::string section = text.substr(noun, stop == std::string::npos ? std::string::npos : stop - noun);
  std::string out;
  for (size_t i = 0; i < section.size(); ++i) {
    out += section[i];
    const bool spaceAfter = i + 1 < section.size() && section[i + 1] == ' ';
    // With `exampleSplit` a dot inside "2.5" breaks nothing, nor does a dot at the very end;
    // without it every dot ends a line.
    if (section[i] == '.' && (!exampleSplit || spaceAfter)) out += '\n';
  }
  return out;
}

// Puts each sense on its own line: "NOUN 1 A pet. 2 A whip." becomes "NOUN", "1) A pet." and "2) A
// whip.". Numbers need a space on both sides.
std::string SpanRemover::ReplaceDigits(const std::string& text) {
  std::string out = text;
  for (int n = 1; n <= 8; ++n)
    out = engine::Replace(out, " " + std::to_string(n) + " ", "\n" + std::to_string(n) + ") ");
  return out;
}

// Returns the first line that holds a dot, which skips a bare "NOUN" line left in front of
// numbered senses, and drops the "1) " mark.
std::string SpanRemover::CleanText(const std::string& text) {
  for (const std::string& piece : engine::Split(text, '\n', engine::SplitOptions::removeEmpty))
    if (engine::Contains(piece, ".")) return engine::Replace(piece, "1) ", "");
  return {};
}

SpanRemover::Stages SpanRemover::Extract(const std::string& line) const {
  Stages s;
  // Read from the inside out: labels are marked and spans emptied while tags exist, then the tags
  // go, and abbreviations are masked before any dot is taken as a sentence end.
  s.marked = ReplaceETC(RemoveSpan(RemoveSpanValue(ReplaceSpanValues(line))));
  std::string section = FilterByNounsAndStopWords(s.marked);
  if (section.empty()) return s;
  s.section = engine::Replace(engine::Replace(ReplaceDigits(section), "NOUN ", ""), "\", ", "");
  // Dots return only after the sentence is chosen; restored earlier, they would count in
  // CleanText's search.
  s.sentence = ReturnETC(CleanText(s.section));
  return s;
}

std::vector<std::string> SpanRemover::Run(const std::string& example) const {
  Stages s = Extract(example);
  std::vector<std::string> texts = {s.marked, s.section, GetWord(example) + ": " + s.sentence};
  for (const std::string& t : texts) Info(t);
  return texts;
}

bool DictReaderRemovedSpansComplete::IsContainsStopLetters(const std::string& word) {
  // Compared as strings because "ç" and "é" take more than one byte in UTF-8.
  for (const char* stop : {"ç", "é", "'", "`", " ", "-"})
    if (engine::Contains(word, stop)) return true;
  return false;
}

bool DictReaderRemovedSpansComplete::IsContainsLetters(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

std::string DictReaderRemovedSpansComplete::GetFullWordDefinition(const std::string& line) const {
  const std::string word = GetWord(line);
  if (engine::Utf8Length(word) > 6 || IsContainsStopLetters(word)) return {};
  SpanRemover remover{spanTags, /*exampleSplit=*/false};
  std::string sentence = remover.Extract(line).sentence;
  // Drops an empty sentence as well as one of digits and punctuation alone, so no entry consists
  // of just the head word and a colon.
  if (!IsContainsLetters(sentence)) return {};
  return word + ": " + sentence;
}

bool DictReaderRemovedSpansComplete::Run(const TextAsset& text) {
  return RunEntries(filename, start, count, text,
                    [this](const std::string& l) { return GetFullWordDefinition(l); });
}

}  // namespace tg::tools
