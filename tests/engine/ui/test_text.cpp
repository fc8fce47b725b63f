#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_measurer.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::uitest;

namespace {

const Color kRed = Color::FromRgba8(255, 0, 0);
const Color kHalfBlue = Color::FromRgba8(0, 0, 255, 128);

TEST(RichText, ParsesBoldColourAndLineBreaksLeavingUnknownTagsAsText) {
  using Line = StyledLine;
  // Each run is text, bold flag and optional colour. Closing a nested colour goes back to the
  // outer one, and a style carries over a line break. Tags that are unknown, malformed, unopened
  // or, for noparse, unclosed stay as literal text. A final line break adds an empty line.
  struct Case {
    const char* text;
    std::vector<Line> lines;
  } cases[] = {
      {"plain", {{{"plain"}}}},
      {"a<b>b</b>c", {{{"a"}, {"b", true}, {"c"}}}},
      {"<color=#FF0000>red <b>bold</b></color>!", {{{"red ", false, kRed}, {"bold", true, kRed}, {"!"}}}},
      {"<color=#ff0000>x<color=#0000FF80>y</color>z</color>",
       {{{"x", false, kRed}, {"y", false, kHalfBlue}, {"z", false, kRed}}}},
      {"one\n<b>two\nthree</b>", {{{"one"}}, {{"two", true}}, {{"three", true}}}},
      {"<i>x</i> </b> <color=#12>y", {{{"<i>x</i> </b> <color=#12>y"}}}},
      {"a < b > c", {{{"a < b > c"}}}},
      {"end\n", {{{"end"}}, {}}},
      {"<color=fff>x</color>", {{{"x", false, Color::FromRgba8(255, 255, 255)}}}},
      {"<noparse><b>x</b></noparse>y", {{{"<b>x</b>y"}}}},
      {"<noparse>open", {{{"<noparse>open"}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseStyledLines(c.text, true), c.lines) << c.text;
  EXPECT_EQ(ParseStyledLines("<b>x</b>", false), (std::vector<Line>{{{"<b>x</b>"}}})) << "markup off";
  // With a bold base the tag changes nothing, so both parts join into one run.
  EXPECT_EQ(ParseStyledLines("<b>x</b>y", true, true), (std::vector<Line>{{{"xy", true}}})) << "bold font";
}

// The second and third names contain closing tags that could end a surrounding colour or noparse
// part if left unescaped; the result must be a single red run.
TEST(RichText, AnEscapedNameShowsAsItStandsInsideMarkup) {
  const char* names[] = {"<b>Boss</b>", "</color><color=#FF0000>red", "a</noparse><b>b", "<noparse>",
                         "plain"};
  for (const char* name : names) {
    const std::string line = "<color=#FF0000>" + EscapeRichText(name) + "</color>";
    EXPECT_EQ(ParseStyledLines(line, true), (std::vector<StyledLine>{{{name, false, kRed}}})) << name;
  }
}

struct TextTest : UiTest {
  Text* MakeText(Vector2 size, const std::string& s, int fontSize = 20) {
    Text* t = Box("Text", canvasObject, size)->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetText(s);
    return t;
  }
  static std::vector<std::string> LinesOf(const TextLayout& l) {
    std::vector<std::string> out;
    for (const TextLine& line : l.lines) {
      std::string s;
      for (const TextRun& r : line.runs) s += r.text;
      out.push_back(s);
    }
    return out;
  }
};
using Lines = std::vector<std::string>;

TEST_F(TextTest, WrapsAtSpacesBreaksLongWordsAndAligns) {
  // 20 px glyphs are 11 wide: a 100 wide rect holds 9 of them.
  Text* t = MakeText({100, 200}, "aaaa bbbb cccc dddddddddddd");
  const TextLayout& l = t->Layout();
  // Nine glyphs are 99 wide. The space at a wrap is dropped, and the 12-letter word is cut after
  // its ninth letter.
  EXPECT_EQ(LinesOf(l), (Lines{"aaaa bbbb", "cccc", "ddddddddd", "ddd"}));
  EXPECT_NEAR(l.lines[0].x, -50, 1e-3);
  EXPECT_NEAR(l.lines[0].top, 100, 1e-3);
  EXPECT_NEAR(l.lines[1].top, 100 - 23, 1e-3);

  t->SetAlignment(TextAnchor::LowerRight);
  const TextLayout& right = t->Layout();
  EXPECT_NEAR(right.lines[1].x, 50 - 44, 1e-3);
  EXPECT_NEAR(right.lines[3].top, -100 + 23, 1e-3) << "the last line sits on the bottom edge";
  t->SetAlignment(TextAnchor::MiddleCenter);
  // Four lines are 92 high, so the block starts 46 above the centre.
  EXPECT_NEAR(t->Layout().lines[0].top, 46, 1e-3);

  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(LinesOf(t->Layout()), (Lines{"aaaa bbbb cccc dddddddddddd"}));
}

TEST_F(TextTest, RunsKeepTheirStyleAndPosition) {
  Text* t = MakeText({400, 100}, "ab<b>cd</b><color=#FF0000>e</color>");
  const TextLine& line = t->Layout().lines.at(0);
  ASSERT_EQ(line.runs.size(), 3u);
  EXPECT_EQ(line.runs[1].text, "cd");
  EXPECT_TRUE(line.runs[1].bold);
  EXPECT_NEAR(line.runs[1].x, -200 + 22, 1e-3);
  EXPECT_NEAR(line.runs[2].x, -200 + 22 + 24, 1e-3);
  EXPECT_EQ(line.runs[2].color, kRed);
  EXPECT_FALSE(line.runs[0].color.has_value()) << "the text's own colour";
}

TEST_F(TextTest, TruncatesLinesBelowTheRectUnlessOverflowing) {
  Text* t = MakeText({100, 50}, "one\ntwo\nthree");
  // Two lines take 46 of the 50 available; a third would need 69.
  EXPECT_EQ(LinesOf(t->Layout()), (Lines{"one", "two"}));
  EXPECT_TRUE(t->Layout().truncated);
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(LinesOf(t->Layout()), (Lines{"one", "two", "three"}));
  EXPECT_FALSE(t->Layout().truncated);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* t = MakeText({200, 60}, "a long label that must shrink to fit", 40);
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMinSize(8);
  t->SetResizeTextMaxSize(40);
  const TextLayout& l = t->Layout();
  auto blockHeight = [](const TextLayout& x) { return x.lineHeight * static_cast<float>(x.lines.size()); };
  EXPECT_LE(blockHeight(l), 60.f);
  EXPECT_FALSE(l.truncated);
  // The same text at a fixed size one larger. Overflow keeps every line in the count, as
  // truncation would hide the excess height.
  Text* bigger = MakeText({200, 60}, t->text(), l.fontSize + 1);
  bigger->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_GT(blockHeight(bigger->Layout()), 60.f) << "one size up would not fit";

  t->SetText("ok");
  EXPECT_EQ(t->Layout().fontSize, 40) << "short text takes the largest size";
  std::string tooLong;
  for (int i = 0; i < 20; ++i) tooLong += "far too long ";
  t->SetText(tooLong);
  // At size 9 the 60 words take seven lines of 10.35, more than the 60 available, so the minimum
  // is used.
  EXPECT_EQ(t->Layout().fontSize, 8);
}

// Counts one em per byte and two em per line, so "ab cd" at 20 px is 100 wide and no longer fits
// in 90; the default gives 55.
struct WideMeasurer : TextMeasurer {
  float Width(std::string_view s, float size, bool) const override { return s.size() * size; }
  float LineHeight(float size) const override { return size * 2; }
};

TEST_F(TextTest, UsesTheInstalledMeasurerAndDropsItsCacheOnChange) {
  Text* t = MakeText({90, 200}, "ab cd");
  EXPECT_EQ(LinesOf(t->Layout()), (Lines{"ab cd"}));
  WideMeasurer wide;
  InstallTextMeasurer(&wide);
  EXPECT_EQ(LinesOf(t->Layout()), (Lines{"ab", "cd"}));
  EXPECT_FLOAT_EQ(t->Layout().lineHeight, 40);
  // wide lives on this stack frame, so it has to be uninstalled before the test returns.
  InstallTextMeasurer(nullptr);
  EXPECT_EQ(LinesOf(t->Layout()), (Lines{"ab cd"}));
}

}  // namespace
