#include <optional>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "tests/crossword/wheel_fixture.h"

namespace tg::wheeltest {
namespace {

struct Host : ScriptHost {
  engine::Vector2 CanvasToScreen(engine::Vector2 c) override { return c; }
  std::optional<engine::Vector2> ObjectScreenCentre(std::string_view) override { return std::nullopt; }
  bool Screenshot(const std::string&, std::string&) override { return false; }
};

// Runs a script against the wheel; the typed words are checked at once, as the controller would.
struct SwipeWordTest : WheelTest {
  Host host;
  std::vector<std::string> words;
  engine::Subscription sub;

  void SetUp() override {
    WheelTest::SetUp();
    sub = input->onInputWord.Subscribe([this](const std::string& w) {
      words.push_back(w);
      TempFlags::wordWriting() = false;
    });
  }
  // The failure, or empty when the script ran through.
  std::string Run(const std::string& text) {
    ParsedScript parsed = ParseScript(text, "level.script", MakeStepRegistry());
    EXPECT_TRUE(parsed.ok());
    ScriptRunner runner(std::move(parsed.script), host, world.engine());
    for (int i = 0; i < 2000 && !runner.finished(); ++i) {
      runner.BeforeFrame();
      world.Step();
    }
    EXPECT_TRUE(runner.finished());
    return runner.failed() ? runner.failure() : std::string();
  }
};

TEST_F(SwipeWordTest, SwipesTheWordsLetterByLetterAsAPlayerWould) {
  FillWheel("ABCDEFGH");
  // Straight from A to C and from C to E the finger would cross B and D: the swipe must go round them.
  EXPECT_EQ(Run("swipe-word ace\nswipe-word GFB\n"), "");
  EXPECT_EQ(words, (std::vector<std::string>{"ACE", "GFB"}));
}

TEST_F(SwipeWordTest, RepeatedLettersTakeEachWheelLetterOnce) {
  FillWheel("ЛЕВЕЛ");
  EXPECT_EQ(Run("swipe-word ЛЕВЕЛ\n"), "");
  EXPECT_EQ(words, std::vector<std::string>{"ЛЕВЕЛ"});
}

TEST_F(SwipeWordTest, ALetterNotFreeOnTheWheelFailsTheStepWithItsLine) {
  FillWheel("ABC");
  struct Case {
    std::string script, failure;
  };
  for (const Case& c :
       {Case{"wait 0\nswipe-word ABX\n", "level.script:2: swipe-word: letter 'X' of ABX is not free"},
        Case{"swipe-word ABA\n", "level.script:1: swipe-word: letter 'A' of ABA is not free"}}) {
    std::string failure = Run(c.script);
    EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
  }
  EXPECT_TRUE(words.empty());
  EXPECT_FALSE(input->inputing);
}

TEST_F(SwipeWordTest, WaitsForTheCheckOfTheLastWordAndFailsWithoutAWheel) {
  FillWheel("ABC");
  TempFlags::wordWriting() = true;
  std::string failure = Run("swipe-word AB\n");
  EXPECT_NE(failure.find("takes no swipe"), std::string::npos) << failure;
  EXPECT_TRUE(words.empty());

  engine::DestroyImmediate(wheelObject);
  EXPECT_NE(Run("swipe-word AB\n").find("no letter wheel"), std::string::npos);
  EXPECT_EQ(ParseScript("swipe-word\n", "x", MakeStepRegistry()).errors.size(), 1u);
}

}  // namespace
}  // namespace tg::wheeltest
