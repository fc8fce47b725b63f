// The developer console: which log lines it keeps, and the tap zone that shows and hides it in developer
// mode only.
#include <gtest/gtest.h>

#include "core/develop_mode.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "ui/my_console.h"

namespace tg {
namespace {

// The console and its controller sit on the same object, and the world comes first because the
// initialisers after it need a running engine.
struct MyConsoleTest : ::testing::Test {
  engine::testing::World world;
  engine::GameObject* hub = engine::GameObject::Create("Hub");
  MyConsole* console = hub->AddComponent<MyConsole>();
  ConsoleController* controller = hub->AddComponent<ConsoleController>();

  // Takes fractions of the screen size, so the taps don't depend on the resolution. The pointer is
  // moved before it is pressed, and press and release get a frame each so that both are seen.
  void Press(float x, float y) {
    const engine::Vector2 at{x * engine::Screen::width(), y * engine::Screen::height()};
    world.engine().input().QueuePointerMove(at);
    world.engine().input().QueuePointer(at, true);
    world.Step();
    world.engine().input().QueuePointer(at, false);
    world.Step();
  }
};

TEST_F(MyConsoleTest, WarningsNeverReachItErrorsAndLinesDo) {
  engine::Log::Info("plain line");
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  // The exact comparison fixes the format too: a prefix for the kind, the message and a line
  // break, in order of arrival. The warning between them leaves no trace.
  EXPECT_EQ(console->output, "Log: plain line\nError: an error\n");
  EXPECT_EQ(MyConsole::MC(), console);
}

TEST(ConsoleTapZone, TopCentreOnlyWithStrictBounds) {
  // On this screen the zone is x strictly between 400 and 600 and y strictly above 1880, which is
  // 40 to 60 percent across and the top 6 percent. Values on an edge are outside, hence the pairs
  // 1880 / 1881 and 400 / 401.
  const engine::Vector2 screen{1000, 2000};
  struct Case {
    float x, y;
    bool in;
  } cases[] = {{500, 1900, true},  {500, 1880, false}, {500, 1881, true}, {400, 1950, false},
               {600, 1950, false}, {401, 1950, true},  {599, 1950, true}, {500, 100, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ConsoleController::InTapZone({c.x, c.y}, screen), c.in) << c.x << "," << c.y;
}

TEST_F(MyConsoleTest, ATapInTheZoneTogglesItInDevelopModeOnly) {
  world.Step();
  engine::GameObject* view = engine::GameObject::Find("ConsoleCanvas/Console");
  EXPECT_EQ(view, nullptr) << "hidden at the start";
  // 0.95 of the height lies above the 0.94 limit, so the tap is in the zone and only the mode can
  // be what stops it.
  Press(0.5f, 0.95f);
  EXPECT_FALSE(console->show) << "not in developer mode";
  DevelopMode::TurnDevelopMode(true);
  Press(0.5f, 0.95f);
  EXPECT_TRUE(console->show);
  engine::Log::Info("shown now");
  // The label is read after a frame has passed, and searched for the line instead of compared
  // whole, as other log lines may be there too.
  world.Step();
  engine::Text* label =
      engine::GameObject::Find("ConsoleCanvas/Console/Content")->GetComponent<engine::Text>();
  EXPECT_NE(label->text().find("Log: shown now\n"), std::string::npos);
  Press(0.5f, 0.5f);
  EXPECT_TRUE(console->show) << "a tap elsewhere changes nothing";
  Press(0.5f, 0.95f);
  EXPECT_FALSE(console->show);
  // Opens the console again so that leaving the mode has something to hide. No step follows the
  // switch, so hiding has to happen within that call.
  Press(0.5f, 0.95f);
  DevelopMode::TurnDevelopMode(false);
  EXPECT_FALSE(console->show) << "leaving developer mode hides it";
}

}  // namespace
}  // namespace tg
