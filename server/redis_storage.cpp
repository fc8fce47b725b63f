// The shared engine: Redis, so that several server processes hold one set of accounts, documents, saved
// games and rooms. Every record is one string key. A transaction is optimistic: each key it reads is
// WATCHed first, its writes wait in memory (later reads in it see them) and go in one MULTI/EXEC with a
// PUBLISH per written node; when another process changed a watched key EXEC fails and the work runs again.
// Other processes hear the published writes on a subscriber connection of their own, which reconnects by
// itself, as the command connection does at the next request.
#include <hiredis/hiredis.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/crypto.h"
#include "server/storage.h"

namespace tg::server {
namespace {

using nlohmann::json;
using Args = std::vector<std::string>;

constexpr const char* kChannel = "tg:writes";
constexpr const char* kRanking = "tg:ranking";
constexpr int kMaxAttempts = 100;

struct ReplyDeleter {
  void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

struct ContextDeleter {
  void operator()(redisContext* context) const { redisFree(context); }
};
using Context = std::unique_ptr<redisContext, ContextDeleter>;

// The timeout is split into whole seconds and microseconds: 0.25 gives 0 and 250000.
Context Connect(const std::string& host, int port, double timeoutSeconds) {
  timeval timeout{static_cast<time_t>(timeoutSeconds),
                  static_cast<suseconds_t>((timeoutSeconds - static_cast<int>(timeoutSeconds)) * 1e6)};
  Context context(redisConnectWithTimeout(host.c_str(), port, timeout));
  if (!context || context->err) return nullptr;
  // A reply that takes longer than 5 seconds now fails the read, and Pipeline then treats the
  // connection as lost.
  redisSetTimeout(context.get(), timeval{5, 0});
  return context;
}

// Fills the output buffer without waiting for a reply. Passing lengths lets a key or value hold
// spaces, newlines or zero bytes.
void Append(redisContext* context, const Args& args) {
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  for (const auto& arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  redisAppendCommandArgv(context, static_cast<int>(args.size()), argv.data(), lengths.data());
}

// Requests use context_ and tx_ on the caller's thread, the subscriber thread has a connection of
// its own, and the two sides meet at handler_, which has a mutex. context_ and tx_ have no lock,
// so callers must not overlap their requests: another thread's write would land in the open
// transaction.
class RedisStorage final : public Storage {
 public:
  RedisStorage(std::string host, int port) : host_(std::move(host)), port_(port), origin_(RandomHex(8)) {
    context_ = Connect(host_, port_, 2);
    if (!context_) throw StorageUnavailable("cannot reach redis at " + host_ + ":" + std::to_string(port_));
    CheckPersistence();
    // Started last: if a step above threw while the thread ran, destroying the joinable
    // std::thread would end the process. It also uses members declared after it, which are all
    // built before this body runs.
    subscriber_ = std::thread([this] { Subscribe(); });
  }
  ~RedisStorage() override {
    // Set before the join, or Subscribe would not leave its loops. The join can last as long as a
    // connection attempt plus a back-off sleep, and the handler may still be called until it
    // returns.
    stopping_ = true;
    subscriber_.join();
  }

  // The work may run up to kMaxAttempts times, and what it changes outside the storage is not
  // undone between runs. An exception from it drops the queued writes and is passed on without
  // another attempt.
  void Atomically(const std::function<void()>& work) override {
    // A nested call joins the open transaction: its writes go out with the outer commit, and a
    // conflict reruns the outer work.
    if (tx_) return work();
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
      tx_.emplace();
      try {
        work();
      } catch (...) {
        // Watches belong to the connection, so leftovers could make a later transaction fail over
        // keys it never read.
        bool watched = !tx_->watched.empty();
        tx_.reset();
        if (watched) Unwatch();
        throw;
      }
      // Cleared before the commit: if Commit threw with tx_ still set, later calls would queue
      // their writes in a dead transaction.
      Transaction tx = std::move(*tx_);
      tx_.reset();
      if (tx.writes.empty()) {
        // EXEC would have cleared the watches, but with no writes none is sent.
        if (!tx.watched.empty()) Unwatch();
        return;
      }
      if (Commit(tx)) return;
    }
    throw std::runtime_error("storage: a transaction kept meeting conflicting writes");
  }

  std::optional<std::string> GetAccount(const std::string& uid) override { return Get("tg:account:" + uid); }
  void PutAccount(const std::string& uid, const std::string& record) override {
    Set("tg:account:" + uid, record);
  }

  std::optional<std::string> FindLink(const std::string& provider, const std::string& subject) override {
    return Get("tg:link:" + provider + ":" + subject);
  }
  // Keeps two records in step: tg:link maps a provider and subject to the uid, tg:links holds the
  // uid's own list as a JSON object keyed by provider. FindLink's read puts a watch on the link
  // key, so two processes that both find it free cannot both commit.
  bool AddLink(const std::string& provider, const std::string& subject, const std::string& uid) override {
    bool added = false;
    Atomically([&] {
      if (FindLink(provider, subject)) return;
      json links = json::parse(Get("tg:links:" + uid).value_or("{}"));
      links[provider] = subject;
      Set("tg:links:" + uid, links.dump());
      Set("tg:link:" + provider + ":" + subject, uid);
      added = true;
    });
    return added;
  }
  std::vector<std::pair<std::string, std::string>> LinksOf(const std::string& uid) override {
    std::vector<std::pair<std::string, std::string>> out;
    json links = json::parse(Get("tg:links:" + uid).value_or("{}"));
    for (const auto& [provider, subject] : links.items())
      out.emplace_back(provider, subject.get<std::string>());
    return out;
  }

  std::optional<std::string> GetIdentity(const std::string& provider, const std::string& account) override {
    return Get("tg:identity:" + provider + ":" + account);
  }
  void PutIdentity(const std::string& provider, const std::string& account,
                   const std::string& record) override {
    Set("tg:identity:" + provider + ":" + account, record);
  }

  std::optional<std::string> GetNode(const std::string& path) override { return Get("tg:node:" + path); }
  void PutNode(const std::string& path, const std::string& value) override {
    // The path makes Write add a PUBLISH, which Set does not: other processes hear of nodes, not
    // of accounts, links or settings.
    Write({"SET", "tg:node:" + path, value}, "tg:node:" + path, value, path);
  }
  void ExpireNode(const std::string& path, double ttlSeconds) override {
    // EXPIRE takes whole seconds and deletes the key at 0, so one is added after the cut: 2.5
    // gives 3, 3 gives 4, 0 gives 1. A SET clears the expiry, so this must follow PutNode, not
    // precede it.
    Write({"EXPIRE", "tg:node:" + path, std::to_string(static_cast<int64_t>(ttlSeconds) + 1)});
  }

  void PutRanking(const std::string& uid, int64_t score) override {
    Write({"ZADD", kRanking, std::to_string(score), uid});
  }
  std::vector<std::pair<std::string, int64_t>> TopRanking(size_t count) override {
    std::vector<std::pair<std::string, int64_t>> out;
    // With 0, count - 1 below would wrap to the largest size_t. The range includes both ends, so a
    // count of 10 asks for 0 to 9.
    if (count == 0) return out;
    Reply reply = Command({"ZREVRANGE", kRanking, "0", std::to_string(count - 1), "WITHSCORES"}, true);
    for (size_t i = 0; reply->type == REDIS_REPLY_ARRAY && i + 1 < reply->elements; i += 2) {
      out.emplace_back(std::string(reply->element[i]->str, reply->element[i]->len),
                       std::stoll(std::string(reply->element[i + 1]->str, reply->element[i + 1]->len)));
    }
    return out;
  }

  void OnRemoteWrite(RemoteWrite handler) override {
    std::lock_guard lock(handlerMutex_);
    handler_ = std::move(handler);
  }

  std::optional<SavedGameRecord> GetSavedGame(const std::string& uid, const std::string& name) override {
    auto stored = Get("tg:game:" + uid + ":" + name);
    if (!stored) return std::nullopt;
    json record = json::parse(*stored);
    return SavedGameRecord{record["data"].get<std::string>(), record["played"].get<int64_t>(),
                           record["modified"].get<double>()};
  }
  void PutSavedGame(const std::string& uid, const std::string& name, const SavedGameRecord& game) override {
    json record = {{"data", game.data}, {"played", game.playedTimeMs}, {"modified", game.modified}};
    // The replace handler turns bytes that are not valid UTF-8 into U+FFFD where dump would
    // otherwise throw, so such data does not come back byte for byte.
    Set("tg:game:" + uid + ":" + name, record.dump(-1, ' ', false, json::error_handler_t::replace));
  }

  std::optional<std::string> GetSetting(const std::string& key) override { return Get("tg:setting:" + key); }
  void PutSetting(const std::string& key, const std::string& value) override {
    Set("tg:setting:" + key, value);
  }

  std::vector<std::string> Dump() override {
    std::vector<std::string> out;
    std::string cursor = "0";
    do {
      // SCAN both starts and ends with cursor 0. An empty page in between is not the end, so the
      // cursor alone decides.
      Reply page = Command({"SCAN", cursor, "MATCH", "tg:*", "COUNT", "1000"}, true);
      cursor.assign(page->element[0]->str, page->element[0]->len);
      for (size_t i = 0; i < page->element[1]->elements; ++i) {
        std::string key(page->element[1]->element[i]->str, page->element[1]->element[i]->len);
        // The ranking is a sorted set: GET on it would bring an error reply, which Pipeline
        // throws. TopRanking reads it below.
        if (key == kRanking) continue;
        if (auto value = Get(key)) out.push_back(key + "|" + *value);
      }
    } while (cursor != "0");
    for (const auto& [uid, score] : TopRanking(1u << 30))
      out.push_back("ranking|" + uid + "|" + std::to_string(score));
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  struct Transaction {
    std::set<std::string> watched;
    std::map<std::string, std::string> written;  // what later reads of this transaction see
    std::vector<Args> writes;                    // in order, for MULTI
  };

  // Without append-only persistence a restarted Redis forgets what it acknowledged: say so once.
  void CheckPersistence() {
    Reply reply = Command({"CONFIG", "GET", "appendonly"}, true);
    if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 2 &&
        std::string(reply->element[1]->str) != "yes") {
      std::fprintf(stderr,
                   "tideglass-server: redis runs without appendonly: a restart loses acknowledged writes\n");
    }
  }

  std::optional<std::string> Get(const std::string& key) {
    Reply reply;
    if (tx_) {
      if (auto it = tx_->written.find(key); it != tx_->written.end()) return it->second;
      if (tx_->watched.insert(key).second) {
        // WATCH goes before GET: the other way round, a change between the two would go unnoticed.
        // A lost connection may be replaced just for the first watched key, since a new one would
        // lack the earlier watches.
        reply = Pipeline({{"WATCH", key}, {"GET", key}}, tx_->watched.size() == 1);
      } else {
        reply = Command({"GET", key}, false);
      }
    } else {
      reply = Command({"GET", key}, true);
    }
    if (reply->type == REDIS_REPLY_NIL) return std::nullopt;
    return std::string(reply->str, reply->len);
  }
  void Set(const std::string& key, const std::string& value) { Write({"SET", key, value}, key, value); }
  // One write: queued in a transaction, sent at once outside one (with its publication for a node).
  void Write(Args command, const std::string& key = "", const std::string& value = "",
             const std::string& path = "") {
    if (tx_) {
      // EXPIRE and ZADD come without a key, so they are queued but leave nothing for later reads
      // to find.
      if (!key.empty()) tx_->written[key] = value;
      tx_->writes.push_back(std::move(command));
      // Queued in the same MULTI, so other processes do not hear of writes that were never
      // committed.
      if (!path.empty()) tx_->writes.push_back({"PUBLISH", kChannel, Message(path, value)});
      return;
    }
    if (path.empty()) {
      Command(command, true);
      return;
    }
    // A lone node write still goes through MULTI, to bind the SET to its PUBLISH. It watches
    // nothing, so no conflict can make Commit return false.
    Transaction single;
    single.writes = {std::move(command), {"PUBLISH", kChannel, Message(path, value)}};
    Commit(single);
  }
  // Deliver splits at the first two newlines, so a path must not hold one; the value may.
  std::string Message(const std::string& path, const std::string& value) const {
    return origin_ + "\n" + path + "\n" + value;
  }

  // False when a watched key changed (the work runs again). A connection lost during EXEC leaves its
  // outcome unknown, so it is reported, never retried.
  bool Commit(const Transaction& tx) {
    std::vector<Args> commands{{"MULTI"}};
    commands.insert(commands.end(), tx.writes.begin(), tx.writes.end());
    commands.push_back({"EXEC"});
    // With watched keys the batch must use the connection that holds the watches; on a new one it
    // would commit unchecked.
    Reply exec = Pipeline(commands, tx.watched.empty());
    if (exec->type == REDIS_REPLY_NIL) return false;
    if (exec->type != REDIS_REPLY_ARRAY) throw std::runtime_error("redis: transaction refused");
    return true;
  }
  void Unwatch() {
    try {
      Command({"UNWATCH"}, false);
    } catch (const StorageUnavailable&) {
      // a dropped connection has no watches left
    }
  }

  // Sends the commands in one round trip and returns the last reply. `reconnect`: a lost connection may be
  // made again first (only where nothing this transaction sent before could be lost with it).
  Reply Pipeline(const std::vector<Args>& commands, bool reconnect) {
    // Two rounds at most, the second just when `reconnect` is set and the batch does not end in
    // EXEC. Commands may have run before their replies were lost, so what is sent with `reconnect`
    // must bear running twice, as SET, ZADD and EXPIRE do.
    for (int attempt = 0;; ++attempt) {
      if (!context_ && reconnect) context_ = Connect(host_, port_, 1);
      if (!context_) throw StorageUnavailable("redis at " + host_ + ":" + std::to_string(port_) + " is down");
      for (const auto& command : commands) Append(context_.get(), command);
      Reply last;
      bool failed = false;
      for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context_.get(), &raw) != REDIS_OK) {
          failed = true;
          break;
        }
        last.reset(static_cast<redisReply*>(raw));
        // An error in reply to EXEC is passed on, for Commit to judge by its type.
        if (last->type == REDIS_REPLY_ERROR && commands[i][0] != "EXEC") {
          std::string error(last->str, last->len);
          bool loading = error.rfind("LOADING", 0) == 0;  // a restarted Redis reading its log back
          // Drain the rest so the connection stays in step.
          for (size_t j = i + 1; j < commands.size(); ++j) {
            void* rest = nullptr;
            if (redisGetReply(context_.get(), &rest) != REDIS_OK) break;
            freeReplyObject(rest);
          }
          if (loading) throw StorageUnavailable("redis: " + error);
          throw std::runtime_error("redis: " + error);
        }
      }
      if (!failed) return last;
      // Late replies would belong to the failed batch; dropping the context keeps a later command
      // from taking them as its own.
      context_.reset();
      bool sentExec = commands.back()[0] == "EXEC";
      if (!reconnect || attempt > 0 || sentExec) {
        throw StorageUnavailable("lost the connection to redis at " + host_ + ":" + std::to_string(port_));
      }
    }
  }
  Reply Command(const Args& command, bool reconnect) { return Pipeline({command}, reconnect); }

  // The outer loop makes connections, the inner one takes messages from the current one. Redis
  // keeps no publications for absent subscribers, so those sent between two connections are not
  // delivered.
  void Subscribe() {
    double backoff = 0.05;
    while (!stopping_) {
      Context context = Connect(host_, port_, 1);
      if (!context) {
        std::this_thread::sleep_for(std::chrono::duration<double>(backoff));
        // Successive failures sleep 0.05, 0.1, 0.2, 0.4, 0.8 and then 1 second each.
        backoff = std::min(backoff * 2, 1.0);
        continue;
      }
      Append(context.get(), {"SUBSCRIBE", kChannel});
      int written = 0;
      // Written out by hand, because redisGetReply would block for a reply and could not look at
      // stopping_ meanwhile.
      if (redisBufferWrite(context.get(), &written) != REDIS_OK) continue;
      backoff = 0.05;
      while (!stopping_) {
        void* raw = nullptr;
        // Parses what is already buffered without touching the socket. One read may bring several
        // messages, so poll is reached only when no whole one is left.
        if (redisGetReplyFromReader(context.get(), &raw) != REDIS_OK) break;
        if (!raw) {
          pollfd ready{context->fd, POLLIN, 0};
          if (poll(&ready, 1, 200) <= 0) continue;  // wakes to see a stop
          if (redisBufferRead(context.get()) != REDIS_OK) break;
          continue;
        }
        Reply reply(static_cast<redisReply*>(raw));
        // A publication is an array of kind, channel and payload. The confirmation of SUBSCRIBE
        // has three elements too, but its third is an integer.
        if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 3 ||
            reply->element[2]->type != REDIS_REPLY_STRING) {
          continue;
        }
        Deliver(std::string(reply->element[2]->str, reply->element[2]->len));
      }
    }
  }
  void Deliver(const std::string& message) {
    size_t first = message.find('\n'), second = message.find('\n', first + 1);
    if (first == std::string::npos || second == std::string::npos) return;
    if (message.compare(0, first, origin_) == 0) return;  // this process told its own listeners already
    // Held during the call: the handler runs on the subscriber thread and must not call
    // OnRemoteWrite, which would deadlock. Replacing the handler waits until a running call ends.
    std::lock_guard lock(handlerMutex_);
    if (handler_) handler_(message.substr(first + 1, second - first - 1), message.substr(second + 1));
  }

  std::string host_;
  int port_;
  std::string origin_;  // tells this process's publications from the others'
  Context context_;
  std::optional<Transaction> tx_;
  std::thread subscriber_;
  std::atomic<bool> stopping_ = false;
  std::mutex handlerMutex_;
  RemoteWrite handler_;
};

}  // namespace

std::unique_ptr<Storage> MakeRedisStorage(const std::string& host, int port) {
  return std::make_unique<RedisStorage>(host, port);
}

}  // namespace tg::server
