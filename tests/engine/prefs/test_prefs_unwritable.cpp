// A store whose file cannot be written is not a corrupt store: it reads what is there, keeps the changes
// in memory, says so in its state, and writes them all once the disk takes them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/testing/faulty_disk.h"
#include "tests/engine/prefs/prefs_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// One way for the disk to refuse writes, as a row of the parameter table below; `state` is what
// the store must report between `take` and `give`. Both are plain function pointers, so the
// lambdas cannot capture and get the fixture and the disk as arguments.
struct Refusal {
  const char* name;
  PrefsState state;
  void (*take)(PrefsFixture& f, FaultyDisk& disk);  // the disk refuses writes from now on
  void (*give)(PrefsFixture& f, FaultyDisk& disk);  // and takes them again
};

// In octal these are 0444 for the file and 0554 for the folder. The folder keeps its exec bits
// because without them the file inside could not be reached for reading either.
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadOnlyFolder = kReadOnly | fs::perms::owner_exec | fs::perms::group_exec;

// gtest finds this by argument lookup when it prints a parameter; without it a row would be shown
// as raw bytes, function pointers included.
void PrintTo(const Refusal& r, std::ostream* out) {
  *out << r.name;
}

const Refusal kRefusals[] = {
    {"ReadOnlyFile", PrefsState::readOnly,
     [](PrefsFixture& f, FaultyDisk&) { fs::permissions(f.db(), kReadOnly); },
     [](PrefsFixture& f, FaultyDisk&) {
       // `add` leaves the read bits alone; the default, replace, would leave the file with the
       // write bit only.
       fs::permissions(f.db(), fs::perms::owner_write, fs::perm_options::add);
     }},
    {"ReadOnlyFolder", PrefsState::readOnly,
     [](PrefsFixture& f, FaultyDisk&) { fs::permissions(f.dir, kReadOnlyFolder); },
     [](PrefsFixture& f, FaultyDisk&) { fs::permissions(f.dir, fs::perms::owner_all); }},
    {"FullDisk", PrefsState::full, [](PrefsFixture&, FaultyDisk& disk) { disk.SetFull(true); },
     [](PrefsFixture&, FaultyDisk& disk) { disk.SetFull(false); }},
};

// Members are destroyed in reverse order: `watch` goes before the vector its callback fills, and
// `disk` outlasts the fixture that runs on it.
struct PrefsRefused : ::testing::TestWithParam<Refusal> {
  FaultyDisk disk;
  PrefsFixture f;
  std::vector<PrefsState> seen;
  Subscription watch;

  // Called once a run has begun, so the state the store takes at its start is not in `seen`, only
  // later changes are.
  void Watch() {
    watch = Prefs().stateChanged().Subscribe([this](PrefsState s) { seen.push_back(s); });
  }
};

TEST_P(PrefsRefused, AtStartTheValuesAreReadAndTheChangesKeptUntilTheDiskTakesThem) {
  const Refusal& r = GetParam();
  f.Run(true);
  PlayerPrefs::SetInt("level", 7);
  PlayerPrefs::SetString("name", "Ёж");
  // Ends the first run before the refusal begins, so the two values are in the file and the next
  // run has to open it under the refusal.
  f.world.reset();
  r.take(f, disk);

  f.Run(true);
  Watch();
  EXPECT_EQ(Prefs().state(), r.state);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 7) << "the saved progress plays on";
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ёж");
  EXPECT_TRUE(f.MovedAside().empty()) << "an intact file is never set aside";
  EXPECT_TRUE(f.world->Logged("cannot write " + f.db().string()));
  EXPECT_TRUE(f.world->Logged("its values are read"));

  // Three changes are made against the refusing disk: a set, a delete and a batched set. Reads
  // must show them at once although the file still holds the old values.
  PlayerPrefs::SetInt("level", 8);
  PlayerPrefs::DeleteKey("name");
  {
    PrefsBatch batch;
    PlayerPrefs::SetInt("coins", 5);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
  f.world->StepFor(PrefsService::kRetrySeconds * 2);  // the retries meet the same refusal
  EXPECT_EQ(Prefs().state(), r.state);
  EXPECT_TRUE(seen.empty());

  r.give(f, disk);
  // The half second beyond one retry period makes sure a retry falls after `give`, wherever the
  // timer stood.
  f.world->StepFor(PrefsService::kRetrySeconds + 0.5);
  EXPECT_EQ(Prefs().state(), PrefsState::ok);
  EXPECT_EQ(seen, std::vector<PrefsState>{PrefsState::ok});
  EXPECT_TRUE(f.world->Logged("can be written again; 3 kept changes are saved"));

  // A fresh run has only the file to read from, so these values prove that the kept changes were
  // written, the deletion among them.
  f.Run(true);
  EXPECT_EQ(Prefs().state(), PrefsState::ok);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_EQ(f.world->LogCount(LogLevel::Error), 0u);
}

// A first run on a disk that refuses: a folder that takes no new file, or a full disk.
struct PrefsRefusedFromTheStart : PrefsRefused {};

TEST_P(PrefsRefusedFromTheStart, NothingIsReadAndTheChangesAreStillKept) {
  const Refusal& r = GetParam();
  r.take(f, disk);
  f.Run(true);
  EXPECT_EQ(Prefs().state(), r.state);
  EXPECT_TRUE(f.world->Logged("cannot write " + f.db().string()));
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  PlayerPrefs::SetInt("level", 2);
  r.give(f, disk);
  // No time is stepped between `give` and this call, so the write cannot be the work of a timed
  // retry.
  PlayerPrefs::Save();  // a durability point tries at once
  EXPECT_EQ(Prefs().state(), PrefsState::ok);
  f.Run(true);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

// gtest takes only letters, digits and underscores in a parameter's name, and each must be unique
// in its suite; the names in the table keep to that.
auto RefusalName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Refusals, PrefsRefused, ::testing::ValuesIn(kRefusals), RefusalName);
// Row 0 is left out: it changes the permissions of the file itself, and before a first run there
// is no such file to change.
INSTANTIATE_TEST_SUITE_P(Refusals, PrefsRefusedFromTheStart, ::testing::Values(kRefusals[1], kRefusals[2]),
                         RefusalName);

// The disk fills up during a run (a file already open stays writable through a change of its bits).
TEST(PrefsFullDisk, MidRunTheStateSaysSoAndBatchesStayWhole) {
  FaultyDisk disk;
  PrefsFixture f;
  f.Run(true);
  std::vector<PrefsState> seen;
  auto watch = Prefs().stateChanged().Subscribe([&](PrefsState s) { seen.push_back(s); });
  // Written while the disk still takes it, so a 2 read at the end can only come from the batch
  // that was refused at first.
  PlayerPrefs::SetInt("a", 1);

  disk.SetFull(true);
  {
    PrefsBatch batch;
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::SetInt("b", 3);
  }
  PlayerPrefs::SetInt("c", 4);
  EXPECT_EQ(Prefs().state(), PrefsState::full);
  EXPECT_EQ(seen, std::vector<PrefsState>{PrefsState::full});
  // Two writes were refused by now, the batch and "c", yet there is one error and one entry in
  // `seen`.
  EXPECT_EQ(f.world->LogCount(LogLevel::Error), 1u) << "once per change of state, not per write";
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);

  disk.SetFull(false);
  f.world->StepFor(PrefsService::kRetrySeconds + 0.5);
  EXPECT_EQ(seen, (std::vector<PrefsState>{PrefsState::full, PrefsState::ok}));
  f.Run(true);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("c"), 4);
}

TEST(PrefsFullDisk, ChangesTheDiskNeverTookAreNamedInTheLogAtTheEnd) {
  FaultyDisk disk;
  PrefsFixture f;
  f.Run(true);
  std::vector<std::string> errors;
  auto sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Error) errors.push_back(e.text);
  });
  // The disk is never relieved in this test, so the end of the world finds both changes still
  // unwritten.
  disk.SetFull(true);
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetInt("coins", 9);
  // The error is logged while the world goes down, so the sink is added before this and its vector
  // outlives it.
  f.world.reset();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("2 changes could not be written"), std::string::npos) << errors.back();
  // "level" was set first but is named second: the list does not follow the order of the changes.
  EXPECT_NE(errors.back().find("\"coins\", \"level\""), std::string::npos) << errors.back();
}

}  // namespace
