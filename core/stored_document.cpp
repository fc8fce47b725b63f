/*
 * Keeps whole JSON documents under preference keys and guards against losing text that fails to
 * read. Such text is copied to the key's backup before the caller goes on and may write over the
 * original.
 */
#include "core/stored_document.h"

#include "engine/core/log.h"

namespace tg {

void KeepUnreadableDocument(const std::string& key, const std::string& text, const std::string& error) {
  engine::Log::Error("Stored document " + key + " does not read (" + error + "); kept under " + key +
                     "_backup, using defaults");
  // There is one backup per key, so a later failure replaces the earlier copy.
  engine::PlayerPrefs::SetString(key + "_backup", text);
}

void KeepPartlyUnreadableDocument(const std::string& key, const std::string& text,
                                  const std::vector<std::string>& skipped) {
  if (skipped.empty()) return;
  for (const std::string& member : skipped)
    engine::Log::Error("Stored document " + key + ": " + member + " does not read, its default is used");
  engine::PlayerPrefs::SetString(key + "_backup", text);
}

std::optional<engine::Json> ReadStoredDocument(const std::string& key) {
  std::string text = engine::PlayerPrefs::GetString(key, "");
  // Empty text counts as a missing document: nothing is logged and no backup is made.
  if (text.empty()) return std::nullopt;
  std::string error;
  std::optional<engine::Json> doc = engine::ParseJson(text, &error);
  if (!doc) KeepUnreadableDocument(key, text, error);
  return doc;
}

std::string WriteStoredDocument(const std::string& key, const engine::Json& document) {
  std::string text = engine::DumpCompact(document);
  engine::PlayerPrefs::SetString(key, text);
  return text;
}

}  // namespace tg
