/*
 * Mirrors an in-memory key/value map into one SQLite table. A change goes to the map first and is
 * marked as pending; Flush then writes what is pending in one transaction, at once or at the
 * batch's commit. When a write fails the marks stay, and Retry repeats the work, opening a new
 * connection if the old one was closed. A file found damaged is renamed out of the way before a
 * fresh one takes its place. A null db_ means that there is no write connection, and Flush, Retry
 * and Save all test for it.
 */
#include "engine/prefs/sqlite_prefs_store.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// These numbers go into the type column, so they are part of the file format: an int 7 is written
// as type 1, value 7, and is read back through the kInt case. The asserts stop the build if the
// variant's order changes.
enum TypeTag { kString = 0, kInt = 1, kFloat = 2 };
static_assert(std::variant_size_v<PrefValue> == 3);
static_assert(std::is_same_v<std::variant_alternative_t<kString, PrefValue>, std::string>);
static_assert(std::is_same_v<std::variant_alternative_t<kInt, PrefValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, PrefValue>, float>);

// Failures that say the file is not a sound database of ours. Any other failure (read-only, cannot
// open, busy, full, I/O) says nothing about the file, which is then kept as it is.
bool Damaged(int rc) {
  // The low byte is the primary code, and extended codes add detail above it: SQLITE_CORRUPT_VTAB
  // is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_CONSTRAINT:
      return true;
    default:
      return false;
  }
}

PrefsState Unwritable(int rc) {
  return (rc & 0xff) == SQLITE_FULL ? PrefsState::full : PrefsState::readOnly;
}

// Renames the broken file (and its write-ahead log, which must never be replayed onto a fresh file) out
// of the way; the new name, or empty when it could not be moved.
std::string MoveAside(const std::string& path) {
  std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  std::error_code ec;
  // Two moves can fall in the same second, so a taken name gets a counter: base, then base-2,
  // base-3 and so on.
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return {};
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", target + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return target;
}

// Finalizes a statement when it goes out of scope.
struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

// Runs a prepared statement once and readies it for reuse. The result is taken before the reset,
// and clearing the bindings drops pointers to strings that were bound without a copy.
int Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// With SQLITE_STATIC SQLite keeps the pointer, not a copy, so the key must stay alive and
// unchanged until the bindings are cleared.
int BindKey(sqlite3_stmt* statement, const std::string& key) {
  return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* put, const std::string& key, const PrefValue& value) {
  int rc = BindKey(put, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(put, 2, static_cast<int>(value.index()));
  if (rc != SQLITE_OK) return rc;
  if (const auto* s = std::get_if<std::string>(&value))
    return sqlite3_bind_text64(put, 3, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(put, 3, *i);
  return sqlite3_bind_double(put, 3, std::get<float>(value));
}

constexpr const char* kKept = "preferences are kept in memory and saved once it can be written";

}  // namespace

// Asks for less access each time: read-write, then read-only, then read-only on a file taken as
// unchanging. Damage found on the way leads to SetAside. A store is returned on each path, and a
// failure shows in its state.
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path) {
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path));
  Connection c = store->Connect(Access::write, /*load=*/true);
  if (c.outcome == Outcome::ok) return store;
  if (c.outcome == Outcome::unwritable) {
    // Reading needs no write access: the values stay as the file has them. A file in WAL mode whose
    // log cannot be made (a read-only folder) is read as unchanging.
    Connection read = store->Connect(Access::read, /*load=*/true);
    if (read.outcome == Outcome::unwritable) read = store->Connect(Access::readUnchanging, /*load=*/true);
    if (read.outcome != Outcome::corrupt) {
      Log::Error("PlayerPrefs: cannot write " + path + " (" + c.why + "); " +
                 (read.outcome == Outcome::ok ? "its values are read; "
                                              : "nothing could be read (" + read.why + "); ") +
                 kKept);
      store->state_ = Unwritable(c.code);
      return store;
    }
    c = read;
  }
  store->SetAside(c.why);
  return store;
}

SqlitePrefsStore::~SqlitePrefsStore() {
  // The rollback comes first, because Retry does nothing while a batch is open and half a batch
  // must not be written.
  if (inBatch()) {
    Log::Error("PlayerPrefs: a batch was still open when the store closed; its changes are dropped");
    Rollback();
  }
  Retry();
  if (size_t n = unsavedCount()) {
    std::string keys;
    for (const std::string& key : pending_) {
      if (keys.size() > 200) {
        keys += ", …";
        break;
      }
      keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    }
    if (pendingDeleteAll_)
      keys += keys.empty() ? "the deletion of every key" : " and the deletion of every key";
    Log::Error("PlayerPrefs: " + std::to_string(n) + " changes could not be written to " + path_ +
               " and are lost: " + keys);
  }
  Close();
}

// Opens and checks a connection through a local handle, so the members are replaced only once a
// write connection is fully prepared; a read connection is closed again after loading.
// Reconnecting passes load=false, because values_ can hold changes that the file lacks.
SqlitePrefsStore::Connection SqlitePrefsStore::Connect(Access access, bool load) {
  const bool writable = access == Access::write;
  Connection c;
  sqlite3* db = nullptr;
  auto fail = [&](int code, std::string why = {}) {
    c.code = code;
    // The message is read before the close frees the handle. A failed open can still give a
    // handle, which is closed here as well.
    c.why = !why.empty() ? std::move(why) : db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    c.outcome = Damaged(code) ? Outcome::corrupt : Outcome::unwritable;
    // A close folds the write-ahead log into the file and deletes it; a file found broken keeps both as
    // they are, to be set aside together.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Statement guards in the enclosing scopes finalize only after this returns; close_v2 allows
    // that and frees the connection with the last of them.
    sqlite3_close_v2(db);
    return c;
  };
  if (writable) {
    std::error_code ec;
    fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return fail(SQLITE_CANTOPEN, "cannot create " + folder.string() + ": " + ec.message());
  }
  int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  std::string name = path_;
  if (access == Access::readUnchanging) {
    flags |= SQLITE_OPEN_URI;
    name = "file:";
    // Escapes the characters that have a meaning in a URI: a#b%.db becomes file:a%23b%25.db before
    // the query is added.
    for (char ch : path_)
      name += ch == '%' ? "%25" : ch == '?' ? "%3f" : ch == '#' ? "%23" : std::string(1, ch);
    name += "?immutable=1";
  }
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // SQLite can open a write-protected file read-only and still report success, so the access
  // obtained is tested here.
  if (writable && sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

  // The first statement reads the header: a file that is not a database fails here.
  {
    Statement check;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.s, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string verdict;
    // A sound file gives the single row ok, a damaged one a row for each problem, of which the
    // first is kept for the log. Stepping to the end also brings out read errors.
    while ((rc = sqlite3_step(check.s)) == SQLITE_ROW) {
      if (verdict.empty()) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    }
    if (rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + verdict);
  }

  bool wal = false;
  bool hasTable = true;
  if (writable) {
    {
      // Finalized before the writes below: an unfinished statement would hold back their commit.
      Statement mode;
      if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.s, nullptr) == SQLITE_OK &&
          sqlite3_step(mode.s) == SQLITE_ROW) {
        wal = std::string(reinterpret_cast<const char*>(sqlite3_column_text(mode.s, 0))) == "wal";
      }
    }
    // In WAL mode NORMAL does not sync each commit, so a power loss can undo the latest ones until
    // a checkpoint, which Save forces. Without WAL, FULL syncs each commit.
    rc = sqlite3_exec(db, wal ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=FULL;", nullptr, nullptr,
                      nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_exec(
          db,
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
          " value) WITHOUT ROWID",
          nullptr, nullptr, nullptr);
    }
    // A real write at open: a folder or disk that takes nothing is found now, not at the first change.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  } else {
    Statement table;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'", -1,
                            &table.s, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(table.s);
    if (rc != SQLITE_ROW) return fail(rc);
    hasTable = sqlite3_column_int(table.s, 0) > 0;
  }

  if (load) {
    values_.clear();
    Statement all;
    rc = hasTable ? sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all.s, nullptr)
                  : SQLITE_OK;
    if (rc != SQLITE_OK) return fail(rc);
    while (all.s && (rc = sqlite3_step(all.s)) == SQLITE_ROW) {
      // The pointer first, then the size: that is the order SQLite defines for the two calls.
      const void* keyText = sqlite3_column_blob(all.s, 0);
      std::string key(keyText ? static_cast<const char*>(keyText) : "",
                      static_cast<size_t>(sqlite3_column_bytes(all.s, 0)));
      switch (sqlite3_column_int(all.s, 1)) {
        case kString: {
          const void* text = sqlite3_column_blob(all.s, 2);
          size_t size = static_cast<size_t>(sqlite3_column_bytes(all.s, 2));
          values_[key] = std::string(text ? static_cast<const char*>(text) : "", size);
          break;
        }
        case kInt:
          values_[key] = sqlite3_column_int(all.s, 2);
          break;
        case kFloat:
          values_[key] = static_cast<float>(sqlite3_column_double(all.s, 2));
          break;
        default:
          Log::Warning("PlayerPrefs: skipped \"" + key + "\" of an unknown type");
      }
    }
    if (all.s && rc != SQLITE_DONE) return fail(rc);
  }

  if (!writable) {
    sqlite3_close_v2(db);
    return c;
  }
  const char* sql[] = {"INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                       "DELETE FROM prefs WHERE key = ?1", "DELETE FROM prefs"};
  Statement made[3];
  for (int i = 0; i < 3; ++i) {
    rc = sqlite3_prepare_v2(db, sql[i], -1, &made[i].s, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  Close();
  db_ = db;
  wal_ = wal;
  // Ownership passes to the members; otherwise the guards in made would finalize the statements on
  // return.
  put_ = std::exchange(made[0].s, nullptr);
  erase_ = std::exchange(made[1].s, nullptr);
  eraseAll_ = std::exchange(made[2].s, nullptr);
  return c;
}

// Statements are finalized before their connection is closed. Nulling the pointers allows a second
// call and makes Retry reconnect.
void SqlitePrefsStore::Close() {
  for (sqlite3_stmt** s : {&put_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Closing first means this store does not hold the file open during the rename. A load that failed
// midway may have left rows in values_, so they are dropped.
void SqlitePrefsStore::SetAside(const std::string& why) {
  Close();
  values_.clear();
  std::string moved = MoveAside(path_);
  if (moved.empty()) {
    Log::Error("PlayerPrefs: " + path_ + " is unreadable (" + why + ") and cannot be moved aside; " + kKept);
    mustSetAside_ = true;
    SetState(PrefsState::readOnly);
    return;
  }
  setAside_ = moved;
  Log::Error("PlayerPrefs: " + path_ + " is unreadable (" + why + "); moved aside to " + moved +
             ", starting fresh");
  Connection c = Connect(Access::write, /*load=*/false);
  if (c.outcome == Outcome::ok) {
    SetState(PrefsState::corruptSetAside);
    return;
  }
  Log::Error("PlayerPrefs: cannot write " + path_ + " (" + c.why + "); " + kKept);
  SetState(Unwritable(c.code));
}

// Moves a file already known to be damaged before opening a fresh one. Damage found only now is
// just recorded: this call returns false, and the next one does the move.
bool SqlitePrefsStore::Reconnect() {
  std::error_code ec;
  if (mustSetAside_ && !fs::exists(path_, ec)) mustSetAside_ = false;  // gone meanwhile: nothing to move
  if (mustSetAside_) {
    std::string moved = MoveAside(path_);
    if (moved.empty()) return false;
    mustSetAside_ = false;
    setAside_ = moved;
    Log::Error("PlayerPrefs: moved the unreadable " + path_ + " aside to " + moved +
               "; the kept preferences go to a fresh file");
  }
  Connection c = Connect(Access::write, /*load=*/false);
  if (c.outcome == Outcome::corrupt) {
    Log::Error("PlayerPrefs: " + path_ + " has become unreadable (" + c.why + "); it is moved aside next");
    mustSetAside_ = true;
    KeepAllForAFreshFile();
  }
  return c.outcome == Outcome::ok;
}

// A fresh file has nothing to delete but lacks every value, so each key in memory becomes pending.
void SqlitePrefsStore::KeepAllForAFreshFile() {
  pendingDeleteAll_ = false;
  for (const auto& entry : values_) pending_.insert(entry.first);
}

// state_ changes before the call, so a listener that asks for the state gets the new one. A
// repeated failure in the same state notifies no one.
void SqlitePrefsStore::SetState(PrefsState state) {
  if (state_ == state) return;
  state_ = state;
  NotifyState(state);
}

// Returns true when no change is left waiting. After a failed transaction the pending marks stay,
// so the next call writes the whole set again.
bool SqlitePrefsStore::Flush() {
  if (pending_.empty() && !pendingDeleteAll_) return true;
  if (!db_) return false;
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  // The deletion goes first so that later writes survive it. Set A, DeleteAll, Set B leaves A and
  // B pending: the table is emptied, A is no longer in memory and is erased, and B is inserted.
  if (rc == SQLITE_OK && pendingDeleteAll_) rc = Step(eraseAll_);
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end();) {
    // The value is looked up only now, so repeated changes of a key cost one write, and an absent
    // key means a deletion.
    const PrefValue* value = Find(*it);
    sqlite3_stmt* statement = value ? put_ : erase_;
    int bound = value ? BindValue(put_, *it, *value) : BindKey(erase_, *it);
    if (bound != SQLITE_OK) {
      // A value that cannot be bound (too big) must not be written as a NULL in its place, nor hold
      // back every other change.
      Log::Error("PlayerPrefs: cannot write \"" + *it + "\": " + sqlite3_errstr(bound) +
                 "; it is kept for this run only");
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
      it = pending_.erase(it);
      continue;
    }
    rc = Step(statement);
    ++it;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = sqlite3_errmsg(db_);
    // SQLite may already have ended the transaction itself, as it can on a full disk, and a failed
    // BEGIN opens none.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    OnWriteFailed(rc, why);
    return false;
  }
  size_t written = unsavedCount();
  pending_.clear();
  pendingDeleteAll_ = false;
  if (Unsaved(state_)) {
    Log::Warning("PlayerPrefs: " + path_ + " can be written again; " + std::to_string(written) +
                 " kept changes are saved");
    SetState(PrefsState::ok);
  }
  return true;
}

void SqlitePrefsStore::OnWriteFailed(int code, const std::string& why) {
  // A full disk leaves the connection open, so the next Retry only has to flush again.
  PrefsState next = Unwritable(code);
  if (next == PrefsState::readOnly) {
    // The connection is of no more use: Retry opens the file anew.
    Close();
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB) {
      mustSetAside_ = true;
      KeepAllForAFreshFile();
    }
  }
  // Logged only when the state changes; repeated retries would otherwise fill the log with the
  // same message.
  if (next != state_) {
    Log::Error("PlayerPrefs: cannot write " + path_ + " (" + why + "); " + std::to_string(unsavedCount()) +
               " changes are kept: " + kKept);
  }
  SetState(next);
}

void SqlitePrefsStore::Set(const std::string& key, PrefValue value) {
  // Memory comes first, because Flush reads the value back through Find. If the write fails, the
  // value stays readable and pending.
  MemoryPrefsStore::Set(key, std::move(value));
  pending_.insert(key);
  if (!inBatch()) Flush();
}

void SqlitePrefsStore::Delete(const std::string& key) {
  MemoryPrefsStore::Delete(key);
  pending_.insert(key);
  if (!inBatch()) Flush();
}

void SqlitePrefsStore::DeleteAll() {
  MemoryPrefsStore::DeleteAll();
  // One flag covers every row, including those in the file that were never loaded into memory.
  pendingDeleteAll_ = true;
  if (!inBatch()) Flush();
}

void SqlitePrefsStore::Begin() {
  MemoryPrefsStore::Begin();
  deleteAllBeforeBatch_ = pendingDeleteAll_;
}

void SqlitePrefsStore::Commit() {
  // The undo record goes first: if Flush then fails, the batch's changes are not undone but stay
  // pending.
  MemoryPrefsStore::Commit();
  Flush();
}

void SqlitePrefsStore::Rollback() {
  // The keys written in the batch stay pending: writing their restored values again changes nothing.
  MemoryPrefsStore::Rollback();
  // Cancels only a DeleteAll made inside the batch; an earlier one that the file has not yet taken
  // is still due.
  pendingDeleteAll_ = deleteAllBeforeBatch_;
}

void SqlitePrefsStore::Retry() {
  if (inBatch()) return;  // a batch reaches the file whole, at its commit
  if (unsavedCount() == 0 && !Unsaved(state_)) return;
  if (!db_ && !Reconnect()) return;
  Flush();
}

void SqlitePrefsStore::Save() {
  if (inBatch()) return;
  Retry();
  if (!db_ || !wal_) return;  // synchronous=FULL: every commit is already on disk
  // A full checkpoint copies the log into the database and syncs it, so commits made under NORMAL
  // then survive a power loss.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::Error(std::string("PlayerPrefs: cannot save: ") + sqlite3_errmsg(db_));
}

}  // namespace engine
