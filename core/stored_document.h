// Small documents kept whole under one preference key each, written by the record serializer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

// Logs a stored text that does not read and keeps it under key + "_backup", so nothing is lost.
void KeepUnreadableDocument(const std::string& key, const std::string& text, const std::string& error);
// Logs each member of a stored text that did not read (its field kept its value) and keeps the text under
// key + "_backup" before anything overwrites it. Nothing for a text whose every member read.
void KeepPartlyUnreadableDocument(const std::string& key, const std::string& text,
                                  const std::vector<std::string>& skipped);

// The untyped document stored under `key`; nullopt when the key is missing or empty, and for a text that
// is not valid JSON (kept aside by KeepUnreadableDocument).
std::optional<engine::Json> ReadStoredDocument(const std::string& key);
// Writes the document compactly and returns the text written.
std::string WriteStoredDocument(const std::string& key, const engine::Json& document);

// Overlays the document stored under `key` on `record`. A missing key changes nothing; a text that is not
// a JSON object is kept aside (KeepUnreadableDocument) and leaves the record as it was, so the caller
// goes on with its defaults.
template <class T>
void LoadStoredRecord(const std::string& key, T& record) {
  std::string text = engine::PlayerPrefs::GetString(key, "");
  engine::JsonResult result = engine::FromJsonOverwrite(text, record);
  if (!result) KeepUnreadableDocument(key, text, result.error);
  KeepPartlyUnreadableDocument(key, text, result.skipped);
}

// Writes the whole record and returns the text written.
template <class T>
std::string SaveStoredRecord(const std::string& key, const T& record) {
  std::string text = engine::ToJson(record);
  engine::PlayerPrefs::SetString(key, text);
  return text;
}

}  // namespace tg
