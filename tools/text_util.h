// Splitting that keeps line numbers, so that the tools can name the file and line of a malformed entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tg::tools {

// A text asset: its text and the name used in messages (normally the file path).
struct TextAsset {
  std::string name;
  std::string text;
  // "name:line: ", the start of a message about that line.
  std::string At(int line) const { return name + ":" + std::to_string(line) + ": "; }
};

// A line of a text with its 1-based line number ("\n", "\r\n" and a lone "\r" each end a line).
struct NumberedLine {
  int number = 0;
  std::string text;
};
// The pieces between any of the separators, empty ones dropped, each with the line it starts on.
std::vector<NumberedLine> NumberedPieces(std::string_view text, std::string_view separators);

}  // namespace tg::tools
