// The test engine: maps in memory, gone with the process.
#include <algorithm>
#include <map>

#include "server/storage.h"

namespace tg::server {
namespace {

// Atomically swaps the whole State, so each table must live in it: a field kept beside it would
// survive a rollback. Composite keys join two parts with a newline. No method takes a lock, so
// calls must not overlap.
class MemoryStorage final : public Storage {
 public:
  // A nested call makes its own copy: if its work throws and the outer work catches that, just the
  // inner changes are undone.
  void Atomically(const std::function<void()>& work) override {
    State before = state_;  // a test engine: a copy is the simplest rollback
    try {
      work();
    } catch (...) {
      // The old tables return before the rethrow, so whoever catches the exception already sees
      // them.
      state_ = std::move(before);
      throw;
    }
  }

  std::optional<std::string> GetAccount(const std::string& uid) override {
    return Find(state_.accounts, uid);
  }
  void PutAccount(const std::string& uid, const std::string& record) override {
    state_.accounts[uid] = record;
  }

  std::optional<std::string> FindLink(const std::string& provider, const std::string& subject) override {
    return Find(state_.links, provider + "\n" + subject);
  }
  // emplace leaves an existing entry alone, so a provider and subject stay with their first uid; a
  // repeat returns false, even for the same uid.
  bool AddLink(const std::string& provider, const std::string& subject, const std::string& uid) override {
    return state_.links.emplace(provider + "\n" + subject, uid).second;
  }
  std::vector<std::pair<std::string, std::string>> LinksOf(const std::string& uid) override {
    std::vector<std::pair<std::string, std::string>> out;
    // The table is keyed by provider and subject, not by owner, so finding a uid's links takes a
    // walk over all of them.
    for (const auto& [key, owner] : state_.links) {
      if (owner != uid) continue;
      // The first newline splits the key: "p\na\nb" gives "p" and "a\nb". A subject may hold a
      // newline, a provider must not.
      auto cut = key.find('\n');
      out.emplace_back(key.substr(0, cut), key.substr(cut + 1));
    }
    return out;
  }

  std::optional<std::string> GetIdentity(const std::string& provider, const std::string& account) override {
    return Find(state_.identities, provider + "\n" + account);
  }
  void PutIdentity(const std::string& provider, const std::string& account,
                   const std::string& record) override {
    state_.identities[provider + "\n" + account] = record;
  }

  std::optional<std::string> GetNode(const std::string& path) override { return Find(state_.nodes, path); }
  void PutNode(const std::string& path, const std::string& value) override { state_.nodes[path] = value; }
  void ExpireNode(const std::string&, double) override {}  // a test engine keeps everything

  void PutRanking(const std::string& uid, int64_t score) override { state_.ranking[uid] = score; }
  std::vector<std::pair<std::string, int64_t>> TopRanking(size_t count) override {
    // The map yields uids in ascending order and the sort is stable, so equal scores stay in uid
    // order. With a=5, b=9, c=5 and a count of 2 the result is b, a.
    std::vector<std::pair<std::string, int64_t>> out(state_.ranking.begin(), state_.ranking.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Without the test a larger count would pad the list with empty uids and zero scores.
    if (out.size() > count) out.resize(count);
    return out;
  }

  std::optional<SavedGameRecord> GetSavedGame(const std::string& uid, const std::string& name) override {
    auto it = state_.games.find(uid + "\n" + name);
    if (it == state_.games.end()) return std::nullopt;
    return it->second;
  }
  void PutSavedGame(const std::string& uid, const std::string& name, const SavedGameRecord& game) override {
    state_.games[uid + "\n" + name] = game;
  }

  std::optional<std::string> GetSetting(const std::string& key) override {
    return Find(state_.settings, key);
  }
  void PutSetting(const std::string& key, const std::string& value) override { state_.settings[key] = value; }

  std::vector<std::string> Dump() override {
    std::vector<std::string> out;
    auto add = [&out](const char* table, const std::map<std::string, std::string>& rows) {
      for (const auto& [k, v] : rows) out.push_back(std::string(table) + "|" + k + "|" + v);
    };
    add("account", state_.accounts);
    add("link", state_.links);
    add("identity", state_.identities);
    add("node", state_.nodes);
    add("setting", state_.settings);
    for (const auto& [uid, score] : state_.ranking)
      out.push_back("ranking|" + uid + "|" + std::to_string(score));
    for (const auto& [k, g] : state_.games) {
      // The modified time is left out, so two games that differ just in it dump alike.
      out.push_back("game|" + k + "|" + g.data + "|" + std::to_string(g.playedTimeMs));
    }
    // The tables were added one after another; sorting the whole makes the result independent of
    // that order.
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  struct State {
    std::map<std::string, std::string> accounts, links, identities, nodes, settings;
    std::map<std::string, SavedGameRecord> games;
    std::map<std::string, int64_t> ranking;
  };
  // Returns a copy, so the result outlives later changes to the table. A stored empty string is
  // still a value, distinct from none.
  static std::optional<std::string> Find(const std::map<std::string, std::string>& rows,
                                         const std::string& k) {
    auto it = rows.find(k);
    if (it == rows.end()) return std::nullopt;
    return it->second;
  }

  State state_;
};

}  // namespace

std::unique_ptr<Storage> MakeMemoryStorage() {
  return std::make_unique<MemoryStorage>();
}

}  // namespace tg::server
