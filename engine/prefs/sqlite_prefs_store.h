// PlayerPrefs on SQLite: one table key -> (type, value), loaded whole at open, written through.
//
// Every write outside a batch is one transaction, and a batch is one transaction at its commit: a crash
// leaves the old values or the new ones, never part of either. The journal is WAL with
// synchronous=NORMAL: commits stay atomic and survive a crash of the process; only a power loss can
// roll back the last commits, never corrupt the file. Save() checkpoints the log into the synced
// database, so it is the point after which even a power loss keeps every earlier write. Where WAL is
// unavailable the default journal is used with synchronous=FULL, and every commit is durable by itself.
//
// A file that cannot be written is not a corrupt file. When the file (or its folder) is read-only or
// the disk is full, the values are read as they are, the changes are kept in memory, and Retry() writes
// them all, in one transaction, once the file takes them. Only a file that cannot be read as a database
// is moved aside (to `path`.corrupt-<unix seconds>, with its write-ahead log) for a fresh one.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore final : public MemoryPrefsStore {
 public:
  // Opens or creates the database at `path`; never null: a store that cannot write keeps its changes
  // in memory and says so in its state. Every state but ok is logged as an error.
  static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path);
  ~SqlitePrefsStore() override;

  void Set(const std::string& key, PrefValue value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;
  void Retry() override;
  PrefsState state() const override { return state_; }
  const std::string& setAsidePath() const override { return setAside_; }
  // Changes held in memory that the file has not taken yet.
  size_t unsavedCount() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }

 private:
  enum class Outcome { ok, corrupt, unwritable };
  struct Connection {
    Outcome outcome = Outcome::ok;
    int code = 0;  // the SQLite result code of a failure
    std::string why;
  };
  explicit SqlitePrefsStore(std::string path) : path_(std::move(path)) {}
  enum class Access { write, read, readUnchanging };
  // Read-only connections load the values and close again; they never write.
  Connection Connect(Access access, bool load);
  void Close();
  // Opens the file again after it was unusable: moves a corrupt one aside first.
  bool Reconnect();
  void SetAside(const std::string& why);
  // Writes every pending change in one transaction; false (changes kept) when the file refuses them.
  bool Flush();
  void OnWriteFailed(int code, const std::string& why);
  void SetState(PrefsState state);
  void KeepAllForAFreshFile();

  std::string path_;
  sqlite3* db_ = nullptr;  // null while the file cannot be written
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  bool wal_ = false;
  PrefsState state_ = PrefsState::ok;
  std::string setAside_;
  bool mustSetAside_ = false;  // the file is corrupt and could not be moved yet
  // The keys whose value in memory the file may not have yet (absent in memory: to delete).
  std::set<std::string> pending_;
  bool pendingDeleteAll_ = false;  // every row goes before the pending keys are written
  bool deleteAllBeforeBatch_ = false;
};

}  // namespace engine
