// The backend's rules, apart from any transport: sign-in and linking, token checks, callable functions,
// one-time reads and value listeners of database paths, saved games. A connection hands each text frame
// to Handle and sends what it returns; pushes to other connections go through their Peer.
//
// The wire protocol, one JSON object per frame:
//   request  {"id": N, "op": OP, "token": ID_TOKEN, ...}
//   reply    {"id": N, "ok": true, "data": ...}  or  {"id": N, "ok": false, "code": CODE, "message": TEXT}
//   push     {"push": "value", "listenId": L, "path": PATH, "data": VALUE}
// OPs: signInAnonymously; identitySignIn {provider, account, password, email?, displayName?} (the stand-in
// identity provider: gives a credential and a device session); identityResume {provider, session} (a fresh
// credential of a kept session); signInWithCredential {provider, credential}; linkWithCredential
// {token, provider, credential}; refreshToken {refreshToken}; call {token, name, data}; get {token, path};
// listen {token, path}; unlisten {token, listenId}; savedGameWrite {token, name, data, playedTime};
// savedGameRead {token, name}. The saved-game ops take {provider, credential} instead of a token for the
// saved games of a provider account.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/storage.h"

namespace tg::server {

inline constexpr size_t kMaxFrameBytes = 64 * 1024;

// One client connection as the backend sees it.
class Peer {
 public:
  virtual ~Peer() = default;
  // Thread-safe: queues a message for this client.
  virtual void Push(std::string message) = 0;
};

// A refused request: the code (the functions' error code names) and a text for the client.
struct Refusal {
  std::string code;
  std::string message;
};

struct BackendOptions {
  double tokenTtlSeconds = 3600;
  double credentialTtlSeconds = 300;
  // UTC unix seconds; the system clock when empty.
  std::function<double()> now;
};

// What a callable function gets: the caller's account and the backend's database.
class Backend;
struct CallContext {
  Backend& backend;
  const std::string& uid;
  const Peer* peer = nullptr;  // the caller's connection
};

class Backend {
 public:
  using Handler = std::function<nlohmann::json(CallContext&, const nlohmann::json& data)>;

  Backend(Storage& storage, BackendOptions options);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // The replies to one frame from `peer`, in sending order (a listen's reply, then the first value).
  std::vector<std::string> Handle(const std::shared_ptr<Peer>& peer, std::string_view text);
  // Drops the listeners of a closed connection and runs the work it left for its closing.
  void Forget(const Peer* peer);

  // A function callable by signed-in clients. When `callerKey` is set ("userId", "playerId"), the payload
  // must carry it with the caller's own uid.
  void RegisterFunction(const std::string& name, std::string callerKey, Handler handler);
  // Work to run as a call of the caller with `data` when the caller's connection closes: what a client
  // that went away without a word would have sent. One per `key` and connection, a later one replacing it.
  void AtDisconnect(const CallContext& call, const std::string& key, Handler work, nlohmann::json data);

  // For functions: database documents; a write reaches every listener of the path. A `ttlSeconds` lets
  // the engine drop the document that long after its last write.
  nlohmann::json ReadNode(const std::string& path);
  void WriteNode(const std::string& path, const nlohmann::json& value, double ttlSeconds = 0);
  Storage& storage() { return storage_; }
  // A new account's "users/<uid>" document.
  static nlohmann::json DefaultUserNode();

  // An id token for `uid` that expires at `expiresAt` (unix seconds).
  std::string IssueToken(const std::string& uid, double expiresAt) const;
  double Now() const;
  size_t listenerCount() const;

  static std::string Reply(const nlohmann::json& id, const nlohmann::json& data);
  static std::string Refuse(const nlohmann::json& id, const Refusal& refusal);

 private:
  struct Function {
    std::string callerKey;
    Handler handler;
  };
  struct Departure {
    std::string uid;
    Handler work;
    nlohmann::json data;
  };
  struct Listener {
    std::weak_ptr<Peer> peer;
    const Peer* key;
    long id;
    std::string path;
  };

  nlohmann::json Dispatch(const std::shared_ptr<Peer>& peer, const std::string& op,
                          const nlohmann::json& request, std::vector<std::string>& after);
  std::string Authenticate(const nlohmann::json& request) const;
  nlohmann::json SignInReply(const std::string& uid, const nlohmann::json& account);
  nlohmann::json NewAccount(const std::string& provider);
  nlohmann::json SignInAnonymously();
  nlohmann::json IdentitySignIn(const nlohmann::json& request);
  nlohmann::json IdentityResume(const nlohmann::json& request);
  nlohmann::json IdentityReply(const std::string& provider, const std::string& account,
                               const nlohmann::json& identity);
  // The uid of the token, or "<provider>:<account>" of a provider credential.
  std::string SavedGameOwner(const nlohmann::json& request) const;
  struct Identity {
    std::string provider, subject, email, displayName;
  };
  Identity CheckCredential(const nlohmann::json& request) const;
  nlohmann::json SignInWithCredential(const nlohmann::json& request);
  nlohmann::json LinkWithCredential(const nlohmann::json& request);
  nlohmann::json RefreshToken(const nlohmann::json& request);
  nlohmann::json Call(const std::shared_ptr<Peer>& peer, const std::string& uid,
                      const nlohmann::json& request);
  // A handler's work as one transaction, its writes heard by the listeners once committed.
  nlohmann::json Run(CallContext& context, const Handler& handler, const nlohmann::json& data);
  void CheckReadable(const std::string& uid, const std::string& path) const;
  nlohmann::json Listen(const std::shared_ptr<Peer>& peer, const std::string& uid,
                        const nlohmann::json& request, std::vector<std::string>& after);
  nlohmann::json Unlisten(const std::shared_ptr<Peer>& peer, const nlohmann::json& request);
  nlohmann::json SavedGameWrite(const std::string& uid, const nlohmann::json& request);
  nlohmann::json SavedGameRead(const std::string& uid, const nlohmann::json& request);
  void RegisterProfileFunctions();
  void Notify();
  void NotifyPath(const std::string& path, const nlohmann::json& value);

  Storage& storage_;
  BackendOptions options_;
  std::string secret_;  // the token signing key, made once and kept in the storage
  std::map<std::string, Function> functions_;
  std::multimap<std::string, Listener> listeners_;               // by path
  std::vector<std::pair<std::string, nlohmann::json>> pending_;  // writes not yet heard by listeners
  long nextListenId_ = 1;
  std::map<const Peer*, std::map<std::string, Departure>> departures_;  // by connection, then key
  mutable std::recursive_mutex mutex_;
};

}  // namespace tg::server
