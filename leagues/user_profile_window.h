// The profile window (userProfileWindow): the player's id, name, avatar, league place, coins and
// statistics, and the two edit panels of the avatar and the name.
#pragma once

#include <string>

#include "ui/win_instant.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace tg {

// The avatar chooser of the profile window: steps through the league's avatar library.
class UserTab final : public engine::Component {
 public:
  engine::Image* avatarImage = nullptr;
  engine::Text* indexText = nullptr;
  engine::InputField* inputField = nullptr;
  int minValue = 0;
  int maxValue = 0;
  int currentAvatarId = 0;

  // Centres the chooser on the profile's avatar.
  void Setup();
  void Step(int direction);
  void SetUsername(const std::string& name);

 private:
  void ShowAvatar();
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
  engine::Image* leagueIcon = nullptr;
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
