// Player names as other players see them: valid UTF-8, no control or direction characters, no markup
// (a rich-text tag in a name would restyle the tables that show it), blanks collapsed, bounded length.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tg::server {

inline constexpr size_t kMaxNameLetters = 24;

// The cleaned name, or none when the text is not valid UTF-8. May be empty.
std::optional<std::string> CleanName(std::string_view raw, size_t maxLetters = kMaxNameLetters);

}  // namespace tg::server
