/*
 * Forwards sign-in and cloud save calls to the GooglePlayGamesController on the same object, which
 * Awake looks up. Each forwarding method checks the reference again, and without a controller the
 * call does nothing.
 */
#include "accounts/game_service_controller.h"

#include "accounts/google_play_games_controller.h"
#include "engine/scene/game_object.h"

namespace tg {

void GameServiceController::Awake() {
  // A reference that was set beforehand is kept.
  if (!googlePlayGamesController)
    googlePlayGamesController = gameObject()->GetComponent<GooglePlayGamesController>();
}

void GameServiceController::JustAuth() {
  if (auto* c = googlePlayGamesController.get()) c->JustAuth();
}

void GameServiceController::Init() {
  if (auto* c = googlePlayGamesController.get()) c->Init();
}

void GameServiceController::Logout() {
  if (auto* c = googlePlayGamesController.get()) c->Logout();
}

void GameServiceController::Auth(std::function<void(bool)> onResult) {
  // Without a controller onResult is dropped unanswered, so a caller must not wait for it.
  if (auto* c = googlePlayGamesController.get()) c->Auth(std::move(onResult));
}

bool GameServiceController::IsLogined() const {
  const auto* c = googlePlayGamesController.get();
  // No controller counts as not logged in.
  return c && c->IsLogined();
}

void GameServiceController::SaveToCloud(const std::string& json) {
  if (auto* c = googlePlayGamesController.get()) c->SaveToCloud(json);
}

void GameServiceController::LoadFromCloud(std::function<void(const std::string&)> afterLoad) {
  // As with Auth, afterLoad is not called when there is no controller.
  if (auto* c = googlePlayGamesController.get()) c->LoadFromCloud(std::move(afterLoad));
}

void GameServiceController::TakeLoadedPlayedTime() {
  if (auto* c = googlePlayGamesController.get()) c->TakeLoadedPlayedTime();
}

}  // namespace tg
