// UTF-8 at the edges, code points inside: conversions that never fail. Every malformed sequence becomes
// one U+FFFD per maximal invalid subpart (the WHATWG/Unicode recommendation), so text from files, the
// network or the preference store can always be shown and compared.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

std::u32string Utf8ToU32(std::string_view text);
// Surrogates and values above U+10FFFF are written as U+FFFD.
std::string U32ToUtf8(std::u32string_view text);
std::string U32ToUtf8(char32_t c);
void AppendUtf8(std::string& out, char32_t c);

// Decodes the code point starting at text[pos] and advances pos past it (by at least one byte).
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// Length in code points (what the game calls the length of a word).
size_t Utf8Length(std::string_view text);

}  // namespace engine
