/*
 * Owns the preference store of one engine context and adds timed retries, nested batches and typed
 * access to it. The PlayerPrefs functions look up the current context's service and go straight to
 * its store. PrefsBatch ties one batch level to a scope, and the service's depth counter lets only
 * the outermost level begin, commit or roll back in the store.
 */
#include "engine/prefs/player_prefs.h"

#include <exception>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace engine {

PrefsService::PrefsService(Engine& engine) : engine_(engine) {
  if (engine.config().inMemoryPrefs) {
    store_ = std::make_unique<MemoryPrefsStore>();
    return;
  }
  store_ = SqlitePrefsStore::Open((std::filesystem::path(engine.dataDir()) / "prefs.sqlite3").string());
  store_->SetStateListener([this](PrefsState state) {
    if (Unsaved(state)) nextRetry_ = engine_.time().unscaledTime + kRetrySeconds;
    stateChanged_.Invoke(state);
  });
  // The store may have opened in an unsaved state before the listener was attached, so the first
  // retry is timed here too.
  nextRetry_ = engine.time().unscaledTime + kRetrySeconds;
  retryHook_ = engine.AddHook(Phase::Jobs, [this] {
    if (!Unsaved(store_->state()) || store_->inBatch()) return;
    double now = engine_.time().unscaledTime;
    if (now < nextRetry_) return;
    // Set before the attempt, because a failure that leaves the state unchanged does not call the
    // listener.
    nextRetry_ = now + kRetrySeconds;
    store_->Retry();
  });
}

PrefsService::~PrefsService() {
  if (retryHook_) engine_.RemoveHook(retryHook_);
  // The store's last attempt to write comes after the state's listeners are gone.
  store_->SetStateListener(nullptr);
  store_.reset();
}

void PrefsService::BeginBatch() {
  if (batchDepth_++ > 0) return;
  batchUndone_ = false;
  store_->Begin();
}

bool PrefsService::EndBatch(bool commit) {
  if (batchDepth_ == 0) return false;
  if (!commit) batchUndone_ = true;
  // With two levels open, an inner rollback sets batchUndone_ and returns false; the outer
  // EndBatch(true) then takes the depth from 1 to 0 and rolls everything back.
  if (--batchDepth_ > 0) return !batchUndone_;
  if (batchUndone_) {
    store_->Rollback();
    return false;
  }
  store_->Commit();
  return true;
}

PrefsBatch::PrefsBatch()
    : service_(&Engine::Current().Service<PrefsService>()), uncaught_(std::uncaught_exceptions()) {
  service_->BeginBatch();
}

PrefsBatch::~PrefsBatch() {
  if (!open_) return;
  // The count is compared with the one at construction, so a batch made in a destructor during
  // unwinding (1 then, 1 now) still commits.
  if (std::uncaught_exceptions() > uncaught_)
    Rollback();
  else
    Commit();
}

bool PrefsBatch::Commit() {
  if (!open_) return false;
  open_ = false;
  return service_->EndBatch(true);
}

void PrefsBatch::Rollback() {
  if (!open_) return;
  open_ = false;
  service_->EndBatch(false);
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
