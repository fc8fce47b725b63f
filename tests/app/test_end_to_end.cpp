// Runs the game executable headless (the demo scene, the start-up) and checks what it did and drew.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/art/pixmap.h"
#include "engine/sdl/png_file.h"
#include "tests/app/crossword_run.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
  int exitCode = -1;
  std::string output;
};

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tg-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The game with these arguments after the data folder and a fixed seed; output and exit code captured.
  GameRun Run(const std::string& args, const std::string& env = "") const {
    std::string out = Path("output.txt");
    std::string cmd = env + " '" TG_BINARY_DIR "/tideglass' --data-dir '" + Path("data") + "' --seed 1 " +
                      args + " >'" + out + "' 2>&1";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out)};
  }

  fs::path dir_;
};

// Pixels of a screenshot, counted from the top-left, in a rect of screen pixels.
int BrightPixels(const engine::Pixmap& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      engine::Rgba8 c = p.at(x, y);
      n += c.r > 200 && c.g > 200 && c.b > 200;
    }
  return n;
}

// Mean absolute difference between `after` and `before` shifted up by `dy` rows, over a column band.
double Difference(const engine::Pixmap& before, const engine::Pixmap& after, int dy, int x0, int x1, int y0,
                  int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y + dy < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      engine::Rgba8 a = after.at(x, y), b = before.at(x, y + dy);
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      ++n;
    }
  return n ? sum / n : 1e9;
}

TEST_F(EndToEnd, DemoSceneAnswersTapsScrollsAndDrawsItsText) {
  // The list spans canvas y 1035..1555; the drag moves it up 200 units and holds still before letting go,
  // so that it does not glide on.
  std::string hold;
  for (int i = 0; i < 16; ++i) hold += " 540 1350";
  Write("demo.script",
        "wait-scene Demo\n"
        "wait-object Canvas/DemoList/Viewport/Content/Row1\n"
        "screenshot " +
            Path("before.png") +
            "\n"
            "tap PlayButton\n"
            "expect-log Demo: PlayButton clicked\n"
            "swipe 540 1150 540 1250 540 1350" +
            hold +
            "\n"
            "wait 1\n"
            "screenshot " +
            Path("after.png") +
            "\n"
            "quit\n");
  GameRun run = Run("--headless --demo --lang en --script '" + Path("demo.script") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(Read(Path("data/logs/tideglass.log")).find("Demo: PlayButton clicked"), std::string::npos);

  auto before = engine::sdl::ReadPng(Path("before.png"));
  auto after = engine::sdl::ReadPng(Path("after.png"));
  ASSERT_TRUE(before && after);
  ASSERT_EQ(before->width(), 540);
  ASSERT_EQ(before->height(), 960);

  // The title (canvas y 1645..1745, so screen rows 88..138) is drawn in pearl over the sea.
  EXPECT_GT(BrightPixels(*before, 30, 88, 510, 138), 1500);
  // Between the title and the subtitle there is only sea.
  EXPECT_EQ(BrightPixels(*before, 30, 139, 510, 141), 0);

  // The list's rows (screen rows 194..430 inside its mask) moved up by about the drag, less the drag
  // threshold: the best match of the two shots lies there, and a much worse one without a shift.
  const int x0 = 50, x1 = 490, y0 = 194, y1 = 430;
  int best = 0;
  for (int dy = 0; dy <= 140; ++dy)
    if (Difference(*before, *after, dy, x0, x1, y0, y1) < Difference(*before, *after, best, x0, x1, y0, y1))
      best = dy;
  EXPECT_GE(best, 70);
  EXPECT_LE(best, 102);
  EXPECT_LT(Difference(*before, *after, best, x0, x1, y0, y1) * 4,
            Difference(*before, *after, 0, x0, x1, y0, y1));
}

TEST_F(EndToEnd, AFailingOrMalformedScriptSaysWhereAndExitsNonZero) {
  struct Case {
    const char* script;
    int exitCode;
    const char* said;
  };
  const Case cases[] = {
      {"wait 0.1\ntap NoSuchButton\n", 1, "bad.script:2: tap: no active object 'NoSuchButton' to tap"},
      {"wait 0.1\nexpect-log never logged\n", 1, "bad.script:2: expect-log: nothing logged containing"},
      {"# fine\nwiat 1\n", 2, "bad.script:2: unknown step 'wiat'"},
  };
  for (const Case& c : cases) {
    Write("bad.script", c.script);
    GameRun run = Run("--headless --script '" + Path("bad.script") + "'");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
  }
}

TEST_F(EndToEnd, AFolderGivenAsTheScriptIsRefused) {
  fs::create_directories(Path("scripts"));
  GameRun run = Run("--headless --script '" + Path("scripts") + "'");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find(Path("scripts") + ":0: is a folder, not a script file"), std::string::npos)
      << run.output;
}

// As a headless one does; the time-out only keeps a run that never ends from holding up the tests.
TEST_F(EndToEnd, AWindowedRunWithAScriptEndsWithIt) {
  Write("short.script", "wait 0.2\nexpect-log Tideglass\n");
  GameRun run = Run("--lang en --script '" + Path("short.script") + "'",
                    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=none-here timeout 120");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(EndToEnd, WithoutDisplayOrSoundTheDesktopRunSaysSoOnceAndGoesOn) {
  GameRun run = Run("--frames 5 --screenshot '" + Path("last.png") + "'",
                    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=none-here");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = run.output.find(what); at != std::string::npos; at = run.output.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("No display"), 1u) << run.output;
  EXPECT_EQ(count("Audio: no audio device"), 1u) << run.output;
  EXPECT_TRUE(engine::sdl::ReadPng(Path("last.png")));
}

// A second game on the data folder of a running one says so and stops before it touches the folder.
TEST_F(EndToEnd, ASecondRunOnTheSameDataFolderSaysSoAndExits) {
  fs::create_directories(Path("data"));
  const std::string lockFile = Path("data/tideglass.lock");
  // The first run: a paced window on the offscreen display, for far longer than this test takes.
  pid_t first = fork();
  if (first == 0) {
    int out = open(Path("first.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "none-here", 1);
    std::string data = Path("data");
    execl(TG_BINARY_DIR "/tideglass", "tideglass", "--data-dir", data.c_str(), "--seed", "1", "--seconds",
          "300", nullptr);
    _exit(127);
  }
  ASSERT_GT(first, 0);
  // It holds the folder once it has written its process id into the lock file.
  bool holding = false;
  for (int i = 0; i < 6000 && !holding; ++i) {
    holding = Read(lockFile) == std::to_string(first) + "\n";
    if (!holding) {
      ASSERT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first run ended early:\n"
                                                     << Read(Path("first.txt"));
      usleep(10000);
    }
  }
  ASSERT_TRUE(holding) << Read(Path("first.txt"));

  GameRun second = Run("--headless --frames 5");
  EXPECT_EQ(second.exitCode, 3) << second.output;
  const std::string said = "Tideglass is already running on the data folder " + Path("data") + " (process " +
                           std::to_string(first) + ")";
  EXPECT_NE(second.output.find(said), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find("Tideglass " TG_VERSION), std::string::npos) << "it stopped before starting";
  EXPECT_NE(Read(Path("data/logs/tideglass.log")).find(said), std::string::npos)
      << "the first run's log keeps its own lines and gains the second's";

  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  GameRun third = Run("--headless --frames 5");
  EXPECT_EQ(third.exitCode, 0) << "a lock dies with its run\n" << third.output;
}

TEST_F(EndToEnd, BadOptionsAreRefusedWithTheUsage) {
  for (const char* args : {"--lang de", "--frames 0", "--seconds soon", "--bogus", "--data-dir",
                           "--data-dir ''", "--script ''", "--screenshot ''"}) {
    GameRun run = Run(std::string("--headless ") + args);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.output.find("usage: tideglass"), std::string::npos) << args;
  }
}

}  // namespace

namespace {

// The real start-up on a fresh data folder, then a plain restart on the same folder.
TEST_F(EndToEnd, StartUpRunsInOrderAndGrantsTheFirstRunGiftOnce) {
  Write("start.script",
        tg::testing::kAnswerPrivacy +
        "wait-scene AquariumScene\n"
        "expect-log Загружаем майн меню...\n");
  GameRun first = Run("--headless --lang ru --seconds 20 --script '" + Path("start.script") + "'");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  size_t at = 0;
  for (const char* line : {"Создаём базовые объекты игры...", "Объекты игры созданы и готовы к инициализации",
                           "Ядро готово.", "Загружаем майн меню..."}) {
    size_t next = first.output.find(line, at);
    ASSERT_NE(next, std::string::npos) << line << "\n" << first.output;
    at = next;
  }
  EXPECT_NE(first.output.find("Это первый запуск, записываем дату"), std::string::npos);

  // No privacy window the second time: the menu comes without a tap, and nothing is granted again.
  Write("again.script", "wait-scene AquariumScene\nexpect-log Загружаем майн меню...\n");
  GameRun second = Run("--headless --lang ru --seconds 20 --script '" + Path("again.script") + "'");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.output.find("Это первый запуск"), std::string::npos) << second.output;
}

}  // namespace
