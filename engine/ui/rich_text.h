// Rich text markup: <b>...</b>, <color=#RRGGBB>...</color>, <color=#RRGGBBAA>...</color> and the short
// <color=fff> (tags nest), <noparse>...</noparse> around text shown as it stands, and line breaks ('\n').
// A tag that is not one of these, or a closing tag with nothing open, stays as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct StyledSpan {
  std::string text;
  bool bold = false;
  std::optional<Color> color;  // none: the text's own colour
  bool operator==(const StyledSpan&) const = default;
};
using StyledLine = std::vector<StyledSpan>;

// One entry per line; a line may be empty. Without markup (`rich` false) only line breaks split.
std::vector<StyledLine> ParseStyledLines(std::string_view text, bool rich, bool bold = false);
// Text from outside (a player's name) shown as it stands inside markup: no tag of it takes effect.
std::string EscapeRichText(std::string_view text);
// "#RRGGBB" or "#RRGGBBAA", case-insensitive.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
