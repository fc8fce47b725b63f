#include "engine/prefs/sqlite_prefs_store.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

enum TypeTag { kString = 0, kInt = 1, kFloat = 2 };
static_assert(std::variant_size_v<PrefValue> == 3);
static_assert(std::is_same_v<std::variant_alternative_t<kString, PrefValue>, std::string>);
static_assert(std::is_same_v<std::variant_alternative_t<kInt, PrefValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, PrefValue>, float>);

// Failures that say nothing about the file itself: the file is kept as it is.
bool Transient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

// Renames the broken file (and its write-ahead log, which must never be replayed onto a fresh file) out
// of the way; the new name, or empty when it could not be moved.
std::string MoveAside(const std::string& path) {
  std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return {};
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", target + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return target;
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path) {
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path));
  std::string why;
  Connection c = store->Connect(&why);
  if (c == Connection::broken) {
    store->Close();
    std::string moved = MoveAside(path);
    if (moved.empty()) {
      Log::Error("PlayerPrefs: " + path + " is unreadable (" + why +
                 ") and cannot be moved aside; preferences are kept in memory for this run");
      return nullptr;
    }
    Log::Error("PlayerPrefs: " + path + " is unreadable (" + why + "); moved aside to " + moved +
               ", starting fresh");
    c = store->Connect(&why);
  }
  if (c != Connection::ok) {
    Log::Error("PlayerPrefs: cannot open " + path + " (" + why +
               "); preferences are kept in memory for this run");
    return nullptr;
  }
  return store;
}

SqlitePrefsStore::~SqlitePrefsStore() {
  Close();
}

SqlitePrefsStore::Connection SqlitePrefsStore::Connect(std::string* why) {
  values_.clear();
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return Transient(code) ? Connection::unavailable : Connection::broken;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    *why = "the file is read-only";
    return Connection::broken;
  }

  // The first statement reads the header: a file that is not a database fails here.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  std::string verdict;
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    if (verdict.empty()) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) return fail(rc);
  if (verdict != "ok") {
    *why = "integrity check: " + verdict;
    return Connection::broken;
  }

  sqlite3_stmt* mode = nullptr;
  wal_ = false;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW) {
    wal_ = std::string(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
  }
  sqlite3_finalize(mode);
  const char* setup = wal_ ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=FULL;";
  rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    rc =
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                     " value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) return fail(rc);

  sqlite3_stmt* all = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    // The pointer first, then the size: that is the order SQLite defines for the two calls.
    const void* keyText = sqlite3_column_blob(all, 0);
    std::string key(keyText ? static_cast<const char*>(keyText) : "",
                    static_cast<size_t>(sqlite3_column_bytes(all, 0)));
    switch (sqlite3_column_int(all, 1)) {
      case kString: {
        const void* text = sqlite3_column_blob(all, 2);
        size_t size = static_cast<size_t>(sqlite3_column_bytes(all, 2));
        values_[key] = std::string(text ? static_cast<const char*>(text) : "", size);
        break;
      }
      case kInt:
        values_[key] = sqlite3_column_int(all, 2);
        break;
      case kFloat:
        values_[key] = static_cast<float>(sqlite3_column_double(all, 2));
        break;
      default:
        Log::Warning("PlayerPrefs: skipped \"" + key + "\" of an unknown type");
    }
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) return fail(rc);

  const char* sql[] = {"INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                       "DELETE FROM prefs WHERE key = ?1", "DELETE FROM prefs"};
  sqlite3_stmt** out[] = {&put_, &erase_, &eraseAll_};
  for (int i = 0; i < 3; ++i) {
    rc = sqlite3_prepare_v2(db_, sql[i], -1, out[i], nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  return Connection::ok;
}

void SqlitePrefsStore::Close() {
  for (sqlite3_stmt** s : {&put_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePrefsStore::Run(sqlite3_stmt* statement, int bound, const char* what, const std::string& key) {
  // A value that cannot be bound (too big) must not be written as a NULL in its place.
  int rc = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
  if (rc != SQLITE_DONE) {
    const char* why = bound == SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(bound);
    Log::Error(std::string("PlayerPrefs: cannot ") + what + " \"" + key + "\": " + why);
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

int SqlitePrefsStore::BindKey(sqlite3_stmt* statement, const std::string& key) {
  return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqlitePrefsStore::Set(const std::string& key, PrefValue value) {
  int rc = BindKey(put_, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(put_, 2, static_cast<int>(value.index()));
  if (rc == SQLITE_OK) {
    if (const auto* s = std::get_if<std::string>(&value)) {
      rc = sqlite3_bind_text64(put_, 3, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
    } else if (const int* i = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int(put_, 3, *i);
    } else {
      rc = sqlite3_bind_double(put_, 3, std::get<float>(value));
    }
  }
  Run(put_, rc, "write", key);
  // Kept in memory even when the write failed, so that the rest of this run sees one consistent store.
  MemoryPrefsStore::Set(key, std::move(value));
}

void SqlitePrefsStore::Delete(const std::string& key) {
  Run(erase_, BindKey(erase_, key), "delete", key);
  MemoryPrefsStore::Delete(key);
}

void SqlitePrefsStore::DeleteAll() {
  Run(eraseAll_, SQLITE_OK, "delete", "every key");
  MemoryPrefsStore::DeleteAll();
}

void SqlitePrefsStore::Save() {
  if (!wal_) return;  // synchronous=FULL: every commit is already on disk
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::Error(std::string("PlayerPrefs: cannot save: ") + sqlite3_errmsg(db_));
}

}  // namespace engine
