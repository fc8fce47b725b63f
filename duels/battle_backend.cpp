/*
 * Passes the duels' requests to the backend and turns its results into plain replies. Function
 * calls go through DuelProxy's backend, while reads and listeners use the database held by
 * FirebaseController.
 */
#include "duels/battle_backend.h"

#include "core/firebase_controller.h"
#include "duels/duel_proxy.h"
#include "engine/core/log.h"
#include "platform/backend_sdk.h"

namespace tg {

namespace {

platform::BackendSdk* Database() {
  // Availability is tested before Instance is touched; the result may still be null, so callers
  // check it.
  FirebaseController* c = FirebaseController::isAvailable() ? FirebaseController::Instance() : nullptr;
  return c ? c->DB : nullptr;
}

}  // namespace

bool BattleBackend::Available() {
  return FirebaseController::isAvailable();
}

std::string BattleBackend::UserId() {
  return DuelProxy::GetPlayerId();
}

void BattleBackend::Call(const std::string& function, const engine::Json& data, bool logReply, Reply onDone) {
  platform::BackendSdk* sdk = DuelProxy::Backend();
  if (!sdk) {
    DuelProxy::LogFault({.ok = false, .errorCode = "Unavailable"}, /*error=*/true);
    // With no backend the reply comes before Call returns, so the caller's state must be ready by
    // then.
    if (onDone) onDone(std::nullopt);
    return;
  }
  sdk->Call(function, data, [logReply, onDone = std::move(onDone)](const platform::BackendResult& result) {
    if (!result.ok) {
      DuelProxy::LogFault(result, /*error=*/true);
      if (onDone) onDone(std::nullopt);
      return;
    }
    if (logReply) engine::Log::Info("response = " + engine::DumpCompact(result.data));
    if (onDone) onDone(result.data);
  });
}

void BattleBackend::GetValue(const std::string& path, Value onDone) {
  platform::BackendSdk* db = Database();
  if (!db) {
    // Failures here are handed to the caller with a message and not logged.
    if (onDone) onDone(false, engine::Json(), "the backend is unavailable");
    return;
  }
  db->GetValue(path, [onDone = std::move(onDone)](const platform::BackendResult& result) {
    if (onDone) onDone(result.ok, result.data, result.errorMessage);
  });
}

long BattleBackend::Listen(const std::string& path, std::function<void(const engine::Json& value)> onValue) {
  platform::BackendSdk* db = Database();
  // 0 stands for no listener, and Unlisten ignores it, so the result can be passed back unchecked.
  if (!db) return 0;
  return db->Listen(path, [path, onValue = std::move(onValue)](const platform::BackendResult& result) {
    // An error is logged but not forwarded: onValue sees successful results only.
    if (!result.ok) {
      engine::Log::Error("Error:" + result.errorMessage + " (" + path + ")");
      return;
    }
    if (onValue) onValue(result.data);
  });
}

void BattleBackend::Unlisten(long id) {
  if (id == 0) return;
  if (platform::BackendSdk* db = Database()) db->Unlisten(id);
}

}  // namespace tg
