// The developers' Play Games panel (developer mode only): the Play Games sign-ins, the cloud save by hand,
// and a copy of the save record in the preference store.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class GooglePlayGamesController;

class GPGSPanel final : public engine::Component {
 public:
  void InitGPGSButton();
  void LoginButton();
  void AlterAuth();
  void ManuallyAuth();
  void ShowSaveGameUI();
  void SaveToCloudButton();
  // Shows the restore window whenever the saved game has a record, offered before or not.
  void LoadFromCloudButton();
  void SaveToLocal();
  void LoadFromLocal();

 private:
  static GooglePlayGamesController* Games();
};

// The panel's opener on the main menu, shown in developer mode only, and the panel.
engine::GameObject* BuildGPGSPanelButton(engine::GameObject* canvas);

}  // namespace tg
