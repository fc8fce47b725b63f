/*
 * Checks how the game's language is chosen, stored and announced. A proxy takes a stored choice if
 * the localization has that language, and otherwise derives one from the device and stores it. It
 * reaches the game through three host callbacks: one gives the options, one sets the language and
 * one rebuilds. SetupLanguage runs before ApplyLanguage in these tests, while
 * TranslateInChosenLanguage has to work before either and leave no trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_language.h"
#include "core/options.h"
#include "core/proxy.h"
#include "engine/core/application.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/text.h"
#include "platform/localization.h"
#include "ui/localized_text.h"

using tg::GameLanguage;

namespace {

struct LanguageTest : ::testing::Test {
  engine::testing::World world;
  tg::Options options;
  GameLanguage language = GameLanguage::Russian;
  int rebuilds = 0;

  // The callbacks capture the fixture, so the proxy must not outlive it. The options are fetched
  // through a function rather than handed over directly.
  tg::Proxy MakeProxy() {
    return tg::Proxy(tg::Proxy::Host{[this] { return static_cast<tg::IOptions*>(&options); },
                                     [this](GameLanguage l) { language = l; }, [this] { ++rebuilds; }});
  }
};

TEST(LanguageChoice, DeviceLanguageDecidesTheFirstStart) {
  struct Case {
    const char* device;
    GameLanguage game;
    const char* stored;
  } cases[] = {
      {"ru", GameLanguage::Russian, "Russian"},    {"uk", GameLanguage::Russian, "Russian"},
      {"be", GameLanguage::Russian, "Russian"},    {"kk", GameLanguage::Russian, "Russian"},
      {"ru-RU", GameLanguage::Russian, "Russian"}, {"de", GameLanguage::English, "English"},
      {"en", GameLanguage::English, "English"},    {"", GameLanguage::English, "English"},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    engine::Application::SetSystemLanguage(c.device);
    tg::Options options;
    // The game starts in the language opposite to the expected one, so the check passes only if
    // the callback was really called with the right value.
    GameLanguage game = c.game == GameLanguage::Russian ? GameLanguage::English : GameLanguage::Russian;
    tg::Proxy proxy(tg::Proxy::Host{
        [&] { return static_cast<tg::IOptions*>(&options); }, [&](GameLanguage l) { game = l; }, {}});
    proxy.SetupLanguage();
    EXPECT_EQ(game, c.game) << c.device;
    EXPECT_EQ(options.GetValue<std::string>("Language"), c.stored) << c.device;
    EXPECT_TRUE(world.Logged("INIT LANGUAGE")) << c.device;
  }
}

TEST_F(LanguageTest, AStoredChoiceWinsOverTheDevice) {
  engine::Application::SetSystemLanguage("ru");
  // The stored choice differs from both the device and the fixture's initial Russian, so English
  // can come only from the options.
  options.SetValue<std::string>("Language", "English");
  tg::Proxy proxy = MakeProxy();
  proxy.SetupLanguage();
  EXPECT_EQ(language, GameLanguage::English);
  EXPECT_TRUE(world.Logged("RESTORE LANGUAGE:English"));
  EXPECT_EQ(proxy.Translate("close"), "Close");
}

TEST_F(LanguageTest, ATranslationBeforeTheChoiceChangesNothing) {
  struct Case {
    const char* device;
    const char* stored;
    const char* text;
  };
  // With nothing stored the device decides: ru-RU gives Russian and de gives English. A stored
  // language wins over the device, except Klingon, which the localization lacks, so the device's
  // ru is used.
  const Case cases[] = {{"ru-RU", "", "Закрыть"}, {"de", "", "Close"}, {"ru", "English", "Close"},
                        {"en", "Russian", "Закрыть"}, {"ru", "Klingon", "Закрыть"}};
  for (const Case& c : cases) {
    engine::testing::World fresh;
    engine::Application::SetSystemLanguage(c.device);
    tg::Options stored;
    if (*c.stored) stored.SetValue<std::string>("Language", c.stored);
    tg::Proxy proxy(tg::Proxy::Host{[&] { return static_cast<tg::IOptions*>(&stored); }, {}, {}});
    // Remembered so that the check after the call can show that the active language was not
    // switched. The stored value must also be the same as before, and neither of the start-up's
    // language messages may be logged.
    const std::string before = platform::Localization::Current().CurrentLanguageCode();
    EXPECT_EQ(proxy.TranslateInChosenLanguage("close"), c.text) << c.device << " " << c.stored;
    EXPECT_EQ(platform::Localization::Current().CurrentLanguageCode(), before);
    EXPECT_EQ(stored.GetValue<std::string>("Language"), c.stored);
    EXPECT_FALSE(fresh.Logged("LANGUAGE")) << c.device;
  }
}

TEST_F(LanguageTest, AStoredLanguageWeDoNotHaveIsChosenAnew) {
  engine::Application::SetSystemLanguage("kk");
  options.SetValue<std::string>("Language", "Klingon");
  tg::Proxy proxy = MakeProxy();
  proxy.SetupLanguage();
  EXPECT_EQ(language, GameLanguage::Russian);
  // The unknown name is replaced in the options as well, so the next start finds a valid choice.
  EXPECT_EQ(options.GetValue<std::string>("Language"), "Russian");
}

TEST_F(LanguageTest, ApplyingALanguageSwitchesStoresRebuildsAndTells) {
  engine::Application::SetSystemLanguage("en");
  tg::Proxy proxy = MakeProxy();
  proxy.SetupLanguage();
  std::vector<GameLanguage> told;
  // Subscribed after the setup, so the list holds just the two ApplyLanguage calls below and not
  // the initial choice.
  auto sub = proxy.OnLanguageChanged.Subscribe([&](GameLanguage l) { told.push_back(l); });

  proxy.ApplyLanguage("Russian");
  EXPECT_EQ(language, GameLanguage::Russian);
  EXPECT_EQ(options.GetValue<std::string>("Language"), "Russian");
  EXPECT_EQ(proxy.Translate("close"), "Закрыть");
  EXPECT_EQ(rebuilds, 1);
  EXPECT_TRUE(world.Logged("Игрок установил язык: Russian"));

  proxy.ApplyLanguage("German");  // unknown: the localization keeps Russian, and so does the game
  EXPECT_EQ(options.GetValue<std::string>("Language"), "Russian");
  EXPECT_EQ(language, GameLanguage::Russian);
  EXPECT_TRUE(world.Logged("      HasLanguage = False"));
  // Both calls notify: the first with Russian, the second, for the unknown name, with English.
  EXPECT_EQ(told, (std::vector<GameLanguage>{GameLanguage::Russian, GameLanguage::English}));
}

TEST_F(LanguageTest, ALocalizedTextFollowsEverySwitchOfItsLatestKeyWhileItLives) {
  engine::Application::SetSystemLanguage("en");
  tg::Proxy proxy = MakeProxy();
  proxy.SetupLanguage();
  engine::GameObject* caption = engine::GameObject::Create("Caption");
  auto* text = caption->AddComponent<engine::Text>();
  auto* localized = caption->AddComponent<tg::LocalizedText>();
  localized->SetKey("close", &proxy);
  EXPECT_EQ(text->text(), "Close");
  proxy.ApplyLanguage("Russian");
  EXPECT_EQ(text->text(), "Закрыть");

  // A second key replaces the first. After the switch to English the text must be "OK"; a
  // subscription left over for the old key could put "Close" back.
  localized->SetKey("ok", &proxy);
  proxy.ApplyLanguage("English");
  EXPECT_EQ(text->text(), "OK");

  // Destroying the caption has to end its subscription, or the next switch would call into a dead
  // component.
  engine::DestroyImmediate(caption);
  proxy.ApplyLanguage("Russian");  // nothing is left listening
  EXPECT_TRUE(proxy.OnLanguageChanged.empty());
}

TEST_F(LanguageTest, AMissingTermShowsItsKey) {
  tg::Proxy proxy = MakeProxy();
  proxy.SetupLanguage();
  EXPECT_EQ(proxy.Translate("noSuchKey"), "noSuchKey");
}

TEST(LanguageAssets, EveryKeyHasARussianAndAnEnglishText) {
  engine::testing::World world;
  platform::Localization& loc = platform::Localization::Current();
  // The loop below covers two named languages, so a third one would stop the test here until it is
  // added to the list.
  ASSERT_EQ(loc.languages().size(), 2u);
  std::vector<std::string> keys = {"awaitingResults", "supportMail", "mailSubject", "mailBody"};
  for (const char* language : {"Russian", "English"}) {
    loc.SetCurrentLanguage(language);
    for (const std::string& key : keys) EXPECT_TRUE(loc.GetTranslation(key)) << language << " " << key;
  }
}

}  // namespace
