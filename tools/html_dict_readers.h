// The extractors of short English noun entries from an HTML dictionary dump: one entry a line, the head
// word between the line's first two double quotes, then JSON-escaped HTML whose parts are spans with a
// class name. Every step is a string function, so that the rules can be tried on one example.
#pragma once

#include <string>
#include <vector>

#include "tools/text_util.h"

namespace tg::tools {

namespace HtmlDict {
// The text between the line's first and second double quote; empty with fewer than two.
std::string GetWord(const std::string& source);
// The tag that starts at `at` (a "<"): up to the first ">" after it, or the "<" alone without one.
size_t TagEnd(const std::string& text, size_t at);
bool IsSpanContainsTags(const std::string& tag, const std::vector<std::string>& tags);
}  // namespace HtmlDict

// Keeps the text of the chosen spans; the definition is the value after the "noun" label.
struct SpanReader {
  std::vector<std::string> spanTags = {"gp tg_pos", "df"};
  bool shortDef = false;

  // The texts of the spans whose tag holds one of spanTags, up to a "." value when shortDef.
  std::vector<std::string> GetSpanValue(const std::string& source) const;
  // word + ": " + the value after the first "noun" value; empty without one.
  std::string GetFullWordDefinition(const std::string& source) const;
  // The run on one example: the result, also logged.
  std::string Run(const std::string& example) const;
};

struct DictReaderComplete {
  std::string filename;
  std::vector<std::string> spanTags = {"gp tg_pos", "df"};
  int start = 0;
  int count = 2;
  bool excludeVulgar = false;

  // The entry of one line, or empty: only 2 to 6 character words without "-" or a space.
  std::string GetFullWordDefinition(const std::string& line) const;
  bool Run(const TextAsset& text);  // filename + ".txt", appended
};

// Removes the unwanted spans with their text, strips the markup and keeps the first sentence of the
// noun section.
struct SpanRemover {
  std::vector<std::string> spanTags = {"ph t_respell", "ph", "prx"};
  // Whether the copy of the noun section breaks lines only after a "." that a space follows.
  bool exampleSplit = true;

  static std::string ReplaceSpanValues(const std::string& text);
  // Removes the text of every span whose tag holds class=\"NAME\" for a name of spanTags.
  std::string RemoveSpanValue(const std::string& text) const;
  static std::string RemoveSpan(const std::string& text);
  static std::string ReplaceETC(const std::string& text);
  static std::string ReturnETC(const std::string& text);
  // The position of the first stop word after `nounAt`; npos when there is none.
  static size_t IndexOfStopWords(const std::string& text, size_t nounAt);
  // The noun section, one sentence a line; empty (and logged) without "NOUN".
  std::string FilterByNounsAndStopWords(const std::string& text) const;
  static std::string ReplaceDigits(const std::string& text);
  static std::string CleanText(const std::string& text);

  struct Stages {
    std::string marked;    // the text without markup, abbreviations masked
    std::string section;   // the noun section with its sense numbers and labels removed
    std::string sentence;  // the first sentence, abbreviations restored
  };
  Stages Extract(const std::string& line) const;
  // The run on one example: the three texts, each logged; the last is word + ": " + the sentence.
  std::vector<std::string> Run(const std::string& example) const;
};

struct DictReaderRemovedSpansComplete {
  std::string filename;
  std::vector<std::string> spanTags = {"ph t_respell", "ph", "prx"};
  int start = 0;
  int count = 2;

  static bool IsContainsStopLetters(const std::string& word);
  static bool IsContainsLetters(const std::string& text);
  // The entry of one line, or empty.
  std::string GetFullWordDefinition(const std::string& line) const;
  bool Run(const TextAsset& text);  // filename + ".txt", appended
};

}  // namespace tg::tools
