// PlayerPrefs: the preference store of the current engine context (main thread only).
//
// Tests (EngineConfig::inMemoryPrefs) keep it in memory; otherwise it is Engine::dataDir()/prefs.sqlite3.
// A key holds one value of the type it was last written as. A typed read of a key written as another
// type gives the read's default, as for a missing key (GetInt of a float key, GetString of an int key);
// HasKey is true for it all the same. Callers that need conversions store texts and convert themselves.
#pragma once

#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace engine {

class Engine;

// The per-context holder of the store; the database is opened on first use.
class PrefsService {
 public:
  explicit PrefsService(Engine& engine);
  PrefsStore& store() { return *store_; }

 private:
  std::unique_ptr<PrefsStore> store_;
};

namespace PlayerPrefs {
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
int GetInt(const std::string& key, int defaultValue = 0);
void SetInt(const std::string& key, int value);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
void SetFloat(const std::string& key, float value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// A durability point: every earlier write survives even a power loss once this returns.
void Save();
}  // namespace PlayerPrefs

}  // namespace engine
