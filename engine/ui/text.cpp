/*
 * Turns a string into positioned lines of styled runs and caches the result. Layout picks a font
 * size, by search when best fit is on, has Build parse, wrap, measure and cut the text, then
 * shifts the lines into the rect by the alignment. Setters raise version_ when an input changes,
 * which makes the next Layout call build again. The preferred sizes use Build directly, at the set
 * font size and without the cache.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/text/utf8.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Slack for rounding in the width and height comparisons, so that text measured to fit exactly is
// not wrapped or cut.
constexpr float kEpsilon = 0.01f;
// As a line width this makes each fit test pass, which is how wrapping is switched off.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

struct Piece {
  std::string text;
  bool bold = false;
  std::optional<Color> color;
};
using Pieces = std::vector<Piece>;

bool SameStyle(const Piece& a, const Piece& b) {
  return a.bold == b.bold && a.color == b.color;
}

// Joins neighbours of equal style. Wrap feeds in single bytes, and merging them turns them back
// into whole strings that can be measured and become one run each.
void Append(Pieces& out, Piece piece) {
  if (piece.text.empty()) return;
  if (!out.empty() && SameStyle(out.back(), piece)) {
    out.back().text += piece.text;
  } else {
    out.push_back(std::move(piece));
  }
}

// Lays styled lines into visual lines no wider than `width`: breaks at spaces, and inside a word only
// when the word alone is wider than a line.
class Wrapper {
 public:
  Wrapper(const TextMeasurer& m, float size, float width) : m_(m), size_(size), width_(width) {}

  float Width(const Pieces& ps) const {
    float w = 0;
    for (const Piece& p : ps) w += m_.Width(p.text, size_, p.bold);
    return w;
  }

  // Resets its state first, so one Wrapper can serve line after line. An empty input still yields
  // one empty line, which keeps blank lines at their height.
  std::vector<Pieces> Wrap(const StyledLine& line) {
    out_.clear();
    current_.clear();
    currentWidth_ = 0;
    // Atoms: runs of spaces and words, each possibly across style changes.
    Pieces atom;
    bool atomIsSpace = false;
    for (const StyledSpan& span : line) {
      // Going byte by byte is fine for UTF-8: a space byte never occurs inside a longer sequence,
      // and the bytes of one sequence are joined again in the atom.
      for (char c : span.text) {
        bool space = c == ' ';
        if (!atom.empty() && space != atomIsSpace) {
          Place(atom, atomIsSpace);
          atom.clear();
        }
        atomIsSpace = space;
        Append(atom, Piece{std::string(1, c), span.bold, span.color});
      }
    }
    if (!atom.empty()) Place(atom, atomIsSpace);
    EndLine();
    return std::move(out_);
  }

 private:
  void Place(const Pieces& atom, bool space) {
    if (space) {
      if (current_.empty() && !out_.empty()) return;  // no leading spaces on a wrapped line
      // Spaces are added without a width check and may run past the edge; EndLine trims them if
      // the line breaks there.
      Add(atom);
      return;
    }
    float w = Width(atom);
    if (currentWidth_ + w <= width_ + kEpsilon) {
      Add(atom);
      return;
    }
    // The word does not fit behind what is there. With a width of 100, 70 used and a word of 40,
    // the line ends and the word starts the next one.
    if (!current_.empty()) EndLine();
    if (w <= width_ + kEpsilon) {
      Add(atom);
      return;
    }
    // A word longer than the line: break it between code points.
    for (const Piece& p : atom) {
      size_t pos = 0;
      while (pos < p.text.size()) {
        size_t start = pos;
        DecodeUtf8(p.text, pos);
        Piece glyph{p.text.substr(start, pos - start), p.bold, p.color};
        float gw = m_.Width(glyph.text, size_, glyph.bold);
        // The test for an empty line lets a glyph wider than the whole line be placed anyway, one
        // to a line, instead of ending lines with nothing on them.
        if (currentWidth_ + gw > width_ + kEpsilon && !current_.empty()) EndLine();
        Add({glyph});
      }
    }
  }

  void Add(const Pieces& ps) {
    for (const Piece& p : ps) Append(current_, p);
    currentWidth_ += Width(ps);
  }

  void EndLine() {
    // Trailing spaces do not count for alignment.
    while (!current_.empty()) {
      std::string& t = current_.back().text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      // A piece made only of spaces is removed and the trimming goes on in the piece before it, so
      // spaces split across styles go too.
      if (!t.empty()) break;
      current_.pop_back();
    }
    out_.push_back(std::move(current_));
    // A moved-from vector has no guaranteed content, so it is emptied before use.
    current_.clear();
    currentWidth_ = 0;
  }

  const TextMeasurer& m_;
  float size_;
  float width_;
  std::vector<Pieces> out_;
  Pieces current_;
  float currentWidth_ = 0;
};
}  // namespace

// Here and in the setters below, version_ goes up only when SetInput returns true; that outdates
// the cached layout.
void Text::SetText(std::string text) {
  if (LayoutRebuilder::SetInput(text_, text)) ++version_;
}
void Text::SetFontSize(int v) {
  if (LayoutRebuilder::SetInput(fontSize_, v)) ++version_;
}
void Text::SetFontStyle(FontStyle v) {
  if (LayoutRebuilder::SetInput(fontStyle_, v)) ++version_;
}
void Text::SetAlignment(TextAnchor v) {
  if (LayoutRebuilder::SetInput(alignment_, v)) ++version_;
}
void Text::SetLineSpacing(float v) {
  if (LayoutRebuilder::SetInput(lineSpacing_, v)) ++version_;
}
void Text::SetSupportRichText(bool v) {
  if (LayoutRebuilder::SetInput(richText_, v)) ++version_;
}
void Text::SetResizeTextForBestFit(bool v) {
  if (LayoutRebuilder::SetInput(bestFit_, v)) ++version_;
}
void Text::SetResizeTextMinSize(int v) {
  if (LayoutRebuilder::SetInput(minSize_, v)) ++version_;
}
void Text::SetResizeTextMaxSize(int v) {
  if (LayoutRebuilder::SetInput(maxSize_, v)) ++version_;
}
void Text::SetHorizontalOverflow(HorizontalWrapMode v) {
  if (LayoutRebuilder::SetInput(hOverflow_, v)) ++version_;
}
void Text::SetVerticalOverflow(VerticalWrapMode v) {
  if (LayoutRebuilder::SetInput(vOverflow_, v)) ++version_;
}

void Text::OnEnable() {
  LayoutRebuilder::MarkLayoutForRebuild();
}
void Text::OnDisable() {
  LayoutRebuilder::MarkLayoutForRebuild();
}

// Lays the text out from the origin: the first line's top is 0, later ones go down, and x starts
// at 0. Layout adds the real position afterwards.
TextLayout Text::Build(int size, float width, float height, bool wrap, bool truncate) const {
  const TextMeasurer& m = CurrentTextMeasurer();
  TextLayout out;
  out.fontSize = size;
  out.lineHeight = m.LineHeight(static_cast<float>(size)) * lineSpacing_;
  Wrapper wrapper(m, static_cast<float>(size), wrap ? width : kUnbounded);
  std::vector<Pieces> lines;
  // Empty text gives no lines at all, so its preferred height is 0 rather than one line.
  if (text_.empty()) return out;
  for (const StyledLine& styled : ParseStyledLines(text_, richText_, fontStyle_ == FontStyle::Bold)) {
    std::vector<Pieces> wrapped = wrapper.Wrap(styled);
    for (Pieces& p : wrapped) lines.push_back(std::move(p));
  }
  if (truncate && out.lineHeight > 0) {
    // Only whole lines count: a height of 50 with lines of 20 keeps 2. The height must be finite
    // here, so callers passing kUnbounded turn truncation off.
    auto fit = static_cast<size_t>(std::max(0.f, (height + kEpsilon) / out.lineHeight));
    if (fit < lines.size()) {
      lines.resize(fit);
      out.truncated = true;
    }
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    TextLine line;
    line.top = -out.lineHeight * static_cast<float>(i);
    float x = 0;
    for (Piece& p : lines[i]) {
      float w = m.Width(p.text, static_cast<float>(size), p.bold);
      line.runs.push_back({std::move(p.text), p.bold, p.color, x, w});
      x += w;
    }
    line.width = x;
    out.lines.push_back(std::move(line));
  }
  return out;
}

const TextLayout& Text::Layout() const {
  Rect r = rect();
  uint64_t measurer = Engine::Find() ? UiSystem::Current().measurerVersion() : 0;
  // The measurer's version is part of the key because other font metrics change the widths even
  // when the text and rect do not.
  if (cachedVersion_ == version_ && cachedMeasurer_ == measurer && cachedSize_ == r.size()) return cached_;
  bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
  bool truncate = vOverflow_ == VerticalWrapMode::Truncate;
  int size = fontSize_;
  if (bestFit_) {
    auto fits = [&](int s) {
      // Built without truncation, as cut lines would make any size seem to fit the height.
      TextLayout l = Build(s, r.width, r.height, wrap, false);
      if (l.lineHeight * static_cast<float>(l.lines.size()) > r.height + kEpsilon) return false;
      for (const TextLine& line : l.lines)
        if (line.width > r.width + kEpsilon) return false;
      return true;
    };
    // Binary search for the largest size that fits, taking it that sizes below a fitting one fit
    // as well. From 10 to 40 with 23 the largest, it tries 25, 17, 21, 23 and 24. If none fits,
    // the smaller limit is used.
    int lo = std::min(minSize_, maxSize_), hi = std::max(minSize_, maxSize_);
    size = lo;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      if (fits(mid)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  cached_ = Build(size, r.width, r.height, wrap, truncate);
  // Place the block in the rect by the alignment.
  int a = static_cast<int>(alignment_);
  // Relies on TextAnchor being declared row by row, left to right: value 5 gives column 2, the
  // right edge, and row 1, the middle.
  float hAlign = static_cast<float>(a % 3) * 0.5f;
  float vAlign = static_cast<float>(a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
  float block = cached_.lineHeight * static_cast<float>(cached_.lines.size());
  // With y pointing up, a block of 40 in the middle of a rect from 0 to 100 starts at 100 - 60 *
  // 0.5 = 70. A block taller than the rect sticks out evenly at both ends.
  float top = r.yMax() - (r.height - block) * vAlign;
  for (TextLine& line : cached_.lines) {
    line.x = r.xMin() + (r.width - line.width) * hAlign;
    line.top += top;
    for (TextRun& run : line.runs) run.x += line.x;
  }
  cachedVersion_ = version_;
  cachedMeasurer_ = measurer;
  cachedSize_ = r.size();
  return cached_;
}

float Text::preferredWidth() const {
  float w = 0;
  for (const TextLine& line : Build(fontSize_, kUnbounded, kUnbounded, false, false).lines)
    w = std::max(w, line.width);
  return w;
}

float Text::preferredHeight() const {
  bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
  // Wraps at the rect's present width, so the width has to be settled before this height means
  // anything.
  TextLayout l = Build(fontSize_, rect().width, kUnbounded, wrap, false);
  return l.lineHeight * static_cast<float>(l.lines.size());
}

}  // namespace engine
