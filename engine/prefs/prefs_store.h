// The key/value store behind PlayerPrefs: the interface, the value type and the in-memory store.
//
// A key holds one typed value. Reads are served from memory; a persistent store writes every change
// through before the call returns.
#pragma once

#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

// The index of each alternative is its stored type tag: keep the order.
using PrefValue = std::variant<std::string, int, float>;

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
};

class MemoryPrefsStore : public PrefsStore {
 public:
  const PrefValue* Find(const std::string& key) const override;
  void Set(const std::string& key, PrefValue value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  void Save() override {}

 protected:
  std::unordered_map<std::string, PrefValue> values_;
};

}  // namespace engine
