/*
 * Checks that developer mode is a stored preference which can be toggled by a digit code, followed
 * by listeners and used as a gate for keypad shortcuts. The fixture records each change event and
 * creates the panel that receives the digits. Both the panel and the listeners work on the same
 * global mode, so the tests read its state directly or through the preference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/develop_mode.h"
#include "core/develop_mode_listener.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "ui/develop_panel.h"

using engine::GameObject;
namespace DM = tg::DevelopMode;

namespace {

struct DevelopModeTest : ::testing::Test {
  // The world comes first because the subscription and the panel below are created inside it.
  engine::testing::World world;
  std::vector<bool> changes;
  engine::Subscription sub = DM::OnDevelopModeChanged().Subscribe([this](bool on) { changes.push_back(on); });
  tg::DevelopPanel* panel = GameObject::Create("DevelopPanel")->AddComponent<tg::DevelopPanel>();

  void Type(const std::string& digits) {
    for (char c : digits) panel->GetSecretButton(std::string(1, c));
  }
};

TEST_F(DevelopModeTest, OnlyTheStoredOneCountsAsOn) {
  struct Case {
    int stored;
    bool on;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  // With nothing stored yet the mode is off.
  EXPECT_FALSE(DM::IsDevelopMode());
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetInt("DevelopMode", c.stored);
    EXPECT_EQ(DM::IsDevelopMode(), c.on) << c.stored;
  }
}

TEST_F(DevelopModeTest, TheCodeTogglesAndAWrongDigitStartsOver) {
  // The code is 31415. Four right digits and a wrong one empty the entry, so the full code has to
  // be typed again; typing it a second time turns the mode off.
  Type("3141");
  Type("9");  // wrong: the entry is dropped, the wrong digit with it
  EXPECT_TRUE(panel->current.empty());
  Type("31415");
  EXPECT_TRUE(DM::IsDevelopMode());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DevelopMode"), 1);
  Type("31415");
  EXPECT_FALSE(DM::IsDevelopMode());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  Type("5");  // a digit that no code starts with never begins an attempt
  Type("31415");
  EXPECT_TRUE(DM::IsDevelopMode());
}

TEST_F(DevelopModeTest, ListenersLearnTheStateAtCreationAndOnChange) {
  std::vector<std::string> seen;
  auto* go = GameObject::Create("DevButton");
  tg::DevelopModeListener* listener;
  {
    engine::ConstructionScope scope(go);  // the scene sets checkOnStart before the listener wakes
    listener = go->AddComponent<tg::DevelopModeListener>();
    listener->checkOnStart = true;
    listener->OnDevelopModeOn.Add([&] { seen.push_back("on"); });
    listener->OnDevelopModeOff.Add([&] { seen.push_back("off"); });
  }
  EXPECT_EQ(seen, std::vector<std::string>{"off"});
  // The turn reports "on" as a change, and the call after it repeats the current state without
  // one, hence two entries. Once the object is destroyed, a further change must add nothing.
  DM::TurnDevelopMode(true);
  DM::CallCurrentDevelopMode();
  EXPECT_EQ(seen, (std::vector<std::string>{"off", "on", "on"}));
  engine::DestroyImmediate(go);
  DM::TurnDevelopMode(false);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DevelopModeTest, KeypadBoostersOnlyWhileDeveloperModeIsOn) {
  std::vector<std::string> started;
  panel->startBooster = [&](const char* type) { started.push_back(type); };
  world.Step();
  // The same key is tapped with the mode off and then on, so the empty list is due to the mode and
  // not to an unbound key.
  world.TapKey(engine::KeyCode::Keypad1);
  world.Step();
  EXPECT_TRUE(started.empty());
  DM::TurnDevelopMode(true);
  world.TapKey(engine::KeyCode::Keypad1);
  world.Step();
  world.TapKey(engine::KeyCode::Keypad2);
  world.Step();
  EXPECT_EQ(started, (std::vector<std::string>{"x2", "discount"}));
}

}  // namespace
