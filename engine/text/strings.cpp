/*
 * Cuts, joins and rewrites text by finding offsets in a view and copying the stretches between
 * them, so results own their characters and may outlive the input. Split on one character and
 * SplitLines go through SplitAny, where any listed byte separates; Split on a string looks for the
 * whole sequence. Both filter their pieces through AddPiece. Replace and Join each share one
 * template between the UTF-8 and code-point overloads.
 */
#include "engine/text/strings.h"

#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Empty means zero length: a piece of spaces is kept even with removeEmpty.
void AddPiece(std::vector<std::string>& out, std::string_view piece, SplitOptions options) {
  if (!piece.empty() || options == SplitOptions::keepEmpty) out.emplace_back(piece);
}

template <class Char>
std::basic_string<Char> ReplaceAll(std::basic_string_view<Char> text, std::basic_string_view<Char> from,
                                   std::basic_string_view<Char> to) {
  std::basic_string<Char> out;
  // An empty pattern would be found at start each time without moving it, and the loop below would
  // never end.
  if (from.empty()) return std::basic_string<Char>(text);
  size_t start = 0;
  // The search resumes behind the match in the source, and replacements go only to out, so they
  // are not searched again: "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t at; (at = text.find(from, start)) != text.npos; start = at + from.size()) {
    out.append(text.substr(start, at - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

template <class Char>
std::basic_string<Char> JoinAll(std::span<const std::basic_string<Char>> parts,
                                std::basic_string_view<Char> separator) {
  std::basic_string<Char> out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(separator);
    out.append(parts[i]);
  }
  return out;
}

}  // namespace

std::string Trim(std::string_view text) {
  // begin at text.size() means no visible code point found yet. Empty or all-white text leaves
  // begin at or past end, which yields an empty string.
  size_t begin = text.size(), end = 0;
  // Scans forward because DecodeUtf8 reads only that way. end moves behind each code point that is
  // not white space, so inner spaces survive: " a b " ends with begin 1 and end 4. Malformed bytes
  // decode to U+FFFD, count as visible and are copied unchanged.
  for (size_t pos = 0; pos < text.size();) {
    size_t at = pos;
    if (!IsWhiteSpace(DecodeUtf8(text, pos))) {
      if (begin == text.size()) begin = at;
      end = pos;
    }
  }
  return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

std::u32string Trim(std::u32string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  return std::u32string(text.substr(begin, end - begin));
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
  // The view points at the parameter, which lives until SplitAny has returned its copies.
  return SplitAny(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
  std::vector<std::string> out;
  if (separator.empty()) {
    AddPiece(out, text, options);
    return out;
  }
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != text.npos; start = at + separator.size())
    AddPiece(out, text.substr(start, at - start), options);
  // The rest after the last separator is a piece too, so with keepEmpty "a," split at "," gives
  // "a" and "", and an empty text gives one empty piece.
  AddPiece(out, text.substr(start), options);
  return out;
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options) {
  std::vector<std::string> out;
  size_t start = 0;
  // Each separator byte ends a piece by itself, so neighbouring separators produce an empty piece
  // between them.
  for (size_t at; (at = text.find_first_of(separators, start)) != text.npos; start = at + 1)
    AddPiece(out, text.substr(start, at - start), options);
  AddPiece(out, text.substr(start), options);
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  // CR LF yields an empty piece between its two bytes, which removeEmpty drops. Blank lines vanish
  // as well, so an index in the result is not a line number.
  return SplitAny(text, "\r\n", SplitOptions::removeEmpty);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  return ReplaceAll(text, from, to);
}

std::u32string Replace(std::u32string_view text, std::u32string_view from, std::u32string_view to) {
  return ReplaceAll(text, from, to);
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
  return JoinAll(parts, separator);
}

std::u32string Join(std::span<const std::u32string> parts, std::u32string_view separator) {
  return JoinAll(parts, separator);
}

}  // namespace engine
