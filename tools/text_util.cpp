/*
 * Cuts a text in one pass, counting line ends apart from the separators.
 */
#include "tools/text_util.h"

namespace tg::tools {

std::vector<NumberedLine> NumberedPieces(std::string_view text, std::string_view separators) {
  std::vector<NumberedLine> out;
  int line = 1;
  int startLine = 1;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The end of the text closes the last piece like a separator.
    bool end = i == text.size();
    if (end || separators.find(text[i]) != std::string_view::npos) {
      if (i > start) out.push_back({startLine, std::string(text.substr(start, i - start))});
      start = i + 1;
    }
    if (!end && (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))))
      ++line;
    // Set after the count: in "a\r\nb" the "\n" raises line to 2 before "b" starts.
    if (start == i + 1) startLine = line;
  }
  return out;
}

}  // namespace tg::tools
