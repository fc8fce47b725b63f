/*
 * Keeps preferences in a map and, during a batch, a second map of what each touched key held
 * before. Changes call Remember before they alter the values; Commit drops the record and Rollback
 * plays it back.
 */
#include "engine/prefs/prefs_store.h"

namespace engine {

const char* ToString(PrefsState state) {
  switch (state) {
    case PrefsState::ok:
      return "ok";
    case PrefsState::readOnly:
      return "read-only";
    case PrefsState::full:
      return "full";
    case PrefsState::corruptSetAside:
      return "corrupt-set-aside";
  }
  return "ok";
}

const std::string& PrefsStore::setAsidePath() const {
  static const std::string none;
  return none;
}

const PrefValue* MemoryPrefsStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefsStore::Remember(const std::string& key) {
  // Only the first change of a key is recorded: with x at 1, Set to 2 and then to 3 keeps 1, which
  // Rollback restores.
  if (!undo_ || undo_->contains(key)) return;
  auto it = values_.find(key);
  undo_->emplace(key, it == values_.end() ? std::nullopt : std::optional<PrefValue>(it->second));
}

void MemoryPrefsStore::Set(const std::string& key, PrefValue value) {
  Remember(key);
  values_[key] = std::move(value);
}

void MemoryPrefsStore::Delete(const std::string& key) {
  Remember(key);
  values_.erase(key);
}

void MemoryPrefsStore::DeleteAll() {
  for (const auto& entry : values_) Remember(entry.first);
  values_.clear();
}

void MemoryPrefsStore::Begin() {
  // Starts an empty record, so a nested call would lose the outer batch's old values.
  undo_.emplace();
}

void MemoryPrefsStore::Commit() {
  undo_.reset();
}

void MemoryPrefsStore::Rollback() {
  if (!undo_) return;
  for (auto& [key, before] : *undo_) {
    if (before)
      values_[key] = std::move(*before);
    else
      values_.erase(key);
  }
  undo_.reset();
}

}  // namespace engine
