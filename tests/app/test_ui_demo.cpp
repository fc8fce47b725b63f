// The developer scene of windows and effects, run in the game executable headless: a window shown through
// the window manager is drawn above the background block that dims the screen under it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/art/pixmap.h"
#include "engine/sdl/png_file.h"

namespace fs = std::filesystem;

namespace {

// Pixels in [x0, x1) x [y0, y1) of the screenshot (rows from the top) that pass `test`.
int Count(const engine::Pixmap& p, int x0, int y0, int x1, int y1,
          const std::function<bool(const engine::Rgba8&)>& test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += test(p.at(x, y));
  return n;
}

bool Bright(const engine::Rgba8& c) {
  return c.r > 200 && c.g > 200 && c.b > 200;
}
// The cream of the demo window's card.
bool Cream(const engine::Rgba8& c) {
  return c.r > 200 && c.g > 190 && c.b > 160 && c.r >= c.b;
}

TEST(UiDemoScene, AWindowIsDrawnAboveTheBlockThatDimsTheScreen) {
  std::string pattern = (fs::temp_directory_path() / "tg-ui-demo-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
  std::ofstream(dir / "ui.script") << "wait-scene Demo\n"
                                      "tap UiDemoButton\n"
                                      "wait-scene UiDemo\n"
                                      "wait 2\n"
                                      "screenshot "
                                   << before
                                   << "\n"
                                      "tap BasicWindowButton\n"
                                      "wait 0.6\n"
                                      "screenshot "
                                   << after
                                   << "\n"
                                      "quit\n";
  std::string cmd = "'" TG_BINARY_DIR "/tideglass' --headless --demo --lang en --seed 1 --data-dir '" +
                    (dir / "data").string() + "' --script '" + (dir / "ui.script").string() + "' >'" +
                    (dir / "output.txt").string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream output(dir / "output.txt");
  std::string log((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

  auto shot0 = engine::sdl::ReadPng(before);
  auto shot1 = engine::sdl::ReadPng(after);
  fs::remove_all(dir);
  ASSERT_TRUE(shot0 && shot1);
  ASSERT_EQ(shot1->width(), 540);
  ASSERT_EQ(shot1->height(), 960);

  // The title (screen rows 88..138) is bright over the sea, and gone dim under the window's block.
  EXPECT_GT(Count(*shot0, 30, 88, 510, 138, Bright), 1500);
  EXPECT_EQ(Count(*shot1, 30, 88, 510, 138, Bright), 0);
  // The card in the middle of the screen, between its title and its button, is the window's own cream,
  // not dimmed; before the window there was only sea there.
  const int area = (440 - 100) * (520 - 420);
  EXPECT_EQ(Count(*shot0, 100, 420, 440, 520, Cream), 0);
  EXPECT_GT(Count(*shot1, 100, 420, 440, 520, Cream), area * 95 / 100);
}

}  // namespace
