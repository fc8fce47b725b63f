#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "tests/engine/prefs/prefs_fixture.h"

using namespace engine;
using namespace engine::testing;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Both stores must behave alike: the game runs on one, the tests on the other.
struct PrefsBehaviour : ::testing::TestWithParam<bool> {
  PrefsFixture f;
  void SetUp() override { f.Run(GetParam()); }
};

TEST_P(PrefsBehaviour, TypedReadsOfAnotherTypeGiveTheDefault) {
  PlayerPrefs::SetFloat("f", 1.5f);
  PlayerPrefs::SetInt("i", 3);
  PlayerPrefs::SetString("s", "12");
  EXPECT_EQ(PlayerPrefs::GetInt("f", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("i", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("s", 0), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
  EXPECT_TRUE(PlayerPrefs::HasKey("f"));
  // A write of another type replaces the value and its type.
  PlayerPrefs::SetString("i", "three");
  EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("i"), "three");
}

TEST_P(PrefsBehaviour, DeleteKeyAndDeleteAll) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "x");
  PlayerPrefs::SetFloat("c", 2);
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  PlayerPrefs::SetInt("a", 4);  // the store goes on after DeleteAll
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsBehaviour, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(PrefsOnDisk, ValuesSurviveANewContext) {
  PrefsFixture f;
  const std::string unicodeKey = "Ключ ёжика 🐟";
  const std::string unicodeValue = "Ёжик\0в тумане — ☃"s;  // the NUL is part of the value
  const std::string large(5 * 1024 * 1024, 'z');
  f.Run(true);
  PlayerPrefs::SetString("Options", R"({"items":[{"key":"Music","value":"true"}]})");
  PlayerPrefs::SetInt("Tutor", -2147483647 - 1);
  PlayerPrefs::SetFloat("Volume", 0.1f);
  PlayerPrefs::SetString(unicodeKey, unicodeValue);
  PlayerPrefs::SetString("large", large);
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::SetInt("retyped", 1);
  PlayerPrefs::SetFloat("retyped", 2.5f);

  f.Run(true);
  EXPECT_EQ(PlayerPrefs::GetString("Options"), R"({"items":[{"key":"Music","value":"true"}]})");
  EXPECT_EQ(PlayerPrefs::GetInt("Tutor"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.1f);  // exact: a float survives the round trip
  EXPECT_EQ(PlayerPrefs::GetString(unicodeKey), unicodeValue);
  EXPECT_EQ(PlayerPrefs::GetString("large"), large);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("retyped"), 2.5f);

  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  f.Run(true);
  EXPECT_FALSE(PlayerPrefs::HasKey("Options"));
  EXPECT_FALSE(PlayerPrefs::HasKey(unicodeKey));
}

TEST(PrefsOnDisk, InMemoryContextLeavesNoFile) {
  PrefsFixture f;
  f.Run(false);
  PlayerPrefs::SetInt("a", 1);
  EXPECT_FALSE(fs::exists(f.db()));
}

// Breaks the database file in one of several ways.
struct Damage {
  const char* name;
  void (*apply)(const fs::path& db);
};

void WriteGarbage(const fs::path& db) {
  std::ofstream(db, std::ios::binary) << "these are not the pages you want";
}

void HeaderThenGarbage(const fs::path& db) {
  std::ofstream out(db, std::ios::binary);
  out.write("SQLite format 3\0", 16);
  for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(i * 37 + 11));
}

void SmashTablePage(const fs::path& db) {
  // The table's root is the second page; page 1 (header and schema) stays intact.
  std::fstream io(db, std::ios::binary | std::ios::in | std::ios::out);
  io.seekp(4096 + 8);
  for (int i = 0; i < 2048; ++i) io.put(static_cast<char>(0xA5));
}

struct PrefsCorruption : ::testing::TestWithParam<Damage> {};

TEST_P(PrefsCorruption, BrokenFileIsMovedAsideAndAFreshStoreStarts) {
  PrefsFixture f;
  f.Run(true);
  for (int i = 0; i < 50; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(60, 'v'));
  f.world.reset();  // closes the database: the log is folded back into the file
  GetParam().apply(f.db());
  std::string broken = ReadFile(f.db());

  f.Run(true);
  EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
  EXPECT_TRUE(f.world->Logged("moved aside to"));
  EXPECT_EQ(f.world->LogCount(LogLevel::Error), 1u);
  auto moved = f.MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadFile(moved[0]), broken);  // kept as it was, for whoever wants to look at it
  EXPECT_EQ(Prefs().state(), PrefsState::corruptSetAside);
  EXPECT_EQ(Prefs().store().setAsidePath(), moved[0].string());

  PlayerPrefs::SetInt("fresh", 7);
  f.Run(true);
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 7);
  EXPECT_EQ(f.world->LogCount(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsCorruption,
                         ::testing::Values(Damage{"Garbage", WriteGarbage},
                                           Damage{"HeaderThenGarbage", HeaderThenGarbage},
                                           Damage{"SmashedTablePage", SmashTablePage}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run killed with its write-ahead log still holding the latest pages, then the file damaged: the log
// goes aside with the file, for it must never be replayed onto the fresh one.
TEST(PrefsOnDisk, ALiveWriteAheadLogGoesAsideWithItsFile) {
  PrefsFixture f;
  f.Run(true);
  for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(60, 'v'));
  f.world.reset();  // the file holds every page now
  EXPECT_EXIT(
      {
        f.Run(true);
        PlayerPrefs::SetString("key0", "changed");
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  const fs::path wal = f.dir / "prefs.sqlite3-wal";
  ASSERT_TRUE(fs::exists(wal)) << "the kill left the log in place";
  ASSERT_GT(fs::file_size(wal), 0u);
  const std::string log = ReadFile(wal);
  // The last page of the file, which the log does not hold (it changed only the first keys' page).
  {
    std::fstream io(f.db(), std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(static_cast<std::streamoff>(fs::file_size(f.db())) - 4096 + 8);
    for (int i = 0; i < 2048; ++i) io.put(static_cast<char>(0xA5));
  }

  f.Run(true);
  EXPECT_EQ(Prefs().state(), PrefsState::corruptSetAside);
  auto moved = f.MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(ReadFile(moved[0].string() + "-wal") == log) << "the log went aside as it was";
  for (int i = 0; i < 50; ++i) ASSERT_FALSE(PlayerPrefs::HasKey("key" + std::to_string(i))) << i;
  PlayerPrefs::SetInt("fresh", 7);

  f.Run(true);
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
  EXPECT_EQ(f.world->LogCount(LogLevel::Error), 0u);
  EXPECT_EQ(Prefs().state(), PrefsState::ok);
}

TEST(PrefsOnDisk, SecondCorruptionDoesNotOverwriteTheFirst) {
  PrefsFixture f;
  WriteGarbage(f.db());
  f.Run(true);
  PlayerPrefs::SetInt("a", 1);
  f.world.reset();
  HeaderThenGarbage(f.db());
  f.Run(true);
  PlayerPrefs::SetInt("a", 1);
  EXPECT_EQ(f.MovedAside().size(), 2u);
}

TEST(PrefsOnDisk, UnusableDataFolderFallsBackToMemory) {
  PrefsFixture f;
  fs::path blocker = f.dir / "file";
  std::ofstream(blocker) << "x";
  engine::testing::World::Options o;
  o.dataDir = (blocker / "data").string();  // under a regular file: cannot be created
  o.inMemoryPrefs = false;
  engine::testing::World world(o);
  PlayerPrefs::SetInt("a", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
  EXPECT_TRUE(world.Logged("preferences are kept in memory"));
  EXPECT_EQ(Prefs().state(), PrefsState::readOnly);
}

}  // namespace
