// Everything the backend keeps, behind one interface: accounts, provider links, the stand-in identity
// provider's accounts, database documents by path, saved games and the server's own settings. Callers
// never see how an engine stores them, so a shared engine (for several server processes) can take the
// place of the embedded one. Records travel as JSON text; the engine does not read them. One caller at a
// time: the backend serialises its use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tg::server {

struct SavedGameRecord {
  std::string data;
  int64_t playedTimeMs = 0;
  double modified = 0;  // UTC unix seconds

  bool operator==(const SavedGameRecord&) const = default;
};

// Thrown by an engine that cannot reach its store (a shared engine's server went away); the request fails
// with "Unavailable" and a later one reconnects.
struct StorageUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Storage {
 public:
  virtual ~Storage() = default;

  // Runs `work` as one transaction: every write in it lands, or none does when it throws.
  virtual void Atomically(const std::function<void()>& work) = 0;

  virtual std::optional<std::string> GetAccount(const std::string& uid) = 0;
  virtual void PutAccount(const std::string& uid, const std::string& record) = 0;

  // The account a provider's subject signs in to. AddLink is false (and changes nothing) when the subject
  // is linked already.
  virtual std::optional<std::string> FindLink(const std::string& provider, const std::string& subject) = 0;
  virtual bool AddLink(const std::string& provider, const std::string& subject, const std::string& uid) = 0;
  // The providers linked to an account, as (provider, subject) pairs in provider order.
  virtual std::vector<std::pair<std::string, std::string>> LinksOf(const std::string& uid) = 0;

  // The stand-in identity provider's own accounts (provider, account name) -> record.
  virtual std::optional<std::string> GetIdentity(const std::string& provider, const std::string& account) = 0;
  virtual void PutIdentity(const std::string& provider, const std::string& account,
                           const std::string& record) = 0;

  // Database documents by path ("users/<uid>").
  virtual std::optional<std::string> GetNode(const std::string& path) = 0;
  virtual void PutNode(const std::string& path, const std::string& value) = 0;

  // Lets the engine drop the node `ttlSeconds` after this call (readers check a record's own expiry too).
  virtual void ExpireNode(const std::string& path, double ttlSeconds) = 0;

  // The battle rating board: one score per account; the top `count` accounts, highest score first.
  virtual void PutRanking(const std::string& uid, int64_t score) = 0;
  virtual std::vector<std::pair<std::string, int64_t>> TopRanking(size_t count) = 0;

  // Node writes committed by other server processes sharing this engine, as (path, value text), on a thread
  // of the engine's; null stops them. An engine of one process has none.
  using RemoteWrite = std::function<void(const std::string& path, const std::string& value)>;
  virtual void OnRemoteWrite(RemoteWrite handler) { (void)handler; }

  virtual std::optional<SavedGameRecord> GetSavedGame(const std::string& uid, const std::string& name) = 0;
  virtual void PutSavedGame(const std::string& uid, const std::string& name, const SavedGameRecord& game) = 0;

  virtual std::optional<std::string> GetSetting(const std::string& key) = 0;
  virtual void PutSetting(const std::string& key, const std::string& value) = 0;

  // Every record as sorted text lines: what a test compares to see that nothing changed.
  virtual std::vector<std::string> Dump() = 0;
};

std::unique_ptr<Storage> MakeMemoryStorage();
// Throws std::runtime_error when the file cannot be opened or set up.
std::unique_ptr<Storage> MakeSqliteStorage(const std::string& file);
// Redis at host:port (several server processes share it). Throws StorageUnavailable when it cannot be
// reached.
std::unique_ptr<Storage> MakeRedisStorage(const std::string& host, int port);

}  // namespace tg::server
