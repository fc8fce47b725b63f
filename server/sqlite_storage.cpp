// The embedded engine: one SQLite file in WAL mode, a prepared statement per operation. Each write is its
// own transaction unless it runs inside Atomically, so a stopped server keeps everything it answered for.
// The log is copied back into the file by a thread of its own once a second: a checkpoint inside a
// request would hold that request (and every one queued behind it) for a disk flush.
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "server/storage.h"

namespace tg::server {
namespace {

// One connection and a cache of prepared statements serve the reads and writes: Prepare binds,
// then Step or Finish runs, and Run and One wrap that pair for plain text arguments. Calls must
// come one at a time, as NOMUTEX drops SQLite's own locking of db_ and nothing here replaces it;
// the mutex below guards the checkpoint thread's stop flag alone.
class SqliteStorage final : public Storage {
 public:
  explicit SqliteStorage(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // The message is copied before the close, which frees the handle that owns it; db_ is null
      // when SQLite could not even allocate the handle.
      std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("cannot open " + file + ": " + error);
    }
    ::chmod(file.c_str(), 0600);  // it holds the token signing key and password hashes
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec("PRAGMA wal_autocheckpoint=0");
    Exec("CREATE TABLE IF NOT EXISTS accounts(uid TEXT PRIMARY KEY, record TEXT NOT NULL)");
    Exec(
        "CREATE TABLE IF NOT EXISTS links(provider TEXT NOT NULL, subject TEXT NOT NULL, uid TEXT NOT NULL,"
        " PRIMARY KEY(provider, subject))");
    // The primary key starts with provider, so it cannot serve LinksOf, which looks up by uid
    // alone.
    Exec("CREATE INDEX IF NOT EXISTS links_uid ON links(uid)");
    Exec(
        "CREATE TABLE IF NOT EXISTS identities(provider TEXT NOT NULL, account TEXT NOT NULL,"
        " record TEXT NOT NULL, PRIMARY KEY(provider, account))");
    Exec("CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY, value TEXT NOT NULL)");
    Exec(
        "CREATE TABLE IF NOT EXISTS saved_games(uid TEXT NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL,"
        " played_ms INTEGER NOT NULL, modified REAL NOT NULL, PRIMARY KEY(uid, name))");
    Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS node_expiry(path TEXT PRIMARY KEY, at REAL NOT NULL)");
    Exec("CREATE INDEX IF NOT EXISTS node_expiry_at ON node_expiry(at)");
    Exec("CREATE TABLE IF NOT EXISTS ranking(uid TEXT PRIMARY KEY, score INTEGER NOT NULL)");
    Exec("CREATE INDEX IF NOT EXISTS ranking_score ON ranking(score)");
    // Started last: if an Exec above threw with the thread already running, destroying the
    // joinable thread would end the process. The lambda keeps its own copy of the path, as the
    // constructor's reference may be gone while the thread runs.
    checkpointer_ = std::thread([this, file] { Checkpoints(file); });
  }
  ~SqliteStorage() override {
    {
      // The flag changes under the mutex so that the thread cannot test it, miss the signal and
      // then sleep out its second.
      std::lock_guard lock(stopMutex_);
      stopping_ = true;
    }
    stopSignal_.notify_all();
    checkpointer_.join();
    // Statements go first: sqlite3_close refuses a connection that still has some, and one left on
    // a row would block the checkpoint. A null entry, left by a failed prepare, is ignored.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(db_);
  }

  // A call inside another only runs its work and joins the outer transaction, as SQLite has no
  // nested BEGIN; its writes land with the outer commit. So depth_ is never more than 1.
  void Atomically(const std::function<void()>& work) override {
    if (depth_ > 0) return work();
    // IMMEDIATE takes the write lock now, so work that reads and then writes cannot lose the lock
    // to another writer between the two.
    Exec("BEGIN IMMEDIATE");
    ++depth_;
    try {
      work();
    } catch (...) {
      --depth_;
      Exec("ROLLBACK");
      throw;
    }
    --depth_;
    Exec("COMMIT");
  }

  std::optional<std::string> GetAccount(const std::string& uid) override {
    return One("SELECT record FROM accounts WHERE uid=?1", {uid});
  }
  void PutAccount(const std::string& uid, const std::string& record) override {
    Run("INSERT INTO accounts(uid, record) VALUES(?1, ?2) ON CONFLICT(uid) DO UPDATE SET "
        "record=excluded.record",
        {uid, record});
  }

  std::optional<std::string> FindLink(const std::string& provider, const std::string& subject) override {
    return One("SELECT uid FROM links WHERE provider=?1 AND subject=?2", {provider, subject});
  }
  bool AddLink(const std::string& provider, const std::string& subject, const std::string& uid) override {
    Run("INSERT OR IGNORE INTO links(provider, subject, uid) VALUES(?1, ?2, ?3)", {provider, subject, uid});
    // OR IGNORE turns a taken (provider, subject) into an insert of no rows, so the count is 1 for
    // a new link and 0 for a known one, even with the same uid. It describes the last write on
    // db_, so no other write may come between the two lines.
    return sqlite3_changes(db_) == 1;
  }
  std::vector<std::pair<std::string, std::string>> LinksOf(const std::string& uid) override {
    std::vector<std::pair<std::string, std::string>> out;
    auto* stmt =
        Prepare("SELECT provider, subject FROM links WHERE uid=?1 ORDER BY provider, subject", {uid});
    while (Step(stmt)) out.emplace_back(Text(stmt, 0), Text(stmt, 1));
    return out;
  }

  std::optional<std::string> GetIdentity(const std::string& provider, const std::string& account) override {
    return One("SELECT record FROM identities WHERE provider=?1 AND account=?2", {provider, account});
  }
  void PutIdentity(const std::string& provider, const std::string& account,
                   const std::string& record) override {
    Run("INSERT INTO identities(provider, account, record) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(provider, account) DO UPDATE SET record=excluded.record",
        {provider, account, record});
  }

  std::optional<std::string> GetNode(const std::string& path) override {
    return One("SELECT value FROM nodes WHERE path=?1", {path});
  }
  void PutNode(const std::string& path, const std::string& value) override {
    Run("INSERT INTO nodes(path, value) VALUES(?1, ?2) ON CONFLICT(path) DO UPDATE SET value=excluded.value",
        {path, value});
  }

  // Records the deadline, replacing an earlier one, then sweeps. With now = 1000 and a ttl of 60
  // the row gets at = 1060 and is due for calls made after 1060; the comparison is strict, so a
  // ttl of 0 survives its own call.
  void ExpireNode(const std::string& path, double ttlSeconds) override {
    using namespace std::chrono;
    double now = duration<double>(system_clock::now().time_since_epoch()).count();
    auto* stmt = Prepare(
        "INSERT INTO node_expiry(path, at) VALUES(?1, ?2) ON CONFLICT(path) DO UPDATE SET at=excluded.at",
        {path});
    sqlite3_bind_double(stmt, 2, now + ttlSeconds);
    Finish(stmt);
    // Expired nodes go a few at a time, on the writes that set expiries, so no request pays for many.
    stmt = Prepare("DELETE FROM nodes WHERE path IN (SELECT path FROM node_expiry WHERE at<?1 LIMIT 16)", {});
    sqlite3_bind_double(stmt, 1, now);
    Finish(stmt);
    // The expiry rows go second: the delete above finds its nodes through them, and a node whose
    // row went first would no longer be found.
    stmt = Prepare(
        "DELETE FROM node_expiry WHERE path IN (SELECT path FROM node_expiry WHERE at<?1 LIMIT 16)", {});
    sqlite3_bind_double(stmt, 1, now);
    Finish(stmt);
  }

  void PutRanking(const std::string& uid, int64_t score) override {
    auto* stmt = Prepare(
        "INSERT INTO ranking(uid, score) VALUES(?1, ?2) ON CONFLICT(uid) DO UPDATE SET score=excluded.score",
        {uid});
    sqlite3_bind_int64(stmt, 2, score);
    Finish(stmt);
  }
  std::vector<std::pair<std::string, int64_t>> TopRanking(size_t count) override {
    std::vector<std::pair<std::string, int64_t>> out;
    auto* stmt = Prepare("SELECT uid, score FROM ranking ORDER BY score DESC, uid LIMIT ?1", {});
    sqlite3_bind_int64(stmt, 1, static_cast<int64_t>(count));
    while (Step(stmt)) out.emplace_back(Text(stmt, 0), sqlite3_column_int64(stmt, 1));
    return out;
  }

  std::optional<SavedGameRecord> GetSavedGame(const std::string& uid, const std::string& name) override {
    auto* stmt =
        Prepare("SELECT data, played_ms, modified FROM saved_games WHERE uid=?1 AND name=?2", {uid, name});
    if (!Step(stmt)) return std::nullopt;
    SavedGameRecord game{Text(stmt, 0), sqlite3_column_int64(stmt, 1), sqlite3_column_double(stmt, 2)};
    // Only one row is read, so Step does not reach the end, where it would reset the statement
    // itself; left on its row, the statement would keep a read transaction open and hold the log
    // back.
    sqlite3_reset(stmt);
    return game;
  }
  void PutSavedGame(const std::string& uid, const std::string& name, const SavedGameRecord& game) override {
    auto* stmt = Prepare(
        "INSERT INTO saved_games(uid, name, data, played_ms, modified) VALUES(?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(uid, name) DO UPDATE SET data=excluded.data,"
        " played_ms=excluded.played_ms, modified=excluded.modified",
        {uid, name});
    // data() is not null even for an empty string, so empty data binds as an empty blob and passes
    // NOT NULL.
    sqlite3_bind_blob(stmt, 3, game.data.data(), static_cast<int>(game.data.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 4, game.playedTimeMs);
    sqlite3_bind_double(stmt, 5, game.modified);
    Finish(stmt);
  }

  std::optional<std::string> GetSetting(const std::string& key) override {
    return One("SELECT value FROM settings WHERE key=?1", {key});
  }
  void PutSetting(const std::string& key, const std::string& value) override {
    Run("INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
        {key, value});
  }

  std::vector<std::string> Dump() override {
    std::vector<std::string> out;
    // Takes whatever columns the query has; Text turns numbers into digits, so a score of 42 ends
    // its line with "|42".
    auto rows = [&](const char* table, const char* sql) {
      auto* stmt = Prepare(sql, {});
      int columns = sqlite3_column_count(stmt);
      while (Step(stmt)) {
        std::string line = table;
        for (int i = 0; i < columns; ++i) line += "|" + Text(stmt, i);
        out.push_back(std::move(line));
      }
    };
    rows("account", "SELECT uid, record FROM accounts");
    rows("link", "SELECT provider, subject, uid FROM links");
    rows("identity", "SELECT provider, account, record FROM identities");
    rows("node", "SELECT path, value FROM nodes");
    rows("setting", "SELECT key, value FROM settings");
    rows("game", "SELECT uid, name, data, played_ms FROM saved_games");
    rows("ranking", "SELECT uid, score FROM ranking");
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  // Runs on checkpointer_ with a connection of its own, since db_ has no locking and belongs to
  // the callers.
  void Checkpoints(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      sqlite3_close(db);
      return;
    }
    std::unique_lock lock(stopMutex_);
    // wait_for returns the flag: false after a quiet second, which runs the body, true once the
    // destructor has set it. A spurious wake only tests the flag again.
    while (!stopSignal_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
      lock.unlock();
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
    sqlite3_close(db);
  }

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string text = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error(std::string(sql) + ": " + text);
    }
  }
  sqlite3_stmt* Prepare(const char* sql, std::initializer_list<std::string> args) {
    // The key is the pointer, not the text: pass string literals only, since a reused buffer would
    // bring back the statement of its earlier text. A failed prepare leaves the entry null, and
    // the next call tries again.
    auto& stmt = statements_[sql];
    if (!stmt && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db_));
    }
    // SQLite refuses to bind to a statement still in progress, so the reset comes first; clearing
    // keeps an argument of the last call from leaking into this one.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    int i = 1;
    for (const auto& arg : args) {
      // TRANSIENT makes SQLite copy the bytes: args die with the caller's expression, before some
      // callers step.
      sqlite3_bind_text(stmt, i++, arg.data(), static_cast<int>(arg.size()), SQLITE_TRANSIENT);
    }
    return stmt;
  }
  bool Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("storage: ") + sqlite3_errmsg(db_));
    return false;
  }
  void Finish(sqlite3_stmt* stmt) {
    while (Step(stmt)) {
    }
  }
  void Run(const char* sql, std::initializer_list<std::string> args) { Finish(Prepare(sql, args)); }
  std::optional<std::string> One(const char* sql, std::initializer_list<std::string> args) {
    auto* stmt = Prepare(sql, args);
    if (!Step(stmt)) return std::nullopt;
    std::string value = Text(stmt, 0);
    sqlite3_reset(stmt);
    return value;
  }
  static std::string Text(sqlite3_stmt* stmt, int column) {
    // The bytes are fetched before their count, as the blob call may convert the value and change
    // its length. Null comes back for NULL and for an empty blob, both read as an empty string;
    // using the count keeps embedded zeros.
    auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(stmt, column)) : std::string();
  }

  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
  int depth_ = 0;
  std::thread checkpointer_;
  std::mutex stopMutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
};

}  // namespace

std::unique_ptr<Storage> MakeSqliteStorage(const std::string& file) {
  return std::make_unique<SqliteStorage>(file);
}

}  // namespace tg::server
