// The notification session viewer end to end, in both languages: in developer mode key N opens it; a row
// added and given a typed length is what the store holds for the planner after Save, a tapped box is
// chosen, and a start that does not read is refused at Save with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "accounts/sln_reference_days.h"
#include "core/develop_mode.h"
#include "engine/prefs/player_prefs.h"
#include "tests/app/crossword_run.h"

namespace tg {
namespace {

class SessionViewerRun : public testing::GameRun {};

TEST_P(SessionViewerRun, AnAddedRowsTypedLengthIsSavedAndAnUnreadableStartIsRefused) {
  {
    const auto world = OpenData();
    engine::PlayerPrefs::SetInt(DevelopMode::kStorageKey, 1);
  }
  std::string erase;
  for (int i = 0; i < 8; ++i) erase += "key Backspace\n";
  const std::string steps = testing::kAnswerPrivacy +
                            "wait-scene AquariumScene\nwait 1\nkey N\nwait-shown slnViewerWindow\nwait 0.6\n"
                            "tap GenerateSessionData\ntap AddRow\ntap LengthField\n" +
                            erase +
                            "type 45\ntap SaveData\nwait 0.3\n"
                            "tap Session0\nwait 0.2\ntap StartField\ntype x\ntap SaveData\n"
                            "expect-text Message Not saved: Start: write it as dd.MM.yyyy H:mm, e.g. "
                            "02.03.2026 9:05\nquit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  const auto world = OpenData();
  const AllSessions stored = AllSessions::Load();
  ASSERT_FALSE(stored.sessions.empty());
  const auto added = std::find_if(stored.sessions.begin(), stored.sessions.end(), [](const Session& s) {
    return std::fmod(s.startTime, 86400) == 12 * 3600 && s.endTime - s.startTime == 45 * 60;
  });
  EXPECT_NE(added, stored.sessions.end()) << "the row added at 12:00 is stored 45 minutes long";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SessionViewerRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
