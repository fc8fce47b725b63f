/*
 * Drives the options screen through its scene objects and checks the effects. The fixture builds
 * the panel on a canvas and fills its host with lambdas that read or record into fixture fields. A
 * test sets a field, shows the panel, taps a button by its path, then reads the option store, the
 * analytics events, the opened links or the sound counts. The switches need their options before
 * the panel is shown. The last test builds the vibration window by hand and follows a slider value
 * into the store and the vibrator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics_controller.h"
#include "core/options.h"
#include "core/proxy.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "tests/core/recording_analytics.h"
#include "ui/listen_to_lobby_settings_button.h"
#include "ui/on_off_button.h"
#include "ui/options_panel.h"
#include "ui/options_screen.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"
#include "ui/vibro_button.h"
#include "ui/waiting_panel.h"

using engine::GameObject;

namespace {

struct RecordingVibrator final : platform::IVibrator {
  std::vector<long> calls;
  bool HasVibrator() const override { return true; }
  void Vibrate(long ms) override { calls.push_back(ms); }
  void Cancel() override {}
};

// The order of the fields counts: world is built first and destroyed last, and options exists
// before the proxy whose host points to it. The panel and player pointers are set in SetUp and
// belong to the scene.
struct OptionsScreenTest : ::testing::Test {
  engine::testing::World world;
  tg::Options options;
  tg::GameLanguage language = tg::GameLanguage::Russian;
  tg::Proxy proxy{tg::Proxy::Host{[this] { return static_cast<tg::IOptions*>(&options); },
                                  [this](tg::GameLanguage l) { language = l; },
                                  {}}};
  RecordingAnalytics analytics;
  int reloads = 0;
  // Below the 15 that the host gives as the rate button's level, so the button starts hidden;
  // tests that want it raise this before showing the panel.
  int maxLevel = 3;
  std::vector<std::string> opened;
  RecordingVibrator* vibrator = nullptr;
  tg::OptionsPanel* panel = nullptr;
  tg::SoundManager* player = nullptr;

  void SetUp() override {
    // The raw pointer is taken before the move, which leaves v empty; from then on the device owns
    // the vibrator.
    auto v = std::make_unique<RecordingVibrator>();
    vibrator = v.get();
    platform::CurrentDevice().vibrator = std::move(v);
    proxy.SetupLanguage();
    panel = tg::BuildOptionsScreen(tg::ui_build::Canvas("MainCanvas", 0));
    tg::OptionsPanel::Host& h = panel->host;
    h.proxy = [this] { return &proxy; };
    h.analytics = [this] { return &analytics; };
    h.totalMaxLevel = [this] { return maxLevel; };
    h.rateButtonMinLevel = [] { return 15; };
    h.reloadSettings = [this](std::function<void(bool)> done) {
      ++reloads;
      done(true);
    };
    h.userId = [] { return "70867728950e"; };
    h.openUrl = [this](const std::string& url) { opened.push_back(url); };
    // Every window and service behind the buttons is there, unless a test takes it away.
    h.hasRateWindow = [] { return true; };
    h.hasWindow = [](tg::CanvasWins) { return true; };
    h.canRestorePurchases = [] { return true; };
    // The panel is still closed here. FindDescendant reaches its hidden objects, while
    // GameObject::Find gives null for them, so the switches can be given their options before the
    // first Show.
    panel->gameObject()->FindDescendant("Vibro")->GetComponent<tg::VibroButton>()->options = &options;
    panel->gameObject()->FindDescendant("Music")->GetComponent<tg::MusicButton>()->options = &options;
    panel->gameObject()->FindDescendant("Lobby")->GetComponent<tg::ListenToLobbySettingsButton>()->options =
        &options;
    GameObject* sounds = GameObject::Create("SoundManager");
    player = sounds->AddComponent<tg::SoundManager>();
    player->options = &options;
    player->soundList = tg::DefaultSoundList();
    player->LoadOptionsValues();
  }
  bool Shown(const std::string& path) const { return GameObject::Find(path) != nullptr; }
  // Fires the click handler directly, without a pointer or hit test. When the path is not found,
  // ASSERT leaves just this helper; the calling test runs on with the failure recorded.
  void Tap(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST_F(OptionsScreenTest, OpensOnTheSettingsTabAndSwitchesTabs) {
  EXPECT_EQ(GameObject::Find("MainCanvas/OptionsPanel/Panel"), nullptr) << "closed until shown";
  panel->Show();
  world.Step();
  EXPECT_NE(GameObject::Find("MainCanvas/OptionsPanel/Panel/SettsTab"), nullptr);
  EXPECT_EQ(GameObject::Find("MainCanvas/OptionsPanel/Panel/UserTab"), nullptr);
  EXPECT_EQ(GameObject::Find("MainCanvas/OptionsPanel/Panel/SetSettsTab"), nullptr);
  Tap("MainCanvas/OptionsPanel/Panel/SetUserTab");
  EXPECT_NE(GameObject::Find("MainCanvas/OptionsPanel/Panel/UserTab/Services/LoginWithButton"), nullptr);
  EXPECT_NE(GameObject::Find("MainCanvas/OptionsPanel/Panel/SetSettsTab"), nullptr);
  Tap("MainCanvas/OptionsPanel/Panel/Close");
  EXPECT_EQ(GameObject::Find("MainCanvas/OptionsPanel/Panel"), nullptr);
}

// Russian is the fixture's starting language, so the first tap records no event yet brings reloads
// to 1. English then goes through the proxy, is stored by name and brings reloads to 2. The logged
// True is the value passed to done.
TEST_F(OptionsScreenTest, TheLanguageInUseIsNotAppliedAgainButSettingsStillReload) {
  panel->Show();
  world.Step();
  Tap("MainCanvas/OptionsPanel/Panel/SettsTab/ChooseLanguageRussian");
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(panel->rusButtonImage->color, panel->currentColor);
  Tap("MainCanvas/OptionsPanel/Panel/SettsTab/ChooseLanguageEnglish");
  EXPECT_EQ(analytics.events, std::vector<std::string>{"changeLanguage"});
  EXPECT_EQ(language, tg::GameLanguage::English);
  EXPECT_EQ(options.GetValue<std::string>("Language"), "English");
  EXPECT_EQ(reloads, 2);
  EXPECT_EQ(panel->engButtonImage->color, panel->currentColor);
  EXPECT_EQ(panel->rusButtonImage->color, panel->inactiveColor);
  EXPECT_TRUE(world.Logged("Обновление RemoteConfig: True"));
}

// Level 3 is below 15 and hides the button; level 15 shows it, so reaching the limit exactly is
// enough.
TEST_F(OptionsScreenTest, RateButtonWaitsForTheLevel) {
  panel->Show();
  world.Step();
  EXPECT_EQ(GameObject::Find("MainCanvas/OptionsPanel/Panel/SettsTab/Services/RateUsButton"), nullptr);
  panel->Close();
  maxLevel = 15;
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  panel->Show();
  EXPECT_NE(GameObject::Find("MainCanvas/OptionsPanel/Panel/SettsTab/Services/RateUsButton"), nullptr);
  Tap("MainCanvas/OptionsPanel/Panel/SettsTab/Services/RateUsButton");
  EXPECT_EQ(analytics.events, std::vector<std::string>{"rateButton"});
}

// The first tap goes from false to true and gives one pulse of 30, the stored VibroDuration. The
// second goes back to false and adds none, so the count stays at 1.
TEST_F(OptionsScreenTest, TurningVibrationOnGivesOneSample) {
  options.SetValue("Vibration", false);
  options.SetValue("VibroDuration", 30);
  panel->Show();
  world.Step();
  Tap("MainCanvas/OptionsPanel/Panel/SettsTab/Vibro/Switch");
  EXPECT_TRUE(options.GetValue<bool>("Vibration"));
  EXPECT_EQ(vibrator->calls, std::vector<long>{30});
  EXPECT_NE(GameObject::Find("MainCanvas/OptionsPanel/Panel/SettsTab/Vibro/Switch/On"), nullptr);
  Tap("MainCanvas/OptionsPanel/Panel/SettsTab/Vibro/Switch");
  EXPECT_FALSE(options.GetValue<bool>("Vibration"));
  EXPECT_EQ(vibrator->calls.size(), 1u);
  EXPECT_NE(GameObject::Find("MainCanvas/OptionsPanel/Panel/SettsTab/Vibro/Switch/Off"), nullptr);
}

// Every control of both tabs, the rate button included, keeps off the screen edges and off the others,
// and the vibration caption keeps off its On/Off marker.
TEST_F(OptionsScreenTest, NoControlTouchesTheScreenEdgesOrAnotherOne) {
  // Edges in screen pixels. The comparisons are strict, so boxes that merely share an edge do not
  // overlap: for x ranges 0..10 and 10..20, 10 < 10 fails.
  struct Box {
    std::string name;
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  // Updates the canvases before reading the corners, so the box reflects the tab just opened.
  // Corners 0 and 2 are diagonal and enough to span it.
  auto boxOf = [](GameObject* go) {
    engine::Canvas::ForceUpdateCanvases();
    auto c = go->transform().GetWorldCorners();  // screen pixels
    return Box{go->name(), c[0].x, c[0].y, c[2].x, c[2].y};
  };
  // Collects the buttons at the time of the call, so it is run again after the tab changes. The
  // minimum of 4 keeps it from passing on an empty list, and j starting at i + 1 compares each
  // pair once and no box with itself.
  auto checkControls = [&] {
    std::vector<Box> boxes;
    for (engine::Button* b : panel->gameObject()->GetComponentsInChildren<engine::Button>())
      boxes.push_back(boxOf(b->gameObject()));
    ASSERT_GE(boxes.size(), 4u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      EXPECT_TRUE(b.x0 >= 10 && b.x1 <= 530 && b.y0 >= 10 && b.y1 <= 950) << b.name;
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(b.Overlaps(boxes[j])) << b.name << "/" << boxes[j].name;
    }
  };
  maxLevel = 15;
  panel->Show();
  world.Step();
  checkControls();
  // Both faces are measured though one of them is hidden, because a caption that clears the On
  // marker could still run into the Off one.
  for (const char* name : {"Sound", "Music", "Vibro", "Lobby"}) {
    GameObject* row =
        GameObject::Find(std::string("MainCanvas/OptionsPanel/Panel/SettsTab/") + name + "/Switch");
    ASSERT_NE(row, nullptr) << name;
    Box caption = boxOf(row->FindDescendant("Label"));
    for (const char* face : {"On", "Off"})
      for (const char* marker : {"Icon", "Toggle"})
        EXPECT_FALSE(caption.Overlaps(boxOf(row->FindDescendant(face)->FindDescendant(marker))))
            << name << "/" << face << "/" << marker;
  }

  Tap("MainCanvas/OptionsPanel/Panel/SetUserTab");
  checkControls();
}

// Each switch flips its own option and shows the face of the new value; the lobby switch sounds at each
// flip, the sound switch once it is on, the others not at all.
TEST_F(OptionsScreenTest, EachSwitchFlipsItsOptionAndShowsItsFace) {
  struct Case {
    const char* name;
    const char* option;
    int blops;  // "blop"s over turning the switch on and off again
  };
  // Lobby has to come before Sound: each case leaves its option false, and Lobby's two sounds need
  // the effects on. The check after the loop in turn relies on Sound having been left off.
  const Case cases[] = {
      {"Lobby", "ListenToLobby", 2}, {"Sound", "Sound", 1}, {"Music", "Music", 0}, {"Vibro", "Vibration", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.SetValue(c.option, false);
    // The option was written straight to the store, so the player reads its values again, and
    // reopening the panel lets the switch pick its face afresh.
    player->LoadOptionsValues();
    panel->Close();
    panel->Show();
    world.Step();
    const std::string row = std::string("MainCanvas/OptionsPanel/Panel/SettsTab/") + c.name + "/Switch";
    EXPECT_TRUE(Shown(row + "/Off"));
    EXPECT_FALSE(Shown(row + "/On"));
    const int before = world.SoundsPlayed(tg::SoundClipId(tg::Sounds::blop));
    Tap(row);
    EXPECT_TRUE(options.GetValue<bool>(c.option));
    EXPECT_TRUE(Shown(row + "/On"));
    EXPECT_FALSE(Shown(row + "/Off"));
    Tap(row);
    EXPECT_FALSE(options.GetValue<bool>(c.option));
    EXPECT_TRUE(Shown(row + "/Off"));
    EXPECT_EQ(world.SoundsPlayed(tg::SoundClipId(tg::Sounds::blop)) - before, c.blops);
  }
  // With the sound off no effect plays at all.
  const int pages = world.SoundsPlayed(tg::SoundClipId(tg::Sounds::pages));
  Tap("MainCanvas/OptionsPanel/Panel/SetUserTab");
  EXPECT_EQ(world.SoundsPlayed(tg::SoundClipId(tg::Sounds::pages)), pages);
}

// The count is taken after the panel opens, so a sound made by opening is left out; the difference
// of 2 is one per tab change.
TEST_F(OptionsScreenTest, ChangingTabsSoundsPages) {
  panel->Show();
  world.Step();
  const int before = world.SoundsPlayed(tg::SoundClipId(tg::Sounds::pages));
  Tap("MainCanvas/OptionsPanel/Panel/SetUserTab");
  Tap("MainCanvas/OptionsPanel/Panel/SetSettsTab");
  EXPECT_EQ(world.SoundsPlayed(tg::SoundClipId(tg::Sounds::pages)) - before, 2);
}

// The game's own answers: no rate dialog, no purchase service, and of the windows only those registered.
TEST_F(OptionsScreenTest, AButtonWithNothingBehindItStaysHiddenUntilItsWindowIsThere) {
  // Takes three answers from the game's host and keeps the fixture's lambdas for the rest. With
  // maxLevel at 15 the level no longer hides the rate button, so its absence comes from
  // hasRateWindow.
  const tg::OptionsPanel::Host game = tg::OptionsPanel::HubHost();
  panel->host.hasRateWindow = game.hasRateWindow;
  panel->host.hasWindow = game.hasWindow;
  panel->host.canRestorePurchases = game.canRestorePurchases;
  maxLevel = 15;
  const std::string tab = "MainCanvas/OptionsPanel/Panel/";
  panel->Show();
  world.Step();
  for (const char* hidden :
       {"SettsTab/Services/RateUsButton", "SettsTab/Services/RestorePurchases", "SetUserTab"})
    EXPECT_FALSE(Shown(tab + hidden)) << hidden;
  for (const char* shown : {"SettsTab/Services/ReportButton", "SettsTab/Services/PrivacyPolicy"})
    EXPECT_TRUE(Shown(tab + shown)) << shown;

  struct Case {
    const char* window;
    const char* button;
  };
  for (const Case& c :
       {Case{"changeNameWindow", "ChangeNameButton"}, Case{"loginWithWindow", "LoginWithButton"}}) {
    SCOPED_TRACE(c.window);
    // An empty builder is enough to make the button appear. Registrations add up, so the first
    // window is still there in the second turn, and reopening the panel makes it check again.
    engine::Resources::RegisterTemplate(std::string("Windows/Wins/") + c.window, [](GameObject&) {});
    panel->Close();
    panel->Show();
    Tap(tab + "SetUserTab");
    EXPECT_TRUE(Shown(tab + "UserTab/Services/" + c.button));
    Tap(tab + "SetSettsTab");
  }
}

TEST_F(OptionsScreenTest, TheSettingsReloadRunsBehindTheWaitingPanel) {
  std::vector<std::function<void(bool)>> pending;
  // Holds on to done instead of calling it, so the reload stays open and the waiting panel can be
  // seen in between.
  panel->host.reloadSettings = [&](std::function<void(bool)> done) { pending.push_back(std::move(done)); };
  auto waiting = [] { return tg::WaitingPanel::instance().gameObject()->activeSelf(); };
  panel->Show();
  world.Step();
  // The language in use and another one alike.
  for (const char* button : {"ChooseLanguageRussian", "ChooseLanguageEnglish"}) {
    SCOPED_TRACE(button);
    Tap(std::string("MainCanvas/OptionsPanel/Panel/SettsTab/") + button);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(waiting());
    // A failed reload takes the waiting panel down too. Clearing the list lets the size check of
    // the next turn count that turn's reload alone.
    pending.front()(false);
    pending.clear();
    EXPECT_FALSE(waiting());
  }
  EXPECT_TRUE(world.Logged("Обновление RemoteConfig: False"));
}

// In the encoded link %28 and %29 are the parentheses around the id in the subject, and %0A is the
// line break between the id and the body text.
TEST_F(OptionsScreenTest, SupportMailCarriesTheInstallIdInSubjectAndBody) {
  panel->Show();
  world.Step();
  Tap("MainCanvas/OptionsPanel/Panel/SettsTab/Services/ReportButton");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            "mailto:supportMail?subject=mailSubject%2870867728950e%29&body=70867728950e%0AmailBody");
  EXPECT_TRUE(platform::IsOpenableUrl(opened[0]));
}

}  // namespace

namespace {

TEST(VibroWindow, StoresTheSliderLengthAndVibratesOnce) {
  engine::testing::World world;
  auto v = std::make_unique<RecordingVibrator>();
  RecordingVibrator* vibrator = v.get();
  platform::CurrentDevice().vibrator = std::move(v);
  tg::Options options;
  options.SetValue("VibroDuration", 40);
  auto* go = GameObject::Create("VibroWin");
  tg::VibroWin* win;
  {
    // The window's fields are filled after AddComponent but inside the scope. Right after the
    // scope the slider reads 40 from the options, so the window's start-up has to come after these
    // assignments.
    engine::ConstructionScope scope(go);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->SetMaxValue(200);
    auto* label = GameObject::Create("Value", go)->AddComponent<engine::Text>();
    win = go->AddComponent<tg::VibroWin>();
    win->slider = slider;
    win->sliderValue = label;
    win->options = &options;
  }
  EXPECT_FLOAT_EQ(win->slider->value(), 40);
  // The label keeps the fraction, while the option and the pulse are whole numbers: 72.4 is shown
  // as 72.4, but stored and played as 72.
  win->slider->SetValue(72.4f);
  win->Slider();
  EXPECT_EQ(win->sliderValue->text(), "72.4");
  win->Vibrate();
  EXPECT_EQ(options.GetValue<int>("VibroDuration"), 72);
  EXPECT_EQ(vibrator->calls, std::vector<long>{72});
}

}  // namespace
