#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics_controller.h"
#include "core/options.h"
#include "core/proxy.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "tests/core/recording_analytics.h"
#include "ui/on_off_button.h"
#include "ui/options_panel.h"
#include "ui/options_screen.h"
#include "ui/ui_build.h"
#include "ui/vibro_button.h"

using engine::GameObject;

namespace {

struct RecordingVibrator final : platform::IVibrator {
  std::vector<long> calls;
  bool HasVibrator() const override { return true; }
  void Vibrate(long ms) override { calls.push_back(ms); }
  void Cancel() override {}
};

struct OptionsScreenTest : ::testing::Test {
  engine::testing::World world;
  tg::Options options;
  tg::GameLanguage language = tg::GameLanguage::Russian;
  tg::Proxy proxy{tg::Proxy::Host{[this] { return static_cast<tg::IOptions*>(&options); },
                                  [this](tg::GameLanguage l) { language = l; },
                                  {}}};
  RecordingAnalytics analytics;
  int reloads = 0;
  int maxLevel = 3;
  std::vector<std::string> opened;
  RecordingVibrator* vibrator = nullptr;
  tg::OptionsPanel* panel = nullptr;

  void SetUp() override {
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
    panel->gameObject()->FindDescendant("Vibro")->GetComponent<tg::VibroButton>()->options = &options;
  }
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
  EXPECT_NE(GameObject::Find("MainCanvas/OptionsPanel/Panel/UserTab/LoginWithButton"), nullptr);
  EXPECT_NE(GameObject::Find("MainCanvas/OptionsPanel/Panel/SetSettsTab"), nullptr);
  Tap("MainCanvas/OptionsPanel/Panel/Close");
  EXPECT_EQ(GameObject::Find("MainCanvas/OptionsPanel/Panel"), nullptr);
}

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

TEST_F(OptionsScreenTest, RateButtonWaitsForTheLevel) {
  panel->Show();
  world.Step();
  EXPECT_EQ(GameObject::Find("MainCanvas/OptionsPanel/Panel/SettsTab/RateUsButton"), nullptr);
  panel->Close();
  maxLevel = 15;
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  panel->Show();
  EXPECT_NE(GameObject::Find("MainCanvas/OptionsPanel/Panel/SettsTab/RateUsButton"), nullptr);
  Tap("MainCanvas/OptionsPanel/Panel/SettsTab/RateUsButton");
  EXPECT_EQ(analytics.events, std::vector<std::string>{"rateButton"});
}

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
  struct Box {
    std::string name;
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  auto boxOf = [](GameObject* go) {
    engine::Canvas::ForceUpdateCanvases();
    auto c = go->transform().GetWorldCorners();  // screen pixels
    return Box{go->name(), c[0].x, c[0].y, c[2].x, c[2].y};
  };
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
  GameObject* vibro = GameObject::Find("MainCanvas/OptionsPanel/Panel/SettsTab/Vibro/Switch");
  ASSERT_NE(vibro, nullptr);
  Box caption = boxOf(vibro->FindDescendant("Label"));
  for (const char* marker : {"On", "Off"})
    EXPECT_FALSE(caption.Overlaps(boxOf(vibro->FindDescendant(marker))));

  Tap("MainCanvas/OptionsPanel/Panel/SetUserTab");
  checkControls();
}

TEST_F(OptionsScreenTest, SupportMailCarriesTheInstallIdInSubjectAndBody) {
  panel->Show();
  world.Step();
  Tap("MainCanvas/OptionsPanel/Panel/SettsTab/ReportButton");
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
  win->slider->SetValue(72.4f);
  win->Slider();
  EXPECT_EQ(win->sliderValue->text(), "72.4");
  win->Vibrate();
  EXPECT_EQ(options.GetValue<int>("VibroDuration"), 72);
  EXPECT_EQ(vibrator->calls, std::vector<long>{72});
}

}  // namespace
