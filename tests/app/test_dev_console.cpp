// The developer console and the crossword's debug keys end to end, in both languages: in developer mode
// a tap on the top centre shows the log console over the level, a second hides it, and E completes the
// level; without developer mode the same taps and keys do nothing.
#include <gtest/gtest.h>

#include "core/develop_mode.h"
#include "engine/prefs/player_prefs.h"
#include "tests/app/crossword_run.h"

namespace tg {
namespace {

class DevConsoleRun : public testing::GameRun {
 protected:
  void DevelopMode(bool on) {
    const auto world = OpenData();
    engine::PlayerPrefs::SetInt(DevelopMode::kStorageKey, on ? 1 : 0);
  }
  // Into the first level, then the top-centre tap (canvas units, y up).
  std::string IntoLevelAndTap() const {
    return testing::kIntoFirstLevel + "wait 0.5\ntap 540 1890\nwait 0.5\n";
  }
};

TEST_P(DevConsoleRun, TheTapZoneTogglesTheConsoleAndEWinsTheLevelInDevelopMode) {
  DevelopMode(true);
  const std::string shot = (dir_ / "console.png").string();
  const std::string steps = IntoLevelAndTap() +
                            "wait-shown ConsoleCanvas/Console\n"
                            "screenshot " +
                            shot +
                            "\n"
                            "tap 540 1890\n"
                            "wait-hidden ConsoleCanvas/Console\n"
                            "key E\n"
                            "wait-object leagueCoreScoreWindow\n"
                            "quit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_GE(Read().progress.currentLevel, 2) << "E completed the level";
}

TEST_P(DevConsoleRun, WithoutDevelopModeTheTapAndTheKeysDoNothing) {
  const std::string steps = IntoLevelAndTap() +
                            "wait-hidden ConsoleCanvas/Console\n"
                            "key E\n"
                            "wait 1\n"
                            "quit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  EXPECT_EQ(Read().progress.currentLevel, 1);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DevConsoleRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
