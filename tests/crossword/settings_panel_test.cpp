/*
 * Drives a SettingsPanel in a three-level crossword scene by calling its button handlers directly,
 * then reads the effects back from captions, wallet and option storage, timers, preferences and
 * the log. The fixture boots the game, builds the scene and wires the panel's fields by hand with
 * the panel hidden, so tests that need the chooser, the captions or the hiding call OpenSettings
 * first. Two tests at the end need no scene and check how a store link and an install referrer
 * report are put together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/options.h"
#include "core/proxy.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "crossword/settings_panel.h"
#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "meta/aquarium_units.h"
#include "tests/crossword/controller_fixture.h"

namespace tg::testing {
namespace {

class SettingsPanelTest : public ControllerTest {
 protected:
  void SetUp() override {
    // Each level holds one word of its own, so the first word on the board is enough to tell which
    // level was started.
    Boot({Level({{"КОТ", 0, 0}}), Level({{"СОК", 0, 0}}), Level({{"ТОК", 0, 0}})}, "КОТ:\nСОК:\nТОК:\n");
    BuildScene();
    engine::GameObject* go = controller->gameObject();
    panel = go->AddComponent<SettingsPanel>();
    engine::GameObject* main = engine::GameObject::Create("SettingsPanel");
    // Hidden from the start, so that finding it active later proves OpenSettings showed it.
    main->SetActive(false);
    panel->mainPanel = main;
    panel->levelNumber = engine::GameObject::Create("Level", main)->AddComponent<engine::Text>();
    panel->slider = engine::GameObject::Create("Slider", main)->AddComponent<engine::Slider>();
    panel->restorePurchaseButtonText =
        engine::GameObject::Create("Restore", main)->AddComponent<engine::Text>();
    panel->skipRewardedButtonText = engine::GameObject::Create("Skip", main)->AddComponent<engine::Text>();
  }
  IOptions& Options() { return *hub->Options(); }
  IWallet& Wallet() { return *hub->Wallet(); }

  SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, TheChooserStartsAtTheCurrentLevelAndStaysInsideTheLoadedOnes) {
  panel->OpenSettings();
  EXPECT_TRUE(panel->mainPanel->activeSelf());
  EXPECT_EQ(panel->allLevels, 3);
  EXPECT_EQ(panel->levelNumber->text(), "1");
  EXPECT_EQ(panel->slider->minValue(), 1);
  EXPECT_EQ(panel->slider->maxValue(), 3);
  // The chooser is already at 1, so a step back must leave it there and not reach 0.
  panel->Prev();
  EXPECT_EQ(panel->ln, 1);
  // Five steps from 1 would reach 6; with three levels loaded the chooser has to stop at 3.
  for (int i = 0; i < 5; ++i) panel->Next();
  EXPECT_EQ(panel->ln, 3);
  EXPECT_EQ(panel->levelNumber->text(), "3");
  panel->slider->SetValue(2.6f);
  panel->Slider();
  EXPECT_EQ(panel->ln, 3) << "a whole-number slider rounds";
  // With rounding off the slider keeps 2.6, so this pass shows the handler's own conversion: it
  // cuts 2.6 to 2, where rounding would give 3.
  panel->slider->SetWholeNumbers(false);
  panel->slider->SetValue(2.6f);
  panel->Slider();
  EXPECT_EQ(panel->ln, 2) << "the value without its fraction";
}

TEST_F(SettingsPanelTest, StartGameInLevelPlaysTheChosenLevelAndCompleteCurrentWinsIt) {
  panel->OpenSettings();
  panel->Next();
  panel->Next();
  panel->StartGameInLevel();
  EXPECT_FALSE(panel->mainPanel->activeSelf());
  // The scene's own start counts as the first, so the second is the one the panel caused. Waiting
  // for Playable as well keeps the level checks and the forced win from running in the middle of a
  // start.
  ASSERT_TRUE(world.StepUntil([&] { return Count("start") == 2 && Playable(); }, 600));
  EXPECT_EQ(Progress().GetCurrentLevelId(), 3);
  EXPECT_EQ(controller->GetWordsData().words.front().text, "ТОК");
  panel->OpenSettings();
  panel->CompleteCurrent();
  EXPECT_FALSE(panel->mainPanel->activeSelf());
  EXPECT_EQ(Count("win"), 1);
}

TEST_F(SettingsPanelTest, EachFlipRaisesTheChangeEventAndTheCaptionFollows) {
  std::vector<std::string> changed;
  // Subscribed before the panel opens, so the exact list compared below also shows that opening
  // raises no event.
  auto sub = Options().onItemUpdated().Subscribe([&](const std::string& key) { changed.push_back(key); });
  panel->OpenSettings();
  const std::string first = panel->restorePurchaseButtonText->text();
  EXPECT_EQ(first, Translate("devRestorePurchases") + "ON") << "restoring is on by default";
  panel->RestorePurchasesButton();
  EXPECT_EQ(panel->restorePurchaseButtonText->text(), Translate("devRestorePurchases") + "OFF");
  panel->RestorePurchasesButton();
  EXPECT_EQ(panel->restorePurchaseButtonText->text(), first);
  // Compared before the skip switch is touched, so two flips must give exactly two entries, both
  // with the same key.
  EXPECT_EQ(changed, (std::vector<std::string>{"RestorePurchases", "RestorePurchases"}));
  EXPECT_EQ(panel->skipRewardedButtonText->text(), Translate("devSkipRewarded") + "OFF");
  panel->SkipRewardedButton();
  EXPECT_EQ(panel->skipRewardedButtonText->text(), Translate("devSkipRewarded") + "ON");
  // The stored option is read as well as the caption, so a caption that changed without the value
  // being saved would fail here.
  EXPECT_TRUE(Options().GetValue<bool>(OptionName::SkipRewarded));
}

TEST_F(SettingsPanelTest, TheSwitchesFlipTheirStoredFlagAndLogTheNewValue) {
  struct Case {
    // Built from a member function pointer, so the panel is passed as the first argument:
    // c.flip(*panel).
    std::function<void(SettingsPanel&)> flip;
    bool wallet;
    const char* key;
    const char* logOn;
  };
  const Case cases[] = {
      {&SettingsPanel::SwitchDisableInterstitial, true, WalletItem::DisableInterstitial,
       "Interstitials disabled: True"},
      {&SettingsPanel::UseTestPush, false, OptionName::UseTestPush, "Use test push:True"},
      {&SettingsPanel::YoomoneySandbox, false, OptionName::YoomoneySandbox, "yoomoney sandbox:True"},
      {&SettingsPanel::SwitchApplovinDebugger, false, OptionName::ApplovinDebugger, "ApplovinDebugger:True"},
  };
  for (const Case& c : cases) {
    // The wallet and the options have different types, so one branch is cast to the shared base to
    // give the conditional a single type. A new row must set `wallet` to match the storage its
    // handler writes to, or the checks read the wrong one.
    IActiveStorage& storage = c.wallet ? static_cast<IActiveStorage&>(Wallet()) : Options();
    EXPECT_FALSE(storage.GetValue<bool>(c.key)) << c.key << " is off when absent";
    c.flip(*panel);
    EXPECT_TRUE(storage.GetValue<bool>(c.key)) << c.key;
    EXPECT_EQ(Logs(c.logOn), 1) << c.logOn;
    // The second flip must bring the flag back to false, which tells a toggle from a handler that
    // just sets true.
    c.flip(*panel);
    EXPECT_FALSE(storage.GetValue<bool>(c.key)) << c.key;
  }
}

TEST_F(SettingsPanelTest, CoinsRocketsAndTheFishInProgress) {
  // Balances are read first and only the differences are checked, so the starting amounts don't
  // matter.
  const int coins = Wallet().GetWalletItem(WalletItem::Coins);
  const int rockets = Wallet().GetWalletItem(WalletItem::Rockets);
  panel->AddCoins();
  panel->AddRockets();
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), coins + 50);
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Rockets), rockets + 10);

  // Taken before AddFish, because afterwards the unit in progress may be another one. The log line
  // and the owned list are both compared with this earlier unit.
  const std::optional<StoredAquariumUnit> current = AquariumUnits::GetCurrentProgressUnitOrNull();
  ASSERT_TRUE(current);
  panel->AddFish();
  EXPECT_EQ(Logs(std::string("Добавлена рыбка: ") + ToString(current->unitType)), 1);
  const std::vector<AquariumUnitType> owned = AquariumUnits::GetActiveUnits();
  EXPECT_NE(std::find(owned.begin(), owned.end(), current->unitType), owned.end());
}

TEST_F(SettingsPanelTest, AddFishWithEveryFishCompleteChangesNothing) {
  std::vector<StoredAquariumUnit> all;
  // Stores each unit that isn't special at its full levelsCount, which leaves AddFish no unit to
  // hand out and sends it down its "nothing available" path.
  for (const UnitSettings& row : AquariumSettings::GetSettings().unitsSettings)
    if (!IsSpecialFish(row.unitType)) all.emplace_back(row.unitType, row.levelsCount, true);
  AquariumUnits::SaveStoreUnits(all);
  // The raw stored text is kept, so a change to any unit in it would show, not just a different
  // number of units.
  const std::string before = engine::PlayerPrefs::GetString(AquariumUnits::STORAGE);
  panel->AddFish();
  EXPECT_EQ(Logs("Нет доступных рыбок"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString(AquariumUnits::STORAGE), before);
}

TEST_F(SettingsPanelTest, ResetFishTimersRemovesTheFiveFishTimersOnly) {
  ITimerManager& timers = *hub->TimerManager();
  const char* fish[] = {"goldFish_Timer", "blueYellowFish_Timer", "yellowFish_Timer", "blueFish_Timer",
                        "seaHorse_Timer"};
  for (const char* id : fish) timers.CreateTimerOrUpdateExists(id, 600);
  // A sixth timer of the same name pattern shows that the reset goes by particular units and not
  // by the "_Timer" ending.
  timers.CreateTimerOrUpdateExists("turtle_Timer", 600);
  panel->ResetFishTimers();
  for (const char* id : fish) EXPECT_EQ(timers.GetTimerOrNull(id), nullptr) << id;
  EXPECT_NE(timers.GetTimerOrNull("turtle_Timer"), nullptr);
  EXPECT_EQ(SettingsPanel::GetUnitTimerName(AquariumUnitType::seaHorse), "seaHorse_Timer");
}

TEST_F(SettingsPanelTest, ResetSavesDeletesEveryPreference) {
  // Makes sure a Wallet entry exists before the reset; without it the missing key afterwards would
  // prove nothing.
  Wallet().AddWalletItem(WalletItem::Coins, 5);
  ASSERT_TRUE(engine::PlayerPrefs::HasKey("Wallet"));
  panel->ResetSaves();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Wallet"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerData"));
  EXPECT_EQ(Logs("Все сохранения сброшены"), 1);
}

TEST_F(SettingsPanelTest, TheWindowOpenersWaitASecondAfterThePanelHides) {
  for (CanvasWins id : {CanvasWins::dragWordWindow, CanvasWins::piratesWindow})
    engine::Resources::RegisterTemplate(std::string("Windows/Wins/") + ToString(id),
                                        [id](engine::GameObject& root) {
                                          root.SetName(ToString(id));
                                          root.AddComponent<Win_Instant>()->destroyAfterClose = true;
                                        });
  auto shown = [](CanvasWins id) {
    WindowContainer* w = WindowsManager::instance().FindWindowContainerByWinName(ToString(id));
    // A window that has not been created yet has no container and counts as not shown, so this can
    // be asked before the opener fires.
    return w && w->isShown();
  };
  panel->OpenSettings();
  panel->DragWordGameButton();
  EXPECT_FALSE(panel->mainPanel->activeSelf());
  // 0.9 s falls just short of the one-second wait, and the next 0.3 s brings the total to 1.2 s,
  // just past it.
  world.StepFor(0.9);
  EXPECT_FALSE(shown(CanvasWins::dragWordWindow));
  world.StepFor(0.3);
  EXPECT_TRUE(shown(CanvasWins::dragWordWindow));

  panel->SharkGameButton();
  // Read before any time is stepped, so the timer must already be up as soon as the button handler
  // returns.
  Timer* timer = hub->TimerManager()->GetTimerOrNull("PiratesTimer");
  ASSERT_TRUE(timer);
  EXPECT_TRUE(timer->IsTimeUp());
  world.StepFor(1.2);
  EXPECT_TRUE(shown(CanvasWins::piratesWindow));
}

TEST(StorePage, TheLinkTakesTheConfiguredValues) {
  StorePageConfig c;
  c.appId = "com.example.game";
  EXPECT_EQ(c.Url(), "market://details?id=com.example.game&hl=ru");
  // Letters, digits and the hyphen pass through unchanged, while the space becomes %20 and &
  // becomes %26; a bare & would start another parameter. The first check shows that an empty value
  // leaves the parameter out altogether.
  c.ah = "aB3-x y&z";
  EXPECT_EQ(c.Url(), "market://details?id=com.example.game&hl=ru&ah=aB3-x%20y%26z");
}

TEST(InstallReferrer, TheReportNamesOnlyWhatTheAnswerHolds) {
  struct Case {
    InstallReferrerDetails details;
    std::vector<std::string> lines;
  };
  InstallReferrerDetails failed;
  failed.error = true;
  failed.responseCode = 2;
  // A copy of the failed answer, so the two cases differ only in the message, whose line has to
  // come before the response code.
  InstallReferrerDetails thrown = failed;
  thrown.exceptionMessage = "service gone";
  InstallReferrerDetails some;
  some.installReferrer = "utm_source=mail";
  some.installBeginTimestampSeconds = 1700000000;
  // Set to false on purpose: it still earns a "False" line, while fields left unset give no line
  // at all.
  some.googlePlayInstantParam = false;
  const Case cases[] = {
      {failed, {"Install referrer details received!", "Error occurred!", "Response code: 2"}},
      {thrown,
       {"Install referrer details received!", "Error occurred!", "Exception message: service gone",
        "Response code: 2"}},
      {some,
       {"Install referrer details received!", "Install referrer: utm_source=mail",
        "Install begin timestamp: 1700000000", "Google Play instant: False"}},
      {{}, {"Install referrer details received!"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    std::vector<bool> errors;
    for (const ReportLine& line : InstallReferrerReport(c.details)) {
      texts.push_back(line.text);
      errors.push_back(line.error);
    }
    EXPECT_EQ(texts, c.lines);
    // Only the heading of a failure carries the error flag; the message and response code under it
    // are ordinary lines.
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(errors[i], texts[i] == "Error occurred!") << texts[i];
  }
}

}  // namespace
}  // namespace tg::testing
