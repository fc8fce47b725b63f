// String helpers in the shapes the game's text handling takes: trimming, splitting into lines and
// fields, searching, replacing and joining. UTF-8 std::string and code-point std::u32string both work
// where the game has both; splitting works on UTF-8 only (separators are ASCII, and a byte split at an
// ASCII byte or at a whole UTF-8 sequence never cuts a code point).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Removes IsWhiteSpace() code points at both ends.
std::string Trim(std::string_view text);
std::u32string Trim(std::u32string_view text);

enum class SplitOptions { keepEmpty, removeEmpty };

std::vector<std::string> Split(std::string_view text, char separator,
                               SplitOptions options = SplitOptions::keepEmpty);
// An empty separator does not split.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::keepEmpty);
// Splits at any of the (ASCII) separator characters, e.g. SplitAny(text, "\n,").
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  SplitOptions options = SplitOptions::keepEmpty);
// Lines split at every "\r" and "\n", empty pieces dropped (so CR LF, CR and LF files read alike).
std::vector<std::string> SplitLines(std::string_view text);

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}
inline bool StartsWith(std::u32string_view text, std::u32string_view prefix) {
  return text.starts_with(prefix);
}
inline bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.ends_with(suffix);
}
inline bool EndsWith(std::u32string_view text, std::u32string_view suffix) {
  return text.ends_with(suffix);
}
inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
inline bool Contains(std::u32string_view text, std::u32string_view part) {
  return text.find(part) != std::u32string_view::npos;
}
inline bool Contains(std::u32string_view text, char32_t c) {
  return text.find(c) != std::u32string_view::npos;
}

// Replaces every occurrence, left to right, without rescanning replaced text; an empty `from` changes
// nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::u32string Replace(std::u32string_view text, std::u32string_view from, std::u32string_view to);

std::string Join(std::span<const std::string> parts, std::string_view separator);
std::u32string Join(std::span<const std::u32string> parts, std::u32string_view separator);

}  // namespace engine
