/*
 * Checks that script text is parsed into numbered steps or numbered errors, and that a runner then
 * plays the steps frame by frame. Parsing tests need only the step registry; running tests load a
 * script into a fixture that joins a fake host, which answers for positions and screenshots, to a
 * test engine world that receives the input. Each frame lets the runner act first and then steps
 * the world, so a check after a frame sees what that frame's step did. A script must be loaded
 * before the first frame, because loading creates the runner.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/script_driver.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"

using namespace tg;
using engine::Vector2;

namespace {

// Canvas units are two screen pixels; objects are wherever the test puts them.
struct FakeHost : ScriptHost {
  // Two canvas units make one screen pixel here, so "tap 100 200" lands at (50, 100).
  Vector2 CanvasToScreen(Vector2 c) override { return c * 0.5f; }
  // Centres are stored in screen pixels already and are not halved; an unknown name gives nullopt.
  std::optional<Vector2> ObjectScreenCentre(std::string_view name) override {
    auto it = objects.find(std::string(name));
    if (it == objects.end()) return std::nullopt;
    return it->second;
  }
  // The path is recorded even when the save fails. Success is judged by the error string, so the
  // caller must pass it in empty.
  bool Screenshot(const std::string& path, std::string& error) override {
    shots.push_back(path);
    if (path.find("denied") != std::string::npos) error = "permission denied";
    return error.empty();
  }
  std::map<std::string, Vector2> objects;
  std::vector<std::string> shots;
};

// Parsing goes on past a bad line, so one pass reports all ten, and the three good lines are still
// kept.
TEST(ScriptParser, ReportsEveryBadLineWithItsNumber) {
  StepRegistry steps = MakeStepRegistry();
  const char* text =
      "# a comment\n"
      "\n"
      "wait 0.5\n"
      "fly away\n"
      "wait soon\n"
      "wait -1\n"
      "swipe 1 2 3\n"
      "swipe 1 2\n"
      "key Bogus\n"
      "tap\n"
      "quit now\n"
      "screenshot\n"
      "expect-log\n"
      "tap 10 20\n"
      "   tap Canvas/Play Button  \n";
  ParsedScript parsed = ParseScript(text, "demo.script", steps);
  std::vector<std::pair<int, std::string>> want = {{4, "unknown step 'fly'"},
                                                   {5, "wait: "},
                                                   {6, "wait: "},
                                                   {7, "swipe: "},
                                                   {8, "swipe: "},
                                                   {9, "key: "},
                                                   {10, "tap: "},
                                                   {11, "quit: "},
                                                   {12, "screenshot: "},
                                                   {13, "expect-log: "}};
  ASSERT_EQ(parsed.errors.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(parsed.errors[i].line, want[i].first);
    // rfind with start 0 can match only at the beginning, so this is a prefix test: the step's
    // name is fixed and the rest of the message is free.
    EXPECT_EQ(parsed.errors[i].message.rfind(want[i].second, 0), 0u) << parsed.errors[i].message;
  }
  EXPECT_EQ(parsed.errors[1].Format("demo.script").rfind("demo.script:5: wait: expected a number", 0), 0u);
  // The good lines are 3, 14 and 15. The comment and the blank line give no step but still count
  // in the numbering.
  ASSERT_EQ(parsed.script.lines.size(), 3u);
  EXPECT_EQ(parsed.script.lines[0].line, 3);
  EXPECT_EQ(parsed.script.lines[2].line, 15);
  EXPECT_FALSE(parsed.ok());

  ParsedScript missing = LoadScript("/nonexistent/x.script", steps);
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0].Format(missing.script.file), "/nonexistent/x.script:0: cannot read the script");
}

// An empty script has no step that could fail, so a mistyped path taken for one would look like a
// passing run.
TEST(ScriptFiles, APathThatIsNoScriptFileIsAnErrorNotAnEmptyScript) {
  StepRegistry steps = MakeStepRegistry();
  const std::string folder = std::filesystem::temp_directory_path().string();
  struct Case {
    std::string path;
    std::string said;
  };
  const Case cases[] = {
      {"/nonexistent/x.script", "/nonexistent/x.script:0: cannot read the script"},
      {folder, folder + ":0: is a folder, not a script file"},
  };
  for (const Case& c : cases) {
    ParsedScript parsed = LoadScript(c.path, steps);
    ASSERT_EQ(parsed.errors.size(), 1u) << c.path;
    EXPECT_EQ(parsed.errors[0].Format(parsed.script.file), c.said);
    EXPECT_FALSE(parsed.ok());
  }
}

// The runner is declared last and so destroyed first, before the host and the world it was given.
struct RunFixture : ::testing::Test {
  engine::testing::World world;
  FakeHost host;
  StepRegistry steps = MakeStepRegistry();
  std::unique_ptr<ScriptRunner> runner;

  void Load(const char* text) {
    ParsedScript parsed = ParseScript(text, "t.script", steps);
    // The streamed message is evaluated only when the assertion fails, so errors[0] is not touched
    // on an empty list.
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0].message;
    runner = std::make_unique<ScriptRunner>(std::move(parsed.script), host, world.engine());
    runner->SetRealTimeout(0);  // the fixture's frames are the only clock
  }
  void Frame() {
    runner->BeforeFrame();
    world.Step();
  }
  engine::InputState& input() { return world.engine().input(); }
};

// A tap takes two frames, press then release, so two taps fill four frames and the script is
// finished on the fifth. The second press must not share a frame with the first release.
TEST_F(RunFixture, TapPressesInOneFrameAndReleasesInTheNextBeforeTheNextStep) {
  host.objects["Ok"] = {30, 40};
  Load("tap 100 200\ntap Ok\n");
  Frame();
  EXPECT_TRUE(input().pointerDown());
  EXPECT_EQ(input().pointerPosition(), (Vector2{50, 100}));
  Frame();
  EXPECT_TRUE(input().pointerUp());
  EXPECT_FALSE(input().pointerDown());
  Frame();
  EXPECT_TRUE(input().pointerDown());
  EXPECT_FALSE(input().pointerUp());
  EXPECT_EQ(input().pointerPosition(), (Vector2{30, 40}));
  Frame();
  EXPECT_TRUE(input().pointerUp());
  Frame();
  EXPECT_TRUE(runner->finished());
  EXPECT_FALSE(runner->failed());
}

// On the screen the path runs (0, 0), (0, 100), (50, 100): 150 pixels with one corner.
TEST_F(RunFixture, SwipeHoldsThePointerThroughEveryPointAndReleasesAtTheLast) {
  Load("swipe 0 0 0 200 100 200\n");
  std::vector<Vector2> seen;
  bool released = false;
  // The frame limit keeps a swipe that never ends from hanging the test.
  for (int i = 0; i < 40 && !runner->finished(); ++i) {
    Frame();
    if (input().pointerHeld()) seen.push_back(input().pointerPosition());
    if (input().pointerUp()) {
      released = true;
      EXPECT_EQ(input().pointerPosition(), (Vector2{50, 100}));
    }
  }
  EXPECT_TRUE(released);
  ASSERT_GT(seen.size(), 4u);
  EXPECT_EQ(seen.front(), (Vector2{0, 0}));
  // The match is exact, so a swipe that cut the corner between two samples would fail here.
  EXPECT_NE(std::find(seen.begin(), seen.end(), Vector2{0, 100}), seen.end());  // the corner of the path
  // No jump may exceed 20.5 pixels, so the 150 pixels need at least eight moves; longer jumps
  // could pass over objects between two samples.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(Vector2::Distance(seen[i - 1], seen[i]), 20.5f);
}

TEST_F(RunFixture, WaitingStepsPassWhenTheirConditionArrivesAndFailAfterTheTimeOut) {
  Load("wait 0.5\nexpect-log door opened\nwait-object Door\nscreenshot shots/a.png\nexpect-log never said\n");
  for (int i = 0; i < 20; ++i) Frame();
  engine::Log::Info("the door opened");  // not the text yet: no match
  for (int i = 0; i < 30; ++i) Frame();
  // Door does not exist yet, so wait-object holds the script here whatever the log has said.
  EXPECT_FALSE(runner->finished());
  engine::Log::Info("door opened at last");
  engine::GameObject::Create("Door");
  // A few frames are enough for the log, object and screenshot steps, which leaves the runner on
  // the last line, whose text is never logged.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(host.shots, std::vector<std::string>{"shots/a.png"});
  EXPECT_FALSE(runner->finished());
  for (int i = 0; i < 11 * 60 && !runner->finished(); ++i) Frame();
  ASSERT_TRUE(runner->failed());
  EXPECT_EQ(runner->failure().rfind("t.script:5: expect-log: nothing logged containing \"never said\"", 0),
            0u)
      << runner->failure();
}

// A waiting step fails only when both limits have passed, the one in frame time and the one in
// real time.
TEST_F(RunFixture, AWaitingStepAlsoWaitsItsTimeOutInRealSeconds) {
  // Headless frames outrun the clock; a line from a thread or a server keeps to it.
  Load("expect-log server answered\nexpect-log never said\n");
  runner->SetTimeout(0.05);
  runner->SetRealTimeout(1);
  for (int i = 0; i < 60; ++i) Frame();  // far past the frames' time-out, well within the real one
  EXPECT_FALSE(runner->finished());
  engine::Log::Info("the server answered");
  // Passes the first step before the sleep, so that the sleep counts towards the second step's
  // real limit of one second.
  Frame();
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  for (int i = 0; i < 10 && !runner->finished(); ++i) Frame();  // now past the frames' time-out too
  ASSERT_TRUE(runner->failed());
  EXPECT_EQ(runner->failure().rfind("t.script:2: expect-log: nothing logged containing \"never said\"", 0),
            0u)
      << runner->failure();
}

TEST_F(RunFixture, AFailedStepStopsTheScript) {
  // The fake host refuses any path containing "denied".
  Load("screenshot denied.png\nquit\n");
  Frame();
  ASSERT_TRUE(runner->failed());
  EXPECT_EQ(runner->failure(), "t.script:1: screenshot: cannot save denied.png: permission denied");
  // A further frame gives the runner its chance to go on to quit, which it must not take.
  Frame();
  EXPECT_FALSE(world.engine().quitRequested());
}

// The key goes down in one frame and up in the next, and quit is carried out in the third. Escape
// is read through the back key, as game code would see it.
TEST_F(RunFixture, KeyAndQuitGoThroughTheEngine) {
  Load("key Escape\nquit\n");
  Frame();
  EXPECT_TRUE(engine::Input::GetBackKeyDown());
  Frame();
  EXPECT_TRUE(input().keyUp(engine::KeyCode::Escape));
  Frame();
  EXPECT_TRUE(world.engine().quitRequested());
}

}  // namespace
