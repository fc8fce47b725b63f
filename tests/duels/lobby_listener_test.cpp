// The lobby notice against the real server: a sign-in that lands after the listener was made (as the
// start-up's does, after the menu is built) starts it, and a rival's new battle room is announced once.
#include <gtest/gtest.h>

#include "duels/lobby_listener.h"
#include "tests/duels/backend_hub_test.h"

namespace tg {
namespace {

using LobbyNotice = BackendHubTest;

TEST_F(LobbyNotice, ASignInAfterTheListenerWasMadeStartsItAndARivalsNewRoomIsAnnouncedOnce) {
  platform::BackendSdk* own = FirebaseController::Instance()->Auth;
  own->SignOut();
  auto* lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyListener>();
  int notices = 0;
  auto sub = lobby->OnLobbyUpdate.Subscribe([&] { ++notices; });
  world.Step(3);
  EXPECT_FALSE(lobby->lobbyListenerIsActive);  // nobody signed in yet
  bool signedIn = false;
  own->SignInAnonymously([&](const platform::BackendResult&) { signedIn = true; });
  RunFor([&] { return signedIn && lobby->lobbyListenerIsActive; });
  ASSERT_TRUE(lobby->lobbyListenerIsActive) << Logged();
  RivalCall("playerJoints",
            {{"playerId", rivalId}, {"word", "спорт"}, {"language", "Russian"}, {"mode", "battle"}});
  RunFor([&] { return notices > 0; });
  world.Step(30);
  EXPECT_EQ(notices, 1) << Logged();
  // Signing out stops it; the next sign-in starts it again.
  own->SignOut();
  world.Step(2);
  EXPECT_FALSE(lobby->lobbyListenerIsActive);
  signedIn = false;
  own->SignInAnonymously([&](const platform::BackendResult&) { signedIn = true; });
  RunFor([&] { return signedIn && lobby->lobbyListenerIsActive; });
  EXPECT_TRUE(lobby->lobbyListenerIsActive);
  EXPECT_EQ(notices, 1) << "the room was seen already";
}

}  // namespace
}  // namespace tg
