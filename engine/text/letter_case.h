// Simple (one code point to one code point) case mapping for the scripts the game shows: Latin (ASCII,
// Latin-1, Latin Extended-A) and Cyrillic (U+0400..U+052F, so Ё/ё map to each other). Everything else
// is left as it is; ß stays ß because simple mapping never changes a length.
#pragma once

#include <string>
#include <string_view>

namespace engine {

char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
std::u32string ToUpper(std::u32string_view text);
std::u32string ToLower(std::u32string_view text);
// UTF-8 in and out; malformed bytes come out as U+FFFD.
std::string ToUpperUtf8(std::string_view text);
std::string ToLowerUtf8(std::string_view text);

// White space as the game's text functions see it: ASCII white space, the Unicode space separators
// (U+00A0, U+1680, U+2000..U+200A, U+202F, U+205F, U+3000), line/paragraph separators, U+0085, and the
// zero-width space and byte-order mark that pasted text and some files carry (U+200B, U+FEFF).
bool IsWhiteSpace(char32_t c);

}  // namespace engine
