/*
 * Connects the developer panel's buttons to the Play Games controller, the cloud save and the
 * local save copy. BuildGPGSPanelButton creates an opener and a hidden panel that carries the
 * GPGSPanel component. Each press of a Play Games or cloud button looks its target up again, so no
 * pointer is kept, and the press does nothing while the target is missing. The two local buttons
 * go straight to SaveLoadGame.
 */
#include "hub/gpgs_panel.h"

#include "accounts/google_play_games_controller.h"
#include "core/develop_mode_listener.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "hub/save_load_game.h"
#include "ui/developer_buttons.h"
#include "ui/ui_build.h"

namespace tg {

namespace pal = engine::palette;

// Gives null when no controller is found, which is why each caller tests the result before using
// it.
GooglePlayGamesController* GPGSPanel::Games() {
  return GooglePlayGamesController::Find();
}

void GPGSPanel::InitGPGSButton() {
  if (auto* games = Games()) games->GPGSActivate();
}

void GPGSPanel::LoginButton() {
  if (auto* games = Games()) games->JustAuth();
}

void GPGSPanel::AlterAuth() {
  if (auto* games = Games()) games->AlterAuth();
}

void GPGSPanel::ManuallyAuth() {
  if (auto* games = Games()) games->ManuallyAuth();
}

void GPGSPanel::ShowSaveGameUI() {
  if (auto* games = Games()) games->ShowSelectUI();
}

void GPGSPanel::SaveToCloudButton() {
  if (GameStateTools* tools = GameManager::Instance().GameStateTools()) tools->SaveToCoud();
}

void GPGSPanel::LoadFromCloudButton() {
  // The main menu's automatic call leaves evenOwnSave at its default; this request by hand passes
  // true.
  if (GameStateTools* tools = GameManager::Instance().GameStateTools()) tools->LoadFromCoud(/*evenOwnSave=*/true);
}

void GPGSPanel::SaveToLocal() {
  SaveLoadGame::SaveToLocal();
}

void GPGSPanel::LoadFromLocal() {
  SaveLoadGame::LoadFromLocal();
}

engine::GameObject* BuildGPGSPanelButton(engine::GameObject* canvas) {
  using namespace ui_build;
  // The last argument, the action, stays empty for now, because the panel it has to show is not
  // built yet; Clickable below supplies it.
  engine::GameObject* opener = PictureButton("GPGSPanelButton", canvas, {1, 0}, {-110, 560}, {150, 110},
                                             "rounded:0.4", pal::coralDeep, {});
  Fit(Write(Cover("Label", opener, 8), "GPGS", 30, pal::pearl), 16);
  engine::GameObject* panel = Panel("GPGSPanel", canvas, pal::Alpha(pal::abyss, 0.92f), true);
  auto* gpgs = panel->AddComponent<GPGSPanel>();
  Fit(WriteKey(Place("Title", panel, {0.5f, 0.5f}, {0, 760}, {900, 110}), "gpgsPanelTitle", 56,
               pal::goldLight),
      30);
  // Close hides the panel and does not destroy it, so the opener can show it again and the
  // pointers bound in these calls stay good.
  DeveloperButtons(
      panel,
      {
          {"InitGPGSButton", "Activate", Call(gpgs, &GPGSPanel::InitGPGSButton)},
          {"LoginButton", "Just auth", Call(gpgs, &GPGSPanel::LoginButton)},
          {"AlterAuth", "Alter auth", Call(gpgs, &GPGSPanel::AlterAuth)},
          {"ManuallyAuth", "Manually auth", Call(gpgs, &GPGSPanel::ManuallyAuth)},
          {"ShowSaveGameUI", "Saved game", Call(gpgs, &GPGSPanel::ShowSaveGameUI)},
          {"SaveToCloudButton", "Save to cloud", Call(gpgs, &GPGSPanel::SaveToCloudButton)},
          {"LoadFromCloudButton", "Load from cloud", Call(gpgs, &GPGSPanel::LoadFromCloudButton)},
          {"SaveToLocal", "Save to local", Call(gpgs, &GPGSPanel::SaveToLocal)},
          {"LoadFromLocal", "Load from local", Call(gpgs, &GPGSPanel::LoadFromLocal)},
          {"CloseGPGSPanel", "Close", Call(panel, &engine::GameObject::SetActive, false)},
      },
      600, 126);
  // Hidden once its children are built and wired; from here on only its active state changes.
  panel->SetActive(false);
  Clickable(opener, Call(panel, &engine::GameObject::SetActive, true));
  ShowOnlyInDevelopMode(*opener);
  return opener;
}

}  // namespace tg
