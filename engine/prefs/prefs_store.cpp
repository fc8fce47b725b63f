#include "engine/prefs/prefs_store.h"

namespace engine {

const PrefValue* MemoryPrefsStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefsStore::Set(const std::string& key, PrefValue value) {
  values_[key] = std::move(value);
}

void MemoryPrefsStore::Delete(const std::string& key) {
  values_.erase(key);
}

void MemoryPrefsStore::DeleteAll() {
  values_.clear();
}

}  // namespace engine
