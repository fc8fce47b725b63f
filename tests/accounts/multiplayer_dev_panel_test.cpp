/*
 * Drives the development panel's two switches through a table of member pointers, so that one body
 * tests both. It compares the caption before and after each of two presses, the stored preference
 * after each, and the log line after the first.
 */
#include "accounts/multiplayer_dev_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/multiplayer_settings.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/text.h"

namespace tg {
namespace {

TEST(MultiplayerDevPanelTest, EachSwitchReadsOffUntilPressedAndShowsItsState) {
  struct Case {
    const char* key;
    const char* caption;
    const char* log;
    void (MultiplayerDevPanel::*press)();
    engine::Text* MultiplayerDevPanel::*text;
  } cases[] = {
      {"DevTurnBackend", "Backend: ", "SwitchDevBackend:", &MultiplayerDevPanel::SwitchBackendButton,
       &MultiplayerDevPanel::backendButtonText},
      {"DevTurnRealDuel", "Real Duel: ", "SwitchDevRealDuel:", &MultiplayerDevPanel::SwitchRealDuelButton,
       &MultiplayerDevPanel::duelButtonText},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* panel = go->AddComponent<MultiplayerDevPanel>();
    panel->backendButtonText = engine::GameObject::Create("Backend", go)->AddComponent<engine::Text>();
    panel->duelButtonText = engine::GameObject::Create("Duel", go)->AddComponent<engine::Text>();
    panel->UpdateButtonState();
    EXPECT_EQ((panel->*c.text)->text(), std::string(c.caption) + "False");
    (panel->*c.press)();
    // The default is the opposite of the value expected, here and after the second press, so a key
    // that was never written fails the check: it would read 0 here and 1 there.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 0), 1);
    EXPECT_EQ((panel->*c.text)->text(), std::string(c.caption) + "True");
    EXPECT_TRUE(world.Logged(std::string(c.log) + "True"));
    (panel->*c.press)();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 1), 0);
    EXPECT_EQ((panel->*c.text)->text(), std::string(c.caption) + "False");
  }
}

}  // namespace
}  // namespace tg
