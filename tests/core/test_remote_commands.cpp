/*
 * Checks commands that arrive in a settings document and change this install's state. Run writes
 * the document into the settings, and reading it back runs the packs addressed to this install id,
 * marking them under a RemoteCommand_ key so that they do not run again. Some tests skip the
 * document and pass one command straight to ApplyCommand, with stubs as its targets. Failed
 * commands are logged, and their pack is still marked.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/i_league_controller.h"
#include "core/i_player_progress.h"
#include "core/multiplayer_settings.h"
#include "core/remote_command_settings.h"
#include "core/service_settings.h"
#include "core/settings_controller.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

class RemoteCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed id, with letters in its last group: the packs for its upper-case form must not run.
    engine::PlayerPrefs::SetString("UserGUID", "6f1c2a9e-3b4d-4e5f-8a7b-c0d1e2f3a4b5");
    // Reading the id cuts the stored GUID down to its last group, c0d1e2f3a4b5, which the packs
    // must name.
    installId = ServiceSettings::GetUserGUID();
    engine::PlayerPrefs::SetString("CurrentLeagueId", "bronzeLeague");
  }

  // Runs the packs of a remoteCommandSettings document.
  void Run(const std::string& document) {
    *SettingsController::Current().settings.Field(SettName::remoteCommandSettings) = document;
    // The settings are read anew from the document just written, so a test can call Run several
    // times with different packs.
    RemoteCommandSettings::GetSettings().CheckNewRemoteCommands();
  }
  // The arguments are pasted in without escaping, so they must hold no quotes or backslashes. The
  // commands are a comma-separated list and may be empty.
  std::string Pack(const std::string& player, const std::string& packId, const std::string& commands) {
    return R"({"playerId":")" + player + R"(","packId":")" + packId + R"(","commands":[)" + commands + "]}";
  }
  std::string Doc(const std::string& packs) { return R"({"remoteCommandPacks":[)" + packs + "]}"; }
  // Both enums are written as numbers, but the value is a JSON string whatever its value type
  // says.
  static std::string Command(RemoteCommandType type, ValueType valueType, const std::string& value) {
    return R"({"commandType":)" + std::to_string(static_cast<int>(type)) + R"(,"valueType":)" +
           std::to_string(static_cast<int>(valueType)) + R"(,"value":")" + value + R"("})";
  }

  engine::testing::World world;
  std::string installId;
};

TEST_F(RemoteCommandsTest, OnlyPacksForThisExactInstallIdRun) {
  ASSERT_EQ(installId, "c0d1e2f3a4b5");
  std::string upper = installId;
  // Digits stay as they are, so the result, C0D1E2F3A4B5, differs from the id in case alone.
  for (char& c : upper) c = static_cast<char>(toupper(c));
  // The spaces and capitals are part of the test: the third pack below shows that this text still
  // reads as true.
  const std::string on = Command(RemoteCommandType::turnMultiplayer, ValueType::boolValue, " TRUE ");
  // Two near misses, one in case and one with a trailing space. If the id were trimmed or compared
  // without case, the backend would be on after this.
  Run(Doc(Pack(upper, "p1", on) + "," + Pack(installId + " ", "p2", on)));
  EXPECT_FALSE(MultiplayerSettings::IsTurnedDevBackend());
  // A missing key reads as 0, so the skipped pack was not marked as applied either.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RemoteCommand_p1"), 0);

  Run(Doc(Pack(installId, "p3", on)));
  EXPECT_TRUE(MultiplayerSettings::IsTurnedDevBackend());
  // The one command switches both the backend and the real duels.
  EXPECT_TRUE(MultiplayerSettings::IsTurnedDevRealDuel());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RemoteCommand_p3"), 1);
}

TEST_F(RemoteCommandsTest, APackRunsOnceEvenWhenListedAgainOrTwice) {
  const std::string devOn = Command(RemoteCommandType::turnDevMode, ValueType::boolValue, "true");
  const std::string devOff = Command(RemoteCommandType::turnDevMode, ValueType::boolValue, "false");
  // The two packs share an id but disagree: had the second run as well, DevelopMode would end as
  // 0.
  Run(Doc(Pack(installId, "same", devOn) + "," + Pack(installId, "same", devOff)));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DevelopMode"), 1);
  // A new document does not reset the mark, which is stored in PlayerPrefs under the pack id.
  Run(Doc(Pack(installId, "same", devOff)));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DevelopMode"), 1);
  EXPECT_TRUE(world.Logged("RemoteCommand is new:False"));
}

TEST_F(RemoteCommandsTest, APackWithoutCommandsIsOnlyMarkedApplied) {
  Run(Doc(Pack(installId, "empty", "")));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RemoteCommand_empty"), 1);
  EXPECT_TRUE(world.Logged("Apply commandPack [empty]"));
}

// The league controller that a setCurrentLeague command moves; it knows the leagues 1 to 3.
class LeaguesStub final : public ILeagueController {
 public:
  void Init() override {}
  // An id outside 1 to 3 returns false and leaves the current league alone, which is how the tests
  // get a league that cannot be found.
  bool CreateNewLeagueById(int id) override {
    if (id < 1 || id > 3) return false;
    current = "league" + std::to_string(id);
    return true;
  }
  const std::string& currentLeagueId() const override { return current; }
  std::string current = "league1";
};

TEST_F(RemoteCommandsTest, AnUnknownLeagueIsLoggedSkippedAndThePackMarkedApplied) {
  Run(Doc(
      Pack(installId, "league", Command(RemoteCommandType::setCurrentLeague, ValueType::intValue, "999"))));
  EXPECT_TRUE(world.Logged("лиги недоступны, лига не изменена")) << "no hub: no league controller";
  // The pack is marked although its command changed nothing, so it is not tried again once leagues
  // are there.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RemoteCommand_league"), 1);

  LeaguesStub leagues;
  RemoteCommandSettings::Targets targets;
  // The target is a plain pointer to a local stub, so the stub must outlive the call.
  targets.leagues = &leagues;
  RemoteCommandSettings::ApplyCommand({RemoteCommandType::setCurrentLeague, ValueType::intValue, "999"},
                                      targets);
  EXPECT_TRUE(world.Logged("лига с id 999 не найдена"));
  EXPECT_EQ(leagues.current, "league1");
}

TEST_F(RemoteCommandsTest, AnUnknownCommandTypeIsWarnedAboutAndThePackMarkedApplied) {
  // The type is text that names no command. The logged value 7 shows that the rest of the entry is
  // still read.
  Run(Doc(Pack(installId, "future", R"({"commandType":"resetWorld","valueType":1,"value":"7"})")));
  EXPECT_TRUE(world.Logged("неизвестный тип команды, команда пропущена (value: 7)"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RemoteCommand_future"), 1);
}

TEST_F(RemoteCommandsTest, AKnownLeagueStartsAsTheCurrentOne) {
  LeaguesStub leagues;
  RemoteCommandSettings::Targets targets;
  targets.leagues = &leagues;
  RemoteCommandSettings::ApplyCommand({RemoteCommandType::setCurrentLeague, ValueType::intValue, "2"},
                                      targets);
  EXPECT_EQ(leagues.current, "league2");
  // League 3 exists in the stub, so it is the value type, not the text, that stops this command.
  RemoteCommandSettings::ApplyCommand({RemoteCommandType::setCurrentLeague, ValueType::stringValue, "3"},
                                      targets);
  EXPECT_EQ(leagues.current, "league2") << "a value that is no integer is no league";
}

// The crossword progress that a setCurrentLevel command moves.
class ProgressStub final : public IPlayerProgress {
 public:
  int GetCurrentLevelId() const override { return level; }
  void SetCurrentLevelId(int id) override { level = id; }
  void ReplayLevel(int id) override { level = id; }
  int level = 4;
};

TEST(RemoteCommandValues, TheLevelMovesOnlyForAnIntegerValue) {
  struct Case {
    ValueType valueType;
    const char* value;
    int expected;
  };
  const Case cases[] = {
      {ValueType::intValue, " 12 ", 12}, {ValueType::intValue, "abc", 4},  // no integer: nothing happens
      {ValueType::intValue, "", 4},      {ValueType::stringValue, "12", 4}, {ValueType::intValue, "0", 0},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    // The stub starts at level 4, so an expected 4 means the command did nothing. The "0" case
    // expects 0, which shows that zero is a real value and not a sign of failed parsing.
    ProgressStub progress;
    RemoteCommand command{RemoteCommandType::setCurrentLevel, c.valueType, c.value};
    RemoteCommandSettings::Targets targets;
    targets.progress = &progress;
    RemoteCommandSettings::ApplyCommand(command, targets);
    EXPECT_EQ(progress.level, c.expected) << c.value;
  }
}

}  // namespace
}  // namespace tg
