#include "engine/prefs/player_prefs.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace engine {

PrefsService::PrefsService(Engine& engine) {
  if (!engine.config().inMemoryPrefs) {
    std::filesystem::path dir(engine.dataDir());
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      Log::Error("PlayerPrefs: cannot create " + dir.string() + " (" + ec.message() +
                 "); preferences are kept in memory for this run");
    } else {
      store_ = SqlitePrefsStore::Open((dir / "prefs.sqlite3").string());
    }
  }
  if (!store_) store_ = std::make_unique<MemoryPrefsStore>();
}

namespace PlayerPrefs {
namespace {
PrefsStore& S() {
  return Engine::Current().Service<PrefsService>().store();
}

template <class T>
T Get(const std::string& key, const T& defaultValue) {
  const PrefValue* v = S().Find(key);
  const T* typed = v ? std::get_if<T>(v) : nullptr;
  return typed ? *typed : defaultValue;
}
}  // namespace

std::string GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}
void SetString(const std::string& key, const std::string& value) {
  S().Set(key, value);
}
int GetInt(const std::string& key, int defaultValue) {
  return Get(key, defaultValue);
}
void SetInt(const std::string& key, int value) {
  S().Set(key, value);
}
float GetFloat(const std::string& key, float defaultValue) {
  return Get(key, defaultValue);
}
void SetFloat(const std::string& key, float value) {
  S().Set(key, value);
}
bool HasKey(const std::string& key) {
  return S().Find(key) != nullptr;
}
void DeleteKey(const std::string& key) {
  S().Delete(key);
}
void DeleteAll() {
  S().DeleteAll();
}
void Save() {
  S().Save();
}
}  // namespace PlayerPrefs

}  // namespace engine
