/*
 * Tests that a batch of preference writes takes effect as a whole or not at all. A table of ways
 * to end a batch runs against both the memory store and the file store, with the values checked in
 * the same run and, for the file, again in the next. Two further tests look at the file from
 * outside: through a separate connection while a batch is open, and after the process is killed
 * inside a batch or just after it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "tests/engine/prefs/prefs_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// What the file itself holds for the key, read by a connection of its own; nothing when absent.
std::optional<std::string> OnDisk(const fs::path& db, const std::string& key) {
  sqlite3* c = nullptr;
  std::optional<std::string> out;
  // A file that cannot be opened gives nothing, the same as an absent key.
  if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The text belongs to the statement, so it is copied into out before sqlite3_finalize frees
    // it.
    if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  // Called even when opening failed, because SQLite can hand back a handle then too.
  sqlite3_close(c);
  return out;
}

// A batch's effect after its end, in memory and (for the file store) in the next run.
struct BatchCase {
  const char* name;
  std::function<void()> body;  // runs on a store holding kept=1 and gone=1
  bool applied;                // the batch's writes (a=1, b="x", gone deleted) are there
};

void Writes() {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "x");
  PlayerPrefs::DeleteKey("gone");
}

// The writes split between an outer batch and an inner one.
void Nested(bool innerCommits) {
  // inner ends first and only joins outer, so its writes reach the store when outer commits. If
  // inner rolls back, the whole batch is lost, including the write made before it.
  PrefsBatch outer;
  PlayerPrefs::SetInt("a", 1);
  {
    PrefsBatch inner;
    PlayerPrefs::SetString("b", "x");
    if (innerCommits)
      EXPECT_TRUE(inner.Commit());
    else
      inner.Rollback();
  }
  // After an inner rollback this delete still belongs to the failed batch, so "gone" must survive
  // it.
  PlayerPrefs::DeleteKey("gone");
  // The outer commit reports false once an inner batch has rolled back.
  EXPECT_EQ(outer.Commit(), innerCommits);
}

const BatchCase kBatchCases[] = {
    {"CommittedAtTheEndOfItsScope",
     [] {
       // No explicit end: the destructor commits when the scope is left normally.
       PrefsBatch batch;
       Writes();
     },
     true},
    {"CommittedExplicitly",
     [] {
       PrefsBatch batch;
       Writes();
       EXPECT_TRUE(batch.Commit());
       EXPECT_FALSE(batch.Commit()) << "a second commit does nothing";
     },
     true},
    {"RolledBack",
     [] {
       PrefsBatch batch;
       Writes();
       batch.Rollback();
     },
     false},
    {"InnerBatchesJoinTheOuter", [] { Nested(/*innerCommits=*/true); }, true},
    {"AnInnerRollbackUndoesTheWholeBatch", [] { Nested(/*innerCommits=*/false); }, false},
    {"AnExceptionThroughTheScopeRollsBack",
     [] {
       // The batch lives inside the try block, so unwinding destroys it before the handler runs,
       // and its destructor must roll back rather than commit.
       try {
         PrefsBatch batch;
         Writes();
         throw std::runtime_error("step failed");
       } catch (const std::runtime_error&) {
       }
     },
     false},
    {"DeleteAllRolledBack",
     [] {
       // DeleteAll also removes "kept", which no other case touches, so the rollback has to bring
       // it back.
       PrefsBatch batch;
       PlayerPrefs::DeleteAll();
       Writes();
       batch.Rollback();
     },
     false},
};

struct PrefsBatchTest : ::testing::TestWithParam<std::tuple<BatchCase, bool>> {};

TEST_P(PrefsBatchTest, EndsWhole) {
  const auto& [c, onDisk] = GetParam();
  PrefsFixture f;
  f.Run(onDisk);
  PlayerPrefs::SetInt("kept", 1);
  PlayerPrefs::SetInt("gone", 1);
  c.body();
  // A depth left above 0 would mean that later writes still joined a batch.
  EXPECT_EQ(Prefs().batchDepth(), 0);
  // Run twice with the same expectations, so memory and file must agree on the outcome.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_EQ(PlayerPrefs::HasKey("a"), c.applied);
    EXPECT_EQ(PlayerPrefs::GetString("b", "none"), c.applied ? "x" : "none");
    EXPECT_EQ(PlayerPrefs::HasKey("gone"), !c.applied);
  };
  check("this run");
  // The memory store has no file to carry values into another run.
  if (!onDisk) return;
  f.Run(true);
  check("the next run");
  EXPECT_EQ(f.world->LogCount(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Batches, PrefsBatchTest,
                         ::testing::Combine(::testing::ValuesIn(kBatchCases), ::testing::Bool()),
                         [](const auto& info) {
                           // These names become part of the test names, where GoogleTest accepts
                           // only letters, digits and underscores, and must be unique.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Sqlite" : "_Memory");
                         });

TEST(PrefsBatch, NothingReachesTheFileBeforeTheBatchEnds) {
  PrefsFixture f;
  f.Run(true);
  PlayerPrefs::SetString("a", "old");
  {
    PrefsBatch batch;
    PlayerPrefs::SetString("a", "new");
    PlayerPrefs::SetString("b", "new");
    EXPECT_EQ(PlayerPrefs::GetString("a"), "new") << "the run reads its own writes at once";
    // OnDisk uses its own connection, which sees only committed data, so it still finds the old
    // value while the run reads the new one.
    EXPECT_EQ(OnDisk(f.db(), "a"), "old");
    EXPECT_EQ(OnDisk(f.db(), "b"), std::nullopt);
  }
  EXPECT_EQ(OnDisk(f.db(), "a"), "new");
  EXPECT_EQ(OnDisk(f.db(), "b"), "new");
  PlayerPrefs::SetString("c", "alone");  // outside a batch a write reaches the file at once again
  EXPECT_EQ(OnDisk(f.db(), "c"), "alone");
}

// The game killed (no destructor, no close) inside a batch, or just after it.
TEST(PrefsBatch, AKillInsideABatchLeavesNoneOfItsWrites) {
  struct Kill {
    const char* name;
    bool afterTheBatch;
  };
  for (const Kill& k : {Kill{"inside", false}, Kill{"after", true}}) {
    SCOPED_TRACE(k.name);
    PrefsFixture f;
    f.Run(true);
    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::SetInt("coins", 100);
    // Closes the database first, so that the child process of the death test opens it by itself
    // and the parent holds no connection to it.
    f.world.reset();
    // The body runs in a child process, so only what reached the file is visible afterwards. The
    // batch sits in an optional so that reset() can end it, and so commit it, before the kill.
    // Otherwise SIGKILL ends the process without running its destructor.
    EXPECT_EXIT(
        {
          f.Run(true);
          std::optional<PrefsBatch> batch(std::in_place);
          PlayerPrefs::SetInt("level", 2);
          PlayerPrefs::SetInt("coins", 40);
          PlayerPrefs::SetString("bought", "rocket");
          if (k.afterTheBatch) batch.reset();
          std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    f.Run(true);
    // Killed inside the batch, the file still gives level 1 and coins 100. Killed after it, level
    // 2 and coins 40. A mix would mean the batch was split.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), k.afterTheBatch ? 2 : 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), k.afterTheBatch ? 40 : 100);
    EXPECT_EQ(PlayerPrefs::HasKey("bought"), k.afterTheBatch);
  }
}

}  // namespace
