/*
 * Keeps the menu button hidden until the game manager reports its setup as completed, then shows
 * it and repaints it on profile updates. Awake picks the path: straight to ShowUp when setup is
 * over, otherwise through a one-time subscription. Refresh reads the stored profile, the avatar
 * library and the waiting rewards anew, so the button keeps no copy of them.
 */
#include "leagues/profile_button.h"

#include "core/game_manager.h"
#include "core/player_profile.h"
#include "core/remote_reward_settings.h"
#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "leagues/league_art.h"
#include "leagues/league_controller.h"
#include "ui/ui_build.h"

namespace tg {

void ProfileButton::Awake() {
  gameObject()->SetActive(false);
  IGameManager& hub = GameManager::Instance();
  if (hub.IsInitiliazed()) return ShowUp();
  setupDone_ = hub.OnSetupCompleted().Subscribe(this, [this] {
    setupDone_.reset();
    ShowUp();
  });
}

void ProfileButton::ShowUp() {
  gameObject()->SetActive(true);
  profileUpdated_ = PlayerProfile::OnUpdateProfile().Subscribe(this, [this] { Refresh(); });
  Refresh();
}

void ProfileButton::Refresh() {
  const int id = PlayerProfile::Get().avatarId;
  LeagueController* leagues = LeagueController::Find();
  // Held by value because the fallback is a temporary; GetAvatarById returns a reference into it
  // and clamps the id, so a stored id past the end shows the last avatar.
  const AvatarLibrary library = leagues ? leagues->GetAvatarLibrary() : AvatarLibrary::Load();
  if (avatar) avatar->sprite = AvatarSprite(library.GetAvatarById(id).look);
  if (letterIcon) letterIcon->SetActive(!RemoteRewardSettings::GetSettings().CheckRemoteRewards().empty());
}

void ProfileButton::OpenProfile() {
  GameManager::Parts().OpenWindow(CanvasWins::userProfileWindow);
}

void BuildProfileButton(engine::GameObject* canvas) {
  using namespace ui_build;
  namespace pal = engine::palette;
  engine::GameObject* root = Place("ProfileButton", canvas, {1, 1}, {-130, -170}, {170, 170});
  auto* button = root->AddComponent<ProfileButton>();
  Picture(root, "orb", pal::Alpha(pal::abyss, 0.5f), true);
  button->avatar = Picture(Cover("Avatar", root, 8), "", engine::Color::white());
  engine::GameObject* badge = Place("LetterIcon", root, {1, 1}, {-20, -20}, {70, 70});
  Picture(badge, "icon-letter", engine::Color::white());
  button->letterIcon = badge;
  Clickable(root, Call(button, &ProfileButton::OpenProfile));
}

}  // namespace tg
