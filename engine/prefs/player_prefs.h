// PlayerPrefs: the preference store of the current engine context (main thread only).
//
// Tests (EngineConfig::inMemoryPrefs) keep it in memory; otherwise it is Engine::dataDir()/prefs.sqlite3.
// A key holds one value of the type it was last written as. A typed read of a key written as another
// type gives the read's default, as for a missing key (GetInt of a float key, GetString of an int key);
// HasKey is true for it all the same. Callers that need conversions store texts and convert themselves.
//
// Several writes that belong together go in a batch, so that a stop in between keeps none of them:
//
//   {
//     engine::PrefsBatch batch;
//     PlayerPrefs::SetInt("Level", level + 1);
//     PlayerPrefs::SetInt("Coins", coins - price);
//   }  // one transaction here
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class Engine;

// The per-context holder of the store; the database is opened on first use. While the store cannot
// save, it tries again every few seconds of real time.
class PrefsService {
 public:
  static constexpr double kRetrySeconds = 5;

  explicit PrefsService(Engine& engine);
  ~PrefsService();
  PrefsStore& store() { return *store_; }
  PrefsState state() const { return store_->state(); }
  // Raised on every change of the state, with the new one.
  Event<PrefsState>& stateChanged() { return stateChanged_; }

  // Batches nest: an inner one joins the outermost, which alone reaches the file.
  void BeginBatch();
  // Ends one level; false when the whole batch was undone (this or an inner level rolled back).
  bool EndBatch(bool commit);
  int batchDepth() const { return batchDepth_; }

 private:
  Engine& engine_;
  std::unique_ptr<PrefsStore> store_;
  Event<PrefsState> stateChanged_;
  uint64_t retryHook_ = 0;
  double nextRetry_ = 0;
  int batchDepth_ = 0;
  bool batchUndone_ = false;
};

// A batch of preference writes on the current context, from construction to Commit (or the end of the
// scope): every write in it reaches the file in one transaction, or none does. A batch inside another
// joins it. Rollback undoes the writes of the whole batch, in memory too; in an inner batch it takes
// effect when the outermost one ends.
class PrefsBatch {
 public:
  PrefsBatch();
  // Commits; rolls back instead while an exception unwinds the scope.
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

  // False when the batch was rolled back instead (by an inner batch). Does nothing the second time.
  bool Commit();
  void Rollback();

 private:
  PrefsService* service_;
  int uncaught_;
  bool open_ = true;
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
// A durability point: every earlier write survives even a power loss once this returns. Changes that
// the file could not take are tried again here.
void Save();
}  // namespace PlayerPrefs

}  // namespace engine
