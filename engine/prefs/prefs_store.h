// The key/value store behind PlayerPrefs: the interface, the value type and the in-memory store.
//
// A key holds one typed value. Reads are served from memory; a persistent store writes every change
// through before the call returns, or, inside a batch, every change of the batch at its commit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

// The index of each alternative is its stored type tag: keep the order.
using PrefValue = std::variant<std::string, int, float>;

// What the store can do with its file. Only `ok` and `corruptSetAside` save; in the other two, reads
// work and changes are kept in memory until the file takes them again.
enum class PrefsState {
  ok,
  readOnly,         // the file or its folder cannot be written (or there is no file to read)
  full,             // the disk is full
  corruptSetAside,  // the file was unreadable: it was moved aside and a fresh one started
};
const char* ToString(PrefsState state);
// True for the states in which changes cannot reach the disk.
inline bool Unsaved(PrefsState state) {
  return state == PrefsState::readOnly || state == PrefsState::full;
}

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  // Null when the key is absent.
  virtual const PrefValue* Find(const std::string& key) const = 0;
  virtual void Set(const std::string& key, PrefValue value) = 0;
  virtual void Delete(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every earlier write durable.
  virtual void Save() = 0;

  // The outermost batch: the writes from Begin to Commit reach the file as one transaction; Rollback
  // undoes them instead, in memory as well.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool inBatch() const = 0;

  // Tries again to write the changes that the file could not take.
  virtual void Retry() {}
  virtual PrefsState state() const { return PrefsState::ok; }
  // The file that an unreadable store was moved to; empty when none was.
  virtual const std::string& setAsidePath() const;
  // Called with the new state whenever it changes.
  void SetStateListener(std::function<void(PrefsState)> listener) { listener_ = std::move(listener); }

 protected:
  void NotifyState(PrefsState state) {
    if (listener_) listener_(state);
  }

 private:
  std::function<void(PrefsState)> listener_;
};

class MemoryPrefsStore : public PrefsStore {
 public:
  const PrefValue* Find(const std::string& key) const override;
  void Set(const std::string& key, PrefValue value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  void Save() override {}
  void Begin() override;
  void Commit() override;
  void Rollback() override;
  bool inBatch() const override { return undo_.has_value(); }

 protected:
  std::unordered_map<std::string, PrefValue> values_;

 private:
  void Remember(const std::string& key);

  // In a batch: each key written in it, with its value before the batch (none: it was absent).
  std::optional<std::unordered_map<std::string, std::optional<PrefValue>>> undo_;
};

}  // namespace engine
