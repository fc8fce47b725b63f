/*
 * Turns text with bold, colour and noparse tags into lines of styled spans, in one pass from left
 * to right. ParseStyledLines finds tags and newlines, ApplyTag decides whether a tag counts, and
 * Parser collects characters until the style or the line changes. What is not a valid tag stays in
 * the text as written. EscapeRichText prepares text so that this parser shows it literally.
 */
#include "engine/ui/rich_text.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Keeps at least one line in lines_ from the constructor on, which Flush relies on when it takes
// the last one. Finish moves the lines out, so it must be the last call.
class Parser {
 public:
  Parser(bool bold) : baseBold_(bold) { lines_.emplace_back(); }

  void Char(char c) { pending_ += c; }
  void Text(std::string_view s) { pending_.append(s); }
  void Break() {
    // Only the line ends here: open bold and colour tags carry on into the next one.
    Flush();
    lines_.emplace_back();
  }
  void Bold(bool open) {
    // The pending text was written under the old style, so it has to be flushed before the style
    // changes.
    Flush();
    // A count rather than a flag, so in <b><b>x</b>y</b> the y is still bold.
    bold_ += open ? 1 : -1;
  }
  void PushColor(Color c) {
    Flush();
    colors_.push_back(c);
  }
  void PopColor() {
    Flush();
    colors_.pop_back();
  }
  bool boldOpen() const { return bold_ > 0; }
  bool colorOpen() const { return !colors_.empty(); }

  std::vector<StyledLine> Finish() {
    Flush();
    return std::move(lines_);
  }

 private:
  void Flush() {
    if (pending_.empty()) return;
    StyledSpan span{std::move(pending_), baseBold_ || bold_ > 0, std::nullopt};
    if (!colors_.empty()) span.color = colors_.back();
    // A moved-from string has an unspecified value, so it is emptied before more characters are
    // added.
    pending_.clear();
    StyledLine& line = lines_.back();
    // Joins neighbours of equal style, so a<b></b>b gives one span "ab" and not two.
    if (!line.empty() && line.back().bold == span.bold && line.back().color == span.color) {
      line.back().text += span.text;
    } else {
      line.push_back(std::move(span));
    }
  }

  bool baseBold_;
  int bold_ = 0;
  std::vector<Color> colors_;
  std::string pending_;
  std::vector<StyledLine> lines_;
};

// Applies the tag `tag` (the text between '<' and '>'); false when it is not one we know.
bool ApplyTag(Parser& p, std::string_view tag) {
  if (tag == "b") {
    p.Bold(true);
    return true;
  }
  if (tag == "/b") {
    // A closing tag with nothing open is refused and shows as text; this also keeps the count from
    // going below zero. The colour case likewise protects PopColor from an empty stack.
    if (!p.boldOpen()) return false;
    p.Bold(false);
    return true;
  }
  if (tag == "/color") {
    if (!p.colorOpen()) return false;
    p.PopColor();
    return true;
  }
  constexpr std::string_view kColor = "color=";
  if (tag.substr(0, kColor.size()) == kColor) {
    std::string_view value = tag.substr(kColor.size());
    std::optional<Color> c = ParseHexColor(value);
    if (!c && value.size() == 3) {
      // The short form: each digit doubled.
      const std::string full{'#', value[0], value[0], value[1], value[1], value[2], value[2]};
      c = ParseHexColor(full);
    }
    if (!c) return false;
    p.PushColor(*c);
    return true;
  }
  return false;
}
}  // namespace

constexpr std::string_view kNoParse = "<noparse>";
constexpr std::string_view kNoParseEnd = "</noparse>";

std::string EscapeRichText(std::string_view text) {
  // Every '<' of the text becomes a literal one, so neither a tag nor a stray </noparse> of it can act.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      // For example, a<b becomes a<noparse><</noparse>b.
      out.append(kNoParse).push_back('<');
      out.append(kNoParseEnd);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  std::string_view hex = text.substr(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts opaque and is overwritten only by an eight-digit colour: #FF8000 gives 255, 128,
  // 0, 255.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::vector<StyledLine> ParseStyledLines(std::string_view text, bool rich, bool bold) {
  Parser p(bold);
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      p.Break();
      ++i;
      continue;
    }
    if (rich && text.substr(i, kNoParse.size()) == kNoParse) {
      size_t end = text.find(kNoParseEnd, i + kNoParse.size());
      // Without an end tag this falls through to the check below, where ApplyTag does not know
      // noparse, so the opening tag shows as text.
      if (end != std::string_view::npos) {
        std::string_view literal = text.substr(i + kNoParse.size(), end - i - kNoParse.size());
        for (char l : literal) l == '\n' ? p.Break() : p.Char(l);
        i = end + kNoParseEnd.size();
        continue;
      }
    }
    if (rich && c == '<') {
      size_t close = text.find('>', i + 1);
      // In 1 < 2 <b>x the first candidate tag is " 2 <b", which is refused. Only its '<' is then
      // taken as text, so the scan still finds the real <b> after it.
      if (close != std::string_view::npos && ApplyTag(p, text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    p.Char(c);
    ++i;
  }
  return p.Finish();
}

}  // namespace engine
