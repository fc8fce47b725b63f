// The profile window (userProfileWindow): the player's id, name, avatar, league place, coins and
// statistics, and the two edit panels of the avatar and the name.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/spinner_magnet.h"
#include "ui/win_instant.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace tg {

class SkeletonGraphic;
// One avatar card on the chooser's spinner: its list index and the avatar's picture.
class UserTabAvatarCard final : public engine::Component {
 public:
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
  int avatar = 0;  // the library id (= list index) shown
};

// The avatar chooser of the profile window: a ring of avatar cards on a spinner; the avatar id is the
// spinner's value.
class UserTab final : public engine::Component {
 public:
  engine::Ref<SpinnerMagnet> spinner;
  engine::InputField* inputField = nullptr;
  int minValue = 0;
  int maxValue = 0;
  bool autoStart = true;
  int currentAvatarId = 0;
  bool spinnerSetup = false;

  void Start() override;
  // The first call sets the spinner up over the library; later calls re-centre it on the profile's avatar.
  void Setup();
  void SetSpinnerValue(int value);
  void SetUsername(const std::string& name);
  static void SetSpriteToElement(engine::RectTransform* element, int avatarIndex);
  // The arrows beside the ring: one card on.
  void Step(int direction);

 private:
  void OnSwap(int direction, engine::RectTransform* element);
  void OnFocus(int element);
};

class UserProfileWindow final : public Win_Instant {
 public:
  engine::Text* playerIDText = nullptr;
  engine::GameObject* profilePanel = nullptr;
  engine::GameObject* editAvatarPanel = nullptr;
  engine::GameObject* editUsernamePanel = nullptr;
  UserTab* userTab = nullptr;
  engine::Text* usernameText = nullptr;
  engine::Image* avatarImage = nullptr;
  SkeletonGraphic* leagueIconSpine = nullptr;
  engine::GameObject* noLeague = nullptr;
  engine::Text* leagueNameText = nullptr;
  engine::Text* leaguePlayerPosText = nullptr;
  engine::Text* coinsText = nullptr;
  engine::Text* statsText = nullptr;
  engine::Text* playerStatsText = nullptr;

  void Show(Action onComplete) override;
  void EditAvatarButton();
  void EditUsernameButton();
  void CloseEditAvatar();
  void CloseEditUsername();
  void SaveAvatar();
  void SaveUsername();
  void CloseButton() override;

 private:
  void Fill();
  void ShowPanel(engine::GameObject* panel);
};

void RegisterUserProfileWindow();

}  // namespace tg
