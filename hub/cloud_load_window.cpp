/*
 * Builds the cloud restore window and carries out the player's choice. RegisterCloudLoadWindow has
 * to run before Show, which needs the template; Build then wires the buttons and the message, and
 * Setup fills them with the record on offer. LoadButton applies that record and goes to the main
 * menu, while CancelButton leaves the current progress as it is.
 */
#include "hub/cloud_load_window.h"

#include "core/game_manager.h"
#include "core/hub_parts.h"
#include "core/i_game_service.h"
#include "core/proxy.h"
#include "core/scene_names.h"
#include "core/temp_variables.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "hub/save_load_game.h"
#include "ui/show_window.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

namespace {

using namespace ui_build;

void Build(engine::GameObject& root) {
  engine::GameObject* card = BuildWindowCard(&root, {900, 860});
  auto* window = root.AddComponent<CloudLoadWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  window->messageText = WrappedText(card, "Message", 140, 46, {800, 400});
  Button("LoadButton", card, "cloudSaveLoad", -220, Call(window, &CloudLoadWindow::LoadButton));
  CornerCloseButton(window, card, "CancelButton", Call(window, &CloudLoadWindow::CancelButton));
}

}  // namespace

bool CloudLoadWindow::Show(const SavedGame& saved) {
  return ShowWindowWith<CloudLoadWindow>(CanvasWins::cloudLoadWindow,
                                         [&](CloudLoadWindow& window) { window.Setup(saved); });
}

void CloudLoadWindow::Setup(const SavedGame& saved) {
  // The window keeps its own copy, so the caller's record need not outlive Show.
  savedGame = saved;
  if (messageText) messageText->SetText(Translate("cloudSaveMessage"));
}

void CloudLoadWindow::LoadButton() {
  // Applied before the main menu scene is requested, so the menu loads over the restored progress.
  // The two steps after it are skipped when their service or object is absent.
  SaveLoadGame::ApplySavedToCurrentGame(savedGame);
  if (IGameService* service = GameManager::Parts().GameService()) service->TakeLoadedPlayedTime();
  if (TempVariables* temp = GameManager::Instance().TempVariables()) temp->loadedFromCloudSave = true;
  Close();
  engine::Scenes().LoadScene(kMainMenuScene);
}

void CloudLoadWindow::CancelButton() {
  savedGame = {};
  Close();
}

void RegisterCloudLoadWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/cloudLoadWindow", Build);
}

}  // namespace tg
