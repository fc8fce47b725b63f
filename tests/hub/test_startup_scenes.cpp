/*
 * Drives the game's start-up, from the logo scene to the main menu, in a test world and checks
 * what it leaves behind: log order, granted items, analytics, the consent window, offers, the
 * options screen and the aquarium. StartupRun owns the world, and its constructor installs the
 * game and loads the logo scene; nothing moves on until a test steps the world, mostly through
 * RunToMainMenu. The preferences live on disk in the fixture's directory, so a second StartupRun
 * over the same directory acts as a restart of the game. A first run must go out of scope before
 * the second one is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "accounts/gdpr_panel.h"
#include "core/ad_rules.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/options.h"
#include "core/proxy.h"
#include "core/room_controller.h"
#include "core/settings_controller.h"
#include "core/temp_variables.h"
#include "core/user_privacy.h"
#include "core/wallet.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hub/game_parts.h"
#include "hub/logo_skeleton.h"
#include "hub/startup_scenes.h"
#include "meta/aquarium_scene.h"
#include "meta/aquarium_units.h"
#include "tests/core/fake_remote_config.h"
#include "ui/options_panel.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

// Runs the real start-up in a world whose preferences live in `dataDir`, accepting the privacy window.
class StartupRun {
 public:
  explicit StartupRun(const std::string& dataDir) : world(Options(dataDir)) {
    testing::InstallFakeRemoteConfig();
    // The connectivity probe of the purchases must not leave the machine.
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"checkInternetUrl":"http://127.0.0.1:9/"})";
    InstallGame();
    engine::Scenes().LoadScene(kLogoScene);
  }
  // Static because the constructor calls it in its initialiser list, before any member exists.
  // Preferences are kept out of memory so that a later run on the same directory finds them.
  static engine::testing::World::Options Options(const std::string& dataDir) {
    engine::testing::World::Options o;
    o.dataDir = dataDir;
    o.inMemoryPrefs = false;
    return o;
  }
  // Steps until the main menu is set up; accepts the privacy window when it shows.
  bool RunToMainMenu(bool acceptPrivacy = true) {
    // Returns false when the limit runs out before the menu is set up. The condition also acts:
    // while consent is pending it calls AnswerPrivacy, whose taps step the world from inside the
    // condition.
    return world.StepUntil(
        [&] {
          WindowContainer* consent = WindowsManager::instance().FindWindowContainerByWinName("gdprPanel");
          if (acceptPrivacy && consent && consent->isShown() && !tapped) tapped = AnswerPrivacy();
          auto* menu = engine::GameObject::Find("MainMenu");
          // The menu object is missing until its scene has loaded, so both lookups tolerate null
          // and the wait simply goes on.
          auto* controller = menu ? menu->GetComponent<MainMenuSceneController>() : nullptr;
          return controller && controller->setUp;
        },
        3000);
  }
  // The age gate (one step down from its first age, then OK) and then the consent's accept button, each
  // once it is fully shown.
  bool AnswerPrivacy() {
    // Called again and again until it returns true. With the gate open, the first call taps
    // SpinnerDown and later ones tap Ok, each returning false; once the gate is gone, a call taps
    // AcceptButton and returns true, which stops further calls.
    engine::GameObject* gate = engine::GameObject::Find("AgeGate");
    if (gate && gate->transform().localScale().x == 1) {
      if (!ageTapped) ageTapped = Tap("SpinnerDown");
      else Tap("Ok");
      return false;
    }
    engine::GameObject* accept = engine::GameObject::Find("AcceptButton");
    // The missing gate is part of the condition, so the accept button is not tapped while the age
    // gate can still be found.
    return !gate && accept && accept->activeInHierarchy() && Tap("AcceptButton");
  }
  // A press and release at the object's centre, as a player's tap.
  bool Tap(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) return false;
    // Brings the layout up to date first, or the corners could still describe the previous one.
    engine::Canvas::ForceUpdateCanvases();
    auto corners = go->transform().GetWorldCorners();  // world space is screen pixels
    // Corners 0 and 2 are opposite, so their average is the centre: (100, 200) and (300, 260) give
    // (200, 230).
    engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    world.engine().input().QueuePointer(at, true);
    world.Step();
    // The release is only queued here. It is handled in the next step, so a test must step the
    // world before it checks what the tap did. The result says that the object was found, not that
    // the tap had an effect.
    world.engine().input().QueuePointer(at, false);
    return true;
  }
  // The main menu's options screen, shown and laid out in each language in turn.
  void InEachLanguageOfTheOptionsScreen(const std::function<void(engine::GameObject& screen)>& check) {
    engine::GameObject* screen = engine::GameObject::Find("MainMenu/OptionsPanel");
    // A failed ASSERT leaves only this function, which is why it returns void; the calling test
    // carries on after it.
    ASSERT_NE(screen, nullptr);
    screen->GetComponent<OptionsPanel>()->Show();
    for (const char* language : {"Russian", "English"}) {
      SCOPED_TRACE(language);
      hub().Proxy()->ApplyLanguage(language);
      // The step and the forced layout come between the switch and the check, so the check
      // measures the new language's texts. The screen is left in English, the last of the two.
      world.Step();
      engine::Canvas::ForceUpdateCanvases();
      check(*screen);
    }
  }
  IGameManager& hub() { return GameManager::Instance(); }
  int Item(const char* item) { return hub().Wallet()->GetWalletItem(item); }

  engine::testing::World world;
  // Set once the accept button has been tapped; from then on RunToMainMenu sends no more taps.
  bool tapped = false;
  // Keeps the age spinner to a single press, so later calls go on to Ok.
  bool ageTapped = false;
};

// Gives each test a directory named after it, so that one test's preferences do not turn another's
// first run into a restart.
class StartupScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = (std::filesystem::temp_directory_path() /
           ("tg-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    // Clears what an interrupted earlier run may have left under the same name, since stored
    // preferences would spoil the first-run checks.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // The test body's locals are gone by now, so no StartupRun is still using the directory.
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

// Gives the index of the first log line that contains the fragment, or SIZE_MAX if there is none.
// A missing line thus counts as later than all others: without the "ready" line, create < ready
// would pass but ready < menu would fail.
size_t IndexOf(const std::string& fragment) {
  const auto& lines = engine::Log::Recent();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text.find(fragment) != std::string::npos) return i;
  return SIZE_MAX;
}

TEST_F(StartupScenesTest, AFirstRunGrantsTheStartItemsAndAsksForConsent) {
  StartupRun run(dir);
  ASSERT_TRUE(run.RunToMainMenu());
  const size_t create = IndexOf("Создаём базовые объекты игры...");
  const size_t ready = IndexOf("Объекты игры созданы и готовы к инициализации");
  const size_t menu = IndexOf("Загружаем майн меню...");
  ASSERT_NE(create, SIZE_MAX);
  EXPECT_LT(create, ready);
  EXPECT_LT(ready, menu);
  EXPECT_LT(IndexOf("Показываем age gate"), menu);
  // The menu can be set up before the core reports that it is ready, so this waits on for that
  // line.
  ASSERT_TRUE(run.world.StepUntil([&] { return run.world.Logged("Ядро готово."); }, 1000));
  // The start-up scenes load directly through the engine: the room stays the one "Init" set.
  EXPECT_EQ(run.hub().RoomController()->GetCurrentRoom(), RoomType::init);

  EXPECT_TRUE(run.world.Logged("Это первый запуск, записываем дату"));
  EXPECT_TRUE(run.hub().TempVariables()->firstRun);
  EXPECT_EQ(run.Item(WalletItem::Rockets), 2);
  EXPECT_EQ(run.Item(WalletItem::Targets), 2);
  EXPECT_EQ(run.Item(WalletItem::Coins), 0);
  EXPECT_EQ(run.Item(WalletItem::CannonBombs), 3);
  IOptions& options = *run.hub().Options();
  // Holds only if the world's UTC clock still reads what it read when the date was stored;
  // advancing the clock earlier in this test would break it.
  EXPECT_DOUBLE_EQ(options.GetValue<double>(OptionName::FirstRunDate), run.world.clock().UtcNow());
  EXPECT_EQ(options.GetValue<std::string>(OptionName::InstallVersion), engine::Application::version());
  EXPECT_TRUE(options.GetValue<bool>(OptionName::Vibration));
  EXPECT_TRUE(UserPrivacy::GetSettings().gdprShown);

  // The main menu's event reaches every provider that takes custom events (Tenjin takes only its own
  // markers); GDPRShown went out before any provider existed.
  run.world.Step(10);
  for (const char* sdk : {"facebook", "engineAnalytics", "amplitude", "firebase", "devtodev"}) {
    // A file that does not exist reads as an empty string. That fails the search for
    // "aquariumScene" but would pass the one for "GDPRShown", so the first check also proves that
    // the provider wrote something.
    std::ifstream in(dir + "/analytics/" + sdk + ".jsonl");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("aquariumScene"), std::string::npos) << sdk << ": " << all;
    EXPECT_EQ(all.find("GDPRShown"), std::string::npos) << sdk;
  }
}

TEST_F(StartupScenesTest, TheMainMenuWaitsForTheConsentWindow) {
  StartupRun run(dir);
  // The false result means that the whole limit was used up with the consent window left
  // unanswered.
  EXPECT_FALSE(run.RunToMainMenu(/*acceptPrivacy=*/false));
  EXPECT_FALSE(run.world.Logged("Загружаем майн меню..."));
  EXPECT_TRUE(run.hub().IsInitiliazed());  // the services did not wait for it
}

TEST_F(StartupScenesTest, APlainRestartGrantsNothing) {
  {
    StartupRun first(dir);
    ASSERT_TRUE(first.RunToMainMenu());
    // Moves the count away from the 2 that a first run grants, so a second grant would show up
    // below.
    first.hub().Wallet()->SetWalletItem(WalletItem::Rockets, 1);
  }
  StartupRun second(dir);
  // With no one to answer a consent window, reaching the menu at all shows that none held it back.
  ASSERT_TRUE(second.RunToMainMenu(/*acceptPrivacy=*/false));  // consent was given before
  EXPECT_FALSE(second.world.Logged("Это первый запуск"));
  EXPECT_FALSE(second.world.Logged("Показываем age gate"));
  EXPECT_FALSE(second.hub().TempVariables()->firstRun);
  EXPECT_EQ(second.Item(WalletItem::Rockets), 1);
}

TEST_F(StartupScenesTest, APlayerWithProgressAndAnotherVersionIsAfterAnUpdate) {
  {
    StartupRun first(dir);
    ASSERT_TRUE(first.RunToMainMenu());
    // An update is recognised from two things together: progress, here a highest level of 12, and
    // a stored version that differs from the running one.
    first.hub().Wallet()->SetWalletItem(WalletItem::MaxLevelEng, 12);
    first.hub().Options()->SetValue(OptionName::LastInstallVersion, std::string("0.0.1"));
    // Switched off here so that finding it on again after the second start proves the update path
    // reset it.
    first.hub().Options()->SetValue(OptionName::CheckGeoForStore, false);
  }
  StartupRun second(dir);
  ASSERT_TRUE(second.RunToMainMenu());
  EXPECT_TRUE(second.world.Logged("Это первый запуск после обновления"));
  EXPECT_TRUE(second.hub().TempVariables()->firstSessionAfterUpdate);
  IOptions& options = *second.hub().Options();
  EXPECT_EQ(options.GetValue<std::string>(OptionName::LastInstallVersion), engine::Application::version());
  EXPECT_TRUE(options.GetValue<bool>(OptionName::CheckGeoForStore));
  EXPECT_EQ(second.Item(WalletItem::Rockets), 2);  // nothing granted again
}

TEST_F(StartupScenesTest, NoProgressButAStoredFirstRunDateIsNeither) {
  {
    StartupRun first(dir);
    ASSERT_TRUE(first.RunToMainMenu());
    // The version differs as in the test above, but no level is stored, so this is no update; the
    // date left by the first run keeps it from being a first run either.
    first.hub().Options()->SetValue(OptionName::LastInstallVersion, std::string("0.0.1"));
  }
  StartupRun second(dir);
  ASSERT_TRUE(second.RunToMainMenu());
  EXPECT_FALSE(second.world.Logged("Это первый запуск"));
  EXPECT_FALSE(second.hub().TempVariables()->firstSessionAfterUpdate);
}

TEST_F(StartupScenesTest, TheConsentCardSitsInTheMiddleAndTheMenuFollowsALanguageSwitch) {
  StartupRun run(dir);
  engine::Application::SetSystemLanguage("en");  // before the first frame chooses the language
  // Waits for the window without answering it, so that the card can be measured while it is open.
  ASSERT_TRUE(run.world.StepUntil(
      [] {
        WindowContainer* consent = WindowsManager::instance().FindWindowContainerByWinName("gdprPanel");
        return consent && consent->isShown();
      },
      3000));
  engine::Canvas::ForceUpdateCanvases();
  auto card = engine::GameObject::Find("Card")->transform().GetWorldCorners();
  EXPECT_FLOAT_EQ((card[0].x + card[2].x) / 2, 270);  // the centre of the 540 x 960 screen
  EXPECT_FLOAT_EQ((card[0].y + card[2].y) / 2, 480);
  // A 480 wide card on a 540 wide screen leaves 30 on each side, with its edges at 30 and 510.
  EXPECT_FLOAT_EQ(card[2].x - card[0].x, 480);

  // Carries on from the open window: nothing has been tapped yet, so this call answers it.
  ASSERT_TRUE(run.RunToMainMenu());
  // The same text object is read after each switch with no step between, so the caption has to
  // change in place and at once.
  engine::Text* play = engine::GameObject::Find("PlayButton")->GetComponentInChildren<engine::Text>();
  EXPECT_EQ(play->text(), "Play");
  run.hub().Proxy()->ApplyLanguage("Russian");
  EXPECT_EQ(play->text(), "Играть");
  run.hub().Proxy()->ApplyLanguage("English");
  EXPECT_EQ(play->text(), "Play");
}

// The logo loops "static1" while "Init" loads, then leaps once through "animation1" above "Init"; its
// curtain closes only after the leap, and the start-up goes on beneath it and through it.
TEST_F(StartupScenesTest, TheLogoLoopsThenLeapsOnceAndItsCurtainClosesWhileTheStartUpGoesOn) {
  struct Case {
    const char* device;
    const char* title;
  };
  for (const Case& c : {Case{"en", "Tideglass"}, Case{"ru", "Тайдгласс"}}) {
    SCOPED_TRACE(c.device);
    // Each language gets its own data directory; otherwise the second pass would find the first
    // one's preferences and not be a first run.
    const std::string data = dir + "/" + c.device;
    std::filesystem::create_directories(data);
    StartupRun run(data);
    engine::Application::SetSystemLanguage(c.device);
    run.world.Step(2);
    engine::GameObject* spine = engine::GameObject::Find("LogoCanvas/LogoSpine");
    ASSERT_NE(spine, nullptr);
    // Held in a Ref because the logo is destroyed later in the run; the Ref then tests false,
    // where a plain pointer would dangle.
    engine::Ref<LogoGraphic> logo(spine->GetComponent<LogoGraphic>());
    ASSERT_TRUE(logo);
    const TrackEntry* idle = logo->AnimationState().GetCurrent(0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->animationName, kLogoIdle);
    EXPECT_TRUE(idle->loop);
    EXPECT_EQ(engine::GameObject::Find("LogoCanvas/Logo")->GetComponent<engine::Text>()->text(), c.title);

    int leaps = 0;
    // Counts only completed intro animations; a completed round of any other animation adds 0.
    engine::Subscription completed = logo->AnimationState().Complete.Subscribe(
        [&](const TrackEntry& entry) { leaps += entry.animationName == kLogoIntro; });
    engine::Ref<engine::CanvasGroup> curtain(
        engine::GameObject::Find("LogoCanvas/Curtain")->GetComponent<engine::CanvasGroup>());
    // From here "Init" is the active scene while the logo's objects still exist, so both have to
    // be alive at once.
    ASSERT_TRUE(run.world.StepUntil([] { return engine::Scenes().activeScene().name() == kInitScene; }, 600));
    ASSERT_TRUE(logo) << "the logo stays above Init for its leap";
    const TrackEntry* intro = logo->AnimationState().GetCurrent(0);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->animationName, kLogoIntro);
    EXPECT_FALSE(intro->loop);

    float highest = 0;
    bool roseBeforeTheLeapEnded = false;
    ASSERT_TRUE(run.world.StepUntil(
        [&] {
          if (!curtain) return true;
          // Sampled once a step: any opacity seen before the leap has completed marks the order as
          // broken.
          roseBeforeTheLeapEnded |= curtain->alpha > 0 && leaps == 0;
          // The peak is recorded on the way, because the curtain no longer exists when the wait
          // ends. The last sample may come just before full opacity, so the check below asks for
          // more than 0.9, not for 1.
          highest = std::max(highest, curtain->alpha);
          return false;
        },
        600))
        << "the logo goes once its curtain has closed";
    EXPECT_FALSE(roseBeforeTheLeapEnded);
    EXPECT_EQ(leaps, 1);
    EXPECT_GT(highest, 0.9f);
    EXPECT_TRUE(run.RunToMainMenu());
  }
}

// An offer that is always due and stays open until the test closes it.
struct DueOffer final : IAdRules {
  // Number of times the offer was opened, which lets a test tell "not yet" from "once".
  int shown = 0;
  // The callback handed over by the game, kept instead of called. It is empty until the offer has
  // been shown, and calling it then would throw.
  std::function<void()> close;
  bool ItIsTimeToOffer() override { return true; }
  void ShowNoAdsOffer(std::function<void()> onClose) override {
    ++shown;
    close = std::move(onClose);
  }
  bool NeedToShowAlterStoreNotice() override { return false; }
  // Shows nothing and reports false at once, so a caller waiting for the callback is not left
  // hanging.
  void ShowInterstitial(AnalyticsPlace, int, std::function<void(bool)> after, bool) override {
    if (after) after(false);
  }
};

TEST_F(StartupScenesTest, ADueOfferOpensBehindTheBlockPanelAndItsCloseFreesTheMenu) {
  StartupRun run(dir);
  ASSERT_TRUE(run.RunToMainMenu());
  auto rules = std::make_unique<DueOffer>();
  // The pointer is taken before ownership moves to the game state tools, and is valid only while
  // they keep these rules.
  DueOffer* offer = rules.get();
  run.hub().GameStateTools()->SetAdRules(std::move(rules));
  ASSERT_FALSE(run.hub().TempVariables()->startSession);  // the first menu of the run started the session

  // Enters the menu a second time, now with the offer due and the session already started.
  engine::Scenes().LoadScene(kMainMenuScene);
  ASSERT_TRUE(
      run.world.StepUntil([] { return engine::GameObject::Find("MainMenu/BlockPanel") != nullptr; }, 10));
  // Brackets the delay before the offer: none after 0.9 s, one after 1.1 s, so it opens about a
  // second after the panel appears.
  run.world.StepFor(0.9);
  EXPECT_EQ(offer->shown, 0);
  run.world.StepFor(0.2);
  ASSERT_EQ(offer->shown, 1);
  EXPECT_NE(engine::GameObject::Find("MainMenu/BlockPanel"), nullptr) << "the offer is still open";
  offer->close();
  // No step comes between closing and this check, so the panel has to be gone as soon as the
  // callback returns.
  EXPECT_EQ(engine::GameObject::Find("MainMenu/BlockPanel"), nullptr);
}

// The screen as the game builds it: every text of both pages fits its box in either language.
TEST_F(StartupScenesTest, EveryTextOfTheOptionsScreenFitsItsBoxInBothLanguages) {
  StartupRun run(dir);
  ASSERT_TRUE(run.RunToMainMenu());
  run.InEachLanguageOfTheOptionsScreen([](engine::GameObject& screen) {
    const std::vector<engine::Text*> texts = screen.GetComponentsInChildren<engine::Text>(true);
    // Guards against a lookup that finds few or no texts, for which the loop below would pass
    // without checking much.
    EXPECT_GT(texts.size(), 12u);
    for (engine::Text* text : texts) {
      const engine::TextLayout& layout = text->Layout();
      EXPECT_FALSE(layout.truncated) << text->text();
      EXPECT_EQ(layout.lines.size(), 1u) << text->text();
      for (const engine::TextLine& line : layout.lines)
        EXPECT_LE(line.width, text->transform().rect().width + 0.5f) << text->text();
    }
  });
}

// Each caption fitted on its own, the long privacy-policy caption stood out smaller than its neighbours.
TEST_F(StartupScenesTest, TheServiceButtonsOfTheOptionsScreenShareOneCaptionSize) {
  StartupRun run(dir);
  ASSERT_TRUE(run.RunToMainMenu());
  run.InEachLanguageOfTheOptionsScreen([](engine::GameObject& screen) {
    engine::GameObject* tab = screen.FindDescendant("SettsTab");
    ASSERT_NE(tab, nullptr);
    std::vector<int> sizes;
    for (engine::Text* caption : tab->FindDescendant("Services")->GetComponentsInChildren<engine::Text>())
      sizes.push_back(caption->Layout().fontSize);
    // One caption would trivially match itself, and front() needs a list that is not empty.
    ASSERT_GE(sizes.size(), 2u);
    // Compares the number of captions equal to the first with the total: 18, 18, 16 gives 2
    // against 3 and fails.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), static_cast<long>(sizes.size()));
  });
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

TEST_F(StartupScenesTest, TheAquariumShowsTheOwnedFishPaysAtATapAndANewFishJoinsWhenItsWindowCloses) {
  {
    // The first run only prepares the stored fish. The block ends it, so the second run has to
    // build the aquarium from what was saved.
    StartupRun first(dir);
    ASSERT_TRUE(first.RunToMainMenu());
    EXPECT_FALSE(engine::GameObject::Find("goldFish")) << "a fresh install owns no fish";
    AquariumUnits::StorePlayerAquariumUnit(StoredAquariumUnit(AquariumUnitType::goldFish, 7, true));
    AquariumUnits::StorePlayerAquariumUnit(StoredAquariumUnit(AquariumUnitType::turtle, 0, true));
    AquariumUnits::StorePlayerAquariumUnit(StoredAquariumUnit(AquariumUnitType::seaHorse, 0, true));
  }
  StartupRun run(dir);
  ASSERT_TRUE(run.RunToMainMenu(/*acceptPrivacy=*/false));
  run.world.Step();
  for (const char* shown : {"goldFish", "goldFishBack", "turtle"})
    EXPECT_TRUE(engine::GameObject::Find(shown));
  // The fish that is not owned yet serves as the counter-check; it joins further down.
  EXPECT_FALSE(engine::GameObject::Find("blueFish"));
  engine::GameObject* gold = engine::GameObject::Find("goldFish");
  ASSERT_TRUE(gold);
  EXPECT_TRUE(gold->FindChild("Coin")->activeSelf());
  // Later checks are relative to this balance: the gold fish adds 1 and the sea horse 5, which
  // makes 6.
  const int coins = run.Item(WalletItem::Coins);
  ASSERT_TRUE(run.Tap("goldFish"));
  run.world.Step();
  EXPECT_EQ(run.Item(WalletItem::Coins), coins + 1) << "credited at the tap, before the coin has flown";
  EXPECT_FALSE(gold->FindChild("Coin")->activeSelf());
  ASSERT_TRUE(run.Tap("seaHorse"));  // it can be dragged, and a tap still collects
  run.world.Step();
  EXPECT_EQ(run.Item(WalletItem::Coins), coins + 6);
  {
    engine::GameObject* horse = engine::GameObject::Find("seaHorse");
    const engine::Vector3 from = horse->transform().position();
    engine::InputState& input = run.world.engine().input();
    input.QueuePointer({from.x, from.y}, true);
    run.world.Step();
    // Ten moves of 30 with a step after each carry the pointer 300 to the right as a drag over
    // several frames. The check below asks for more than 250, since the sea horse need not end
    // exactly under the pointer.
    for (int i = 1; i <= 10; ++i) {
      input.QueuePointer({from.x + 30.f * i, from.y}, true);
      run.world.Step();
    }
    input.QueuePointer({from.x + 300, from.y}, false);
    run.world.StepFor(1.2);
    EXPECT_GT(horse->transform().position().x, from.x + 250) << "dragged and flung to the right";
    EXPECT_EQ(run.Item(WalletItem::Coins), coins + 6) << "a drag is no tap";
  }

  // Stored before the window opens, so the fish is already owned when closing the window brings it
  // into the aquarium.
  AquariumUnits::StorePlayerAquariumUnit(StoredAquariumUnit(AquariumUnitType::blueFish, 0, true));
  ASSERT_TRUE(ShowNewAquariumUnitWindow(AquariumUnitType::blueFish, true));
  ASSERT_TRUE(run.world.StepUntil([] { return engine::GameObject::Find("AquariumButton"); }, 120));
  EXPECT_TRUE(engine::GameObject::Find("Graphic")->FindChild("Root")) << "the window shows the fish's rig";
  run.world.StepFor(0.5);
  ASSERT_TRUE(run.Tap("AquariumButton"));
  run.world.Step();
  ASSERT_TRUE(run.world.StepUntil([] { return engine::GameObject::Find("blueFish"); }, 120));
  EXPECT_TRUE(engine::GameObject::Find("MainMenu")) << "in the aquarium the button only closes the window";
  // Gives the event time to reach the analytics file before it is read.
  run.world.Step(10);
  std::ifstream events(dir + "/analytics/engineAnalytics.jsonl");
  const std::string sent((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
  EXPECT_NE(sent.find("gotFish"), std::string::npos) << sent;
  EXPECT_NE(sent.find("blueFish"), std::string::npos) << sent;

  // The no-ads purchase's sea horse shows a moment after its wallet flag changes.
  AquariumUnits::StorePlayerAquariumUnit(StoredAquariumUnit(AquariumUnitType::herbFish, 0, true));
  run.hub().Wallet()->SetWalletItem(WalletItem::NoAdsOfferSeahorse, 1);
  // Neither storing the fish nor setting the flag shows it at once; it has to appear within the
  // next 0.2 s.
  EXPECT_FALSE(engine::GameObject::Find("herbFish"));
  run.world.StepFor(0.2);
  EXPECT_TRUE(engine::GameObject::Find("herbFish"));
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// The drag word at the main menu: at the session start only with showOnSessionStart, on every later entry
// of the menu when its level flow conditions hold.
TEST_F(StartupScenesTest, TheMainMenuOffersTheDragWordAtTheSessionStartOnlyWhenItsDocumentSaysSo) {
  // Each setting runs in its own data directory, so both passes are first runs. Level and pause
  // limits are 0 in the document, which leaves showOnSessionStart as the difference between them.
  for (bool onStart : {true, false}) {
    SCOPED_TRACE(onStart ? "showOnSessionStart" : "not at the session start");
    const std::string data = dir + (onStart ? "/on" : "/off");
    StartupRun run(data);
    *SettingsController::Current().settings.Field(SettName::dragWordSettings) =
        std::string(R"({"off":false,"minLevel":0,"timeBetweenInSec":0,"showOnSessionStart":)") +
        (onStart ? "true" : "false") + "}";
    ASSERT_TRUE(run.RunToMainMenu());
    run.world.Step(30);
    EXPECT_EQ(engine::GameObject::Find("dragWordWindow") != nullptr, onStart);
    // Only the switched-off case goes on, to show that the setting holds the window back at the
    // session start and not for good.
    if (onStart) continue;
    engine::Scenes().LoadScene(kMainMenuScene);  // back in the menu later in the run
    ASSERT_TRUE(
        run.world.StepUntil([] { return engine::GameObject::Find("dragWordWindow") != nullptr; }, 300));
  }
}

}  // namespace
}  // namespace tg
