/*
 * Exercises tabs, colour themes, language-dependent text files and vibration on objects assembled
 * in code. Components are added inside a construction scope, so their fields are filled before
 * they start. For themes, the manager keeps the style in force next to a reference copy: loading
 * replaces both, a tint is worked out from the reference, and themed graphics are recoloured with
 * each change. The vibration test checks that the switch and the test window steer the same
 * vibrator that the game calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/options.h"
#include "core/temp_variables.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "platform/device.h"
#include "ui/on_off_button.h"
#include "ui/style_manager.h"
#include "ui/tabs_controller.h"
#include "ui/text_asset_by_language.h"
#include "ui/vibrator.h"
#include "ui/vibro_button.h"

using namespace engine;
using namespace tg;
using Kind = StyleElement::Element;

namespace {

struct ThemesTest : ::testing::Test {
  engine::testing::World world;
};

// A bar of three tabs built as a scene builder would; each tab records what it was told.
struct TabBar {
  // The tab callbacks capture this, so a TabBar has to stay where it was built; copying it would
  // leave them writing to the first one.
  TabsController* controller = nullptr;
  TabButton* button = nullptr;
  std::vector<std::string> told;

  explicit TabBar(bool withDefault) {
    GameObject* bar = GameObject::Create("Tabs");
    ConstructionScope scope(bar);
    controller = bar->AddComponent<TabsController>();
    for (const char* id : {"setts", "user", "shop"}) {
      auto* tab = GameObject::Create(id, bar)->AddComponent<Tab>();
      tab->id = id;
      tab->onShow.Add([this, id] { told.push_back(std::string("+") + id); });
      tab->onHide.Add([this, id] { told.push_back(std::string("-") + id); });
      controller->tabs.push_back(tab);
    }
    if (withDefault) controller->defaultTab = controller->tabs[1];
    GameObject* buttons = GameObject::Create("Buttons", bar);
    // Gets no controller here and sits two levels below the bar, so it has to find one by walking
    // up its parents.
    button = GameObject::Create("UserButton", buttons)->AddComponent<TabButton>();
    button->id = "user";
  }
};

// The tabs are told in list order, and those not chosen are told to hide even though they were
// never shown. Without a default, none of them hears anything at creation.
TEST_F(ThemesTest, ADefaultTabIsShownAtCreationAndWithoutOneNothingIsTold) {
  TabBar withDefault(true);
  EXPECT_EQ(withDefault.told, (std::vector<std::string>{"-setts", "+user", "-shop"}));
  TabBar without(false);
  EXPECT_TRUE(without.told.empty());
  EXPECT_EQ(without.button->tabsController, without.controller) << "found among the button's parents";
}

TEST_F(ThemesTest, PressingAnUnknownIdHidesEveryTabAndStillReportsIt) {
  TabBar bar(false);
  std::vector<std::string> reported;
  // The two events keep their order: the id is reported first, then the opening, and this holds
  // for an id that matches no tab as well.
  bar.controller->OnShowTab.Add([&](const std::string& id) { reported.push_back(id); });
  bar.controller->onOpenTab.Add([&] { reported.push_back("opened"); });
  bar.button->OnPress();
  EXPECT_EQ(bar.told, (std::vector<std::string>{"-setts", "+user", "-shop"}));
  bar.told.clear();
  bar.controller->PressTabButton("nowhere");
  EXPECT_EQ(bar.told, (std::vector<std::string>{"-setts", "-user", "-shop"}));
  EXPECT_EQ(reported, (std::vector<std::string>{"user", "opened", "nowhere", "opened"}));
}

TEST_F(ThemesTest, HexChannelsRoundToTheNearestAndReadBack) {
  HexColor hex(Color(1, 0.2f, 0, 1));
  EXPECT_EQ(ToJson(hex), R"({"r":255,"g":51,"b":0,"a":255})");
  EXPECT_FLOAT_EQ(hex.ToColor().g, 51.f / 255);
  EXPECT_EQ(HexColor(Color(0.5f, 0.999f, -0.1f, 1.2f)).r, 128) << "127.5: the even neighbour";
  EXPECT_EQ(ToJson(HexColor(Color(0.5f, 0.999f, -0.1f, 1.2f))), R"({"r":128,"g":255,"b":0,"a":255})");
}

TEST_F(ThemesTest, TheBuildThemeComesFromItsDocumentWithEveryKind) {
  StyleManager* manager = &StyleManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(&StyleManager::Instance(), manager);
  EXPECT_FALSE(manager->loadStyle.empty());
  // A kind without an entry comes back as a style whose element is none and whose colour is clear,
  // so comparing the element tells found from missing.
  for (int kind = 1; kind <= 11; ++kind)
    EXPECT_NE(manager->GetStyleForElement(static_cast<Kind>(kind)).element, Kind::none) << kind;
  Style2 missing = manager->GetStyleForElement(Kind::none);
  EXPECT_EQ(missing.color, Color::clear());
}

// The manager with a two-colour theme, and a themed image following the board letters' colour.
struct ThemedTest : ThemesTest {
  StyleManager* manager = nullptr;
  Image* letter = nullptr;
  int changes = 0;

  void SetUp() override {
    manager = &StyleManager::Instance();
    manager->currentStyle = {{Kind::crossLetterColor, Color(1, 0.2f, 0, 1)},
                             {Kind::inputLetterColor, Color::white()}};
    // The reference starts equal to the style in force, as it does after a load, so a tint has the
    // same entries to work from.
    manager->refStyle = manager->currentStyle;
    manager->onChangeStyle.Add([this] { ++changes; });
    GameObject* go = GameObject::Create("Letter");
    ConstructionScope scope(go);
    letter = go->AddComponent<Image>();
    go->AddComponent<StyleElement>()->elements = {{letter, Kind::crossLetterColor}};
  }
};

TEST_F(ThemedTest, ThemedGraphicsTakeTheirColourAtStartAndFollowEveryChange) {
  world.Step();
  EXPECT_EQ(letter->color, Color(1, 0.2f, 0, 1));
  // Holds one entry where the theme had two, and both lists end up with one: a load replaces the
  // theme rather than merging into it. The alpha of 128 reads back as 128/255.
  manager->loadStyle = R"({"name":"night","style":[{"element":1,"color":{"r":0,"g":0,"b":255,"a":128}}]})";
  manager->LoadStyle();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(letter->color, Color(0, 0, 1, 128.f / 255));
  EXPECT_EQ(manager->refStyle.size(), 1u);

  // A document that cannot be parsed logs one error and leaves the earlier theme in force, without
  // telling the listeners of a change.
  manager->loadStyle = "{not a theme";
  manager->LoadStyle();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(manager->currentStyle.size(), 1u);
  EXPECT_EQ(world.LogCount(LogLevel::Error), 1u);
}

TEST_F(ThemedTest, ExportWritesTheDocumentThatLoadReadsBack) {
  // S writes the current theme to the log as JSON and L loads the text held in loadStyle. The
  // green of 0.2 is written as 51 and reads back as 51/255, which is 0.2 again.
  world.TapKey(KeyCode::S);
  world.Step(2);
  EXPECT_EQ(changes, 1);
  const std::string document =
      R"({"name":"exampleName","style":[{"element":1,"color":{"r":255,"g":51,"b":0,"a":255}},)"
      R"({"element":7,"color":{"r":255,"g":255,"b":255,"a":255}}]})";
  EXPECT_TRUE(world.Logged(document));
  manager->loadStyle = document;
  world.TapKey(KeyCode::L);
  world.Step(2);
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(manager->currentStyle[0].color.g, 0.2f);
}

// The tint is added to the reference, scaled by k: red 0.2 + 1 * 0.5 = 0.7, green 0.2 + 0 = 0.2,
// blue 0.2 + 0.5 * 0.5 = 0.45. The alpha stays at the reference's 0.5, not the tint's 1.
TEST_F(ThemedTest, ATintShiftsTheReferenceThemeAndKeepsItsAlpha) {
  manager->refStyle[0].color = Color(0.2f, 0.2f, 0.2f, 0.5f);
  manager->adjustColor = Color(1, 0, 0.5f, 1);
  manager->k = 0.5f;
  manager->OnValidate();
  EXPECT_EQ(manager->currentStyle[0].element, Kind::crossLetterColor);
  EXPECT_EQ(manager->currentStyle[0].color, Color(0.7f, 0.2f, 0.45f, 0.5f));
  EXPECT_EQ(letter->color, Color(0.7f, 0.2f, 0.45f, 0.5f));
  manager->refStyle.resize(5);  // a reference longer than the theme reaches no entry past it
  manager->OnValidate();
  EXPECT_EQ(manager->currentStyle.size(), 2u);
}

TEST_F(ThemedTest, ALaterManagerStandsAsideAndItsEndLeavesTheFirstInForce) {
  GameObject* second = GameObject::Create("SecondStyleManager");
  StyleManager* other = second->AddComponent<StyleManager>();
  // The second manager is disabled as soon as it is added, so destroying it must not clear the
  // shared instance.
  EXPECT_FALSE(other->enabled());
  Destroy(second);
  world.Step();
  EXPECT_EQ(&StyleManager::Instance(), manager);
  EXPECT_TRUE(manager->enabled());
}

TEST_F(ThemesTest, TextAssetsComeFromTheFolderOfTheGameLanguage) {
  EXPECT_EQ(TextAssetByLanguage::GetFolderByGameLanguage(GameLanguage::Russian), "words_rus");
  EXPECT_EQ(TextAssetByLanguage::GetFolderByGameLanguage(static_cast<GameLanguage>(7)), "");
  auto* asset = GameObject::Create("List")->AddComponent<TextAssetByLanguage>();
  asset->textAssetName = "dict";
  // The asset is looked up under the folder of the language set here, followed by its own name. A
  // name with no file gives an empty result instead of failing.
  GameManager::Instance().SetGameLanguage(GameLanguage::English);
  auto text = asset->GetTextAsset();
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, Resources::LoadText("words_american/dict").value());
  asset->textAssetName = "missing";
  EXPECT_FALSE(asset->GetTextAsset());
}

// Writes into a list owned by the test, since the device owns the vibrator itself; the list has to
// live as long as pulses may come.
struct RecordingVibrator final : platform::IVibrator {
  std::vector<long>* calls;
  explicit RecordingVibrator(std::vector<long>* c) : calls(c) {}
  bool HasVibrator() const override { return true; }
  void Vibrate(long milliseconds) override { calls->push_back(milliseconds); }
  void Cancel() override {}
};

TEST_F(ThemesTest, TheVibrationSwitchAndTheTestWindowSteerTheVibrator) {
  std::vector<long> calls;
  platform::CurrentDevice().vibrator = std::make_unique<RecordingVibrator>(&calls);
  tg::Options options;
  TempVariables temp;
  options.SetValue(OptionName::Vibration, false);
  options.SetValue(OptionName::VibroDuration, 30);
  // Both pointers lead to locals of this test, while the state is reached without an object, so
  // another test that calls Vibration must set its own first.
  Vibrator::state().options = &options;
  Vibrator::state().tempVariables = &temp;
  Vibrator::Vibration();  // the run's first: reads the options, vibration off
  ASSERT_TRUE(Vibrator::state().inited);

  auto* vibro = GameObject::Create("Vibro")->AddComponent<VibroButton>();
  vibro->options = &options;
  vibro->Switch();
  Vibrator::Vibration();  // a letter added to a swipe
  EXPECT_EQ(calls, (std::vector<long>{30, 30})) << "the sample, then the swipe";
  vibro->Switch();
  Vibrator::Vibration();
  EXPECT_EQ(calls.size(), 2u) << "off: the vibrator heard it too";

  // Switching on a third time adds another sample of 30. The window then plays its 80 and the
  // game's next call plays 80 too, which makes 30, 30, 30, 80, 80: the new length reaches the
  // vibrator although it had read its options before.
  vibro->Switch();
  GameObject* go = GameObject::Create("VibroWin");
  VibroWin* win;
  {
    ConstructionScope scope(go);
    auto* slider = go->AddComponent<Slider>();
    slider->SetMaxValue(200);
    win = go->AddComponent<VibroWin>();
    win->slider = slider;
    win->options = &options;
  }
  EXPECT_FLOAT_EQ(win->slider->value(), 30);
  win->slider->SetValue(80.4f);
  win->Vibrate();
  Vibrator::Vibration();
  EXPECT_EQ(calls, (std::vector<long>{30, 30, 30, 80, 80}));
  EXPECT_EQ(options.GetValue<int>(OptionName::VibroDuration), 80);
}

}  // namespace
