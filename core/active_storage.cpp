/*
 * Turns typed values into text and keeps them as a list of items in memory, found by linear scan.
 * A write replaces or appends its item, saves the document, then raises the event.
 */
#include "core/active_storage.h"

#include "core/stored_document.h"
#include "engine/core/log.h"
#include "engine/format/invariant.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

namespace StoredValue {

std::string ToText(bool v) {
  return engine::ToString(v);
}
std::string ToText(int v) {
  return std::to_string(v);
}
std::string ToText(int64_t v) {
  return std::to_string(v);
}
std::string ToText(float v) {
  return engine::ToString(v);
}
std::string ToText(double v) {
  return engine::ToString(v);
}

}  // namespace StoredValue

void ActiveStorage::Load() {
  engine::Log::Info("Загружаем из хранилища " + STORAGE + ": " + engine::PlayerPrefs::GetString(STORAGE, ""));
  LoadStoredRecord(STORAGE, document_);
}

std::string ActiveStorage::ToJson() const {
  return engine::ToJson(document_);
}

// The pointer leads into the item list, so use it before the next load or append.
const std::string* ActiveStorage::FindText(std::string_view key) const {
  for (const ItemState& item : document_.items)
    if (item.key == key) return &item.value;
  return nullptr;
}

void ActiveStorage::SetText(std::string_view key, std::string text, bool silent) {
  // An own copy, because the key may view text that the write below replaces, and the event still
  // needs it.
  std::string k(key);
  bool replaced = false;
  for (ItemState& item : document_.items) {
    if (item.key == key) {
      item.value = std::move(text);
      replaced = true;
      break;
    }
  }
  if (!replaced) document_.items.push_back({k, std::move(text)});
  SaveAndUpdate(k, silent);
}

void ActiveStorage::SaveAndUpdate(const std::string& key, bool silent) {
  // Silent writes are saved too; only the event is skipped.
  SaveStoredRecord(STORAGE, document_);
  if (!silent) onItemUpdated_(key);
}

}  // namespace tg
