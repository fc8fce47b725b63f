// A text label: UTF-8, one font (regular or bold) at a size, rich markup, wrapping and best fit.
//
// Layout() lays the text out in the rect (local units, y up) with the context's TextMeasurer; the renderer
// draws exactly those runs, so what tests measure is what the screen shows. A run's colour is its markup
// colour, or none for the text's own (the renderer multiplies either by the tint and the canvas-group
// alpha; see UiDrawItem::RunColor).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextRun {
  std::string text;
  bool bold = false;
  std::optional<Color> color;
  float x = 0;  // left edge, local units
  float width = 0;
};
struct TextLine {
  std::vector<TextRun> runs;
  float x = 0;    // left edge of the line
  float top = 0;  // top edge of the line; it is lineHeight tall
  float width = 0;
};
struct TextLayout {
  int fontSize = 0;  // after best fit
  float lineHeight = 0;
  std::vector<TextLine> lines;
  bool truncated = false;  // lines were dropped to fit the height
};

class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool rich);
  // Best fit: the largest whole size in [min, max] at which the text fits the rect.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return minSize_; }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMinSize(int size);
  void SetResizeTextMaxSize(int size);
  HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return vOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);

  // Cached until the text, a setting, the rect size or the measurer changes.
  const TextLayout& Layout() const;

  // ILayoutElement: the width of the longest line unwrapped, the height wrapped at the current width,
  // both at fontSize.
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  TextLayout Build(int size, float width, float height, bool wrap, bool truncate) const;

  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  bool richText_ = true;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;

  uint64_t version_ = 1;
  mutable uint64_t cachedVersion_ = 0;
  mutable uint64_t cachedMeasurer_ = 0;
  mutable Vector2 cachedSize_;
  mutable TextLayout cached_;
};

}  // namespace engine
