/*
 * Opens a window from within another one and checks the history of open windows. The second window
 * comes from a template registered under the path the first one holds, so registering must come
 * before NewWindow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "tests/ui/windows_fixture.h"
#include "ui/win_instant.h"
#include "ui/win_test.h"

namespace tg::testing {
namespace {

using WinTestTest = WindowsFixture;

TEST_F(WinTestTest, TheTestWindowOpensItsSecondWindowOverItself) {
  engine::Resources::RegisterTemplate("Test/second", [](engine::GameObject& root) {
    root.SetName("second");
    root.AddComponent<Win_Instant>();
  });
  Win_Test* first = Content<Win_Test>("first");
  EXPECT_FLOAT_EQ(first->scaleFactor, 1.1f);
  first->test2 = "Test/second";
  Open(first->gameObject());
  world.StepFor(0.5);
  first->NewWindow();
  // A shown window enters the history a frame after the call, hence the steps before the names are
  // read.
  world.Step(2);
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"first", "second"}));
  // No template has this path, so the history must stay at two entries.
  first->test2 = "Test/none";
  first->NewWindow();
  EXPECT_EQ(HistoryNames().size(), 2u) << "no template, no window";
}

}  // namespace
}  // namespace tg::testing
