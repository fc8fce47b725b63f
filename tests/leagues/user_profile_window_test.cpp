// The profile window: its league lines and lit badge with and without a running tournament, the avatar
// chooser set up once and re-centred after, the main menu's button following a saved avatar at once, and
// an empty name refused.
#include "leagues/user_profile_window.h"

#include "core/game_manager.h"
#include "core/player_profile.h"
#include "engine/format/format.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "leagues/league_art.h"
#include "leagues/profile_button.h"
#include "tests/leagues/league_fixture.h"
#include "ui/skeleton_graphic.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

// Tests open the window through Open, which finds the content by name, shows it and lets three
// frames pass before handing back the component. It returns null when no window is registered
// under that name, so callers assert on the result first.
class UserProfileWindowTest : public testing::LeagueFixture {
 protected:
  // The fixture's base is built first, so its world exists when the window registers; without this
  // registration Open has nothing to look up.
  UserProfileWindowTest() { RegisterUserProfileWindow(); }
  UserProfileWindow* Open() {
    engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::userProfileWindow);
    if (!content) return nullptr;
    WindowsManager::instance().CreateWindow(content).Show();
    world.Step(3);
    return content->GetComponent<UserProfileWindow>();
  }
};

TEST_F(UserProfileWindowTest, TheLeagueLinesFollowTheRunningTournament) {
  UserProfileWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Without a tournament the "no league" object replaces the badge, and both text lines are empty
  // instead of showing placeholder values.
  EXPECT_TRUE(window->noLeague->activeSelf());
  EXPECT_FALSE(window->leagueIconSpine->gameObject()->activeSelf());
  EXPECT_EQ(window->leagueNameText->text(), "");
  EXPECT_EQ(window->leaguePlayerPosText->text(), "");
  // The window is closed and given ten frames before the tournament starts, so the second Open
  // tests a new opening, not a live update.
  window->CloseButton();
  world.Step(10);

  leagues->CreateCoreTournament();
  window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->noLeague->activeSelf());
  EXPECT_TRUE(window->leagueIconSpine->gameObject()->activeSelf());
  const TrackEntry* badge = window->leagueIconSpine->AnimationState().GetCurrent(0);
  ASSERT_NE(badge, nullptr);
  // The badge animation is named after the league's id: an id of 3 would play league_3_on. It has
  // to loop on track 0.
  EXPECT_EQ(badge->animationName, engine::Format("league_{0}_on", leagues->GetCurrentLeagueSettings().id));
  EXPECT_TRUE(badge->loop);
  EXPECT_EQ(window->leagueNameText->text(), leagues->GetCurrentLeagueSettings().GetLeagueName());
  const std::string place = "<color=fff>#" + std::to_string(leagues->GetPlayerPosByGameId(kCoreTournament));
  // The closing tag is part of the searched text, so place 1 can't match the start of place 12.
  EXPECT_NE(window->leaguePlayerPosText->text().find(place + "</color>"), std::string::npos)
      << window->leaguePlayerPosText->text();
}

TEST_F(UserProfileWindowTest, TheChooserIsSetUpOnceAndASavedAvatarReachesTheMenuButtonAtOnce) {
  // The avatar is stored before the menu and the window are built, so both begin with 3 and a
  // later change is certain to come from the chooser.
  PlayerProfile::Get().SetAvatarId(3);
  engine::GameObject* menu = ui_build::Canvas("MainMenu", 0);
  BuildProfileButton(menu);
  GameManager::Instance().OnSetupCompleted()();  // the hub is set up: the button shows itself
  world.Step(2);
  auto* button = menu->FindDescendant("ProfileButton")->GetComponent<ProfileButton>();
  UserProfileWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->EditAvatarButton();
  world.Step(5);
  // The spinner and its first element are remembered so that the second opening can be compared by
  // pointer; cards built anew would have other addresses.
  SpinnerMagnet* spinner = window->userTab->spinner.get();
  ASSERT_TRUE(spinner && spinner->inited);
  engine::RectTransform* first = spinner->GetElement(0);
  EXPECT_EQ(window->userTab->currentAvatarId, 3);

  window->userTab->Step(1);
  // Step only starts the move, and the current id changes some frames later. Running out of the
  // 300 steps isn't reported here; the comparison with 3 below catches it.
  world.StepUntil([&] { return window->userTab->currentAvatarId != 3; }, 300);
  const int chosen = window->userTab->currentAvatarId;
  EXPECT_NE(chosen, 3);
  window->SaveAvatar();
  EXPECT_EQ(PlayerProfile::Get().avatarId, chosen);
  // No frame is stepped between the save and this check, so the button has to be updated within
  // SaveAvatar and not by a later refresh.
  EXPECT_EQ(button->avatar->sprite, AvatarSprite(leagues->GetAvatarLibrary().GetAvatarById(chosen).look));

  // The second opening keeps the cards and centres them on the saved avatar.
  window->EditAvatarButton();
  world.Step(5);
  EXPECT_EQ(spinner->GetElement(0), first);
  EXPECT_EQ(window->userTab->currentAvatarId, chosen);
}

TEST_F(UserProfileWindowTest, AnEmptyNameIsRefusedAndTheFieldShowsTheStoredOne) {
  PlayerProfile::Get().SetUsername("Marina");
  UserProfileWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->EditUsernameButton();
  engine::InputField* field = window->userTab->inputField;
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "Marina");
  field->SetText("");
  // A refused save does three things: it puts the stored name back into the field, leaves the
  // profile as it was, and keeps the edit panel open for another try.
  window->SaveUsername();
  EXPECT_EQ(field->text(), "Marina");
  EXPECT_EQ(PlayerProfile::Get().username, "Marina");
  EXPECT_TRUE(window->editUsernamePanel->activeSelf());
  // Tags in a name are stored as typed. They stay harmless to the layout only because the name's
  // text has rich text off and shows them as plain characters.
  field->SetText("<b>Kai</b>");
  window->SaveUsername();
  EXPECT_EQ(PlayerProfile::Get().username, "<b>Kai</b>");
  EXPECT_TRUE(window->profilePanel->activeSelf());
  EXPECT_FALSE(window->usernameText->supportRichText());
}

}  // namespace
}  // namespace tg
