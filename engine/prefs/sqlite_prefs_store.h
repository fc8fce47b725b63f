// PlayerPrefs on SQLite: one table key -> (type, value), loaded whole at open, written through.
//
// Every write is one autocommit statement, so it is its own transaction: a crash leaves the old value or
// the new one, never half of either. The journal is WAL with synchronous=NORMAL: commits stay atomic and
// survive a crash of the process; only a power loss can roll back the last commits, never corrupt the
// file. Save() checkpoints the log into the synced database, so it is the point after which even a
// power loss keeps every earlier write. Where WAL is unavailable the default journal is used with
// synchronous=FULL, and every commit is durable by itself.
#pragma once

#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore final : public MemoryPrefsStore {
 public:
  // Opens or creates the database at `path`. A file that is corrupt or cannot be opened is renamed to
  // `path`.corrupt-<unix seconds> and a fresh database is started. Null when no database can be used at
  // all (the folder is not writable, the file is locked by another run): the caller keeps preferences
  // in memory. Every such case is logged as an error.
  static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path);
  ~SqlitePrefsStore() override;

  void Set(const std::string& key, PrefValue value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;

 private:
  enum class Connection { ok, broken, unavailable };

  explicit SqlitePrefsStore(std::string path) : path_(std::move(path)) {}
  Connection Connect(std::string* why);
  void Close();
  // Steps a prepared write whose parameters were bound with result `bound`, and resets it; logs a failure.
  void Run(sqlite3_stmt* statement, int bound, const char* what, const std::string& key);
  static int BindKey(sqlite3_stmt* statement, const std::string& key);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  bool wal_ = false;
};

}  // namespace engine
