/*
 * Checks what GameStateTools decides between levels and which counters it keeps. A press of Next
 * goes through game completion, the no-ads offer, the store notice, the try-a-duel window and the
 * interstitial in that order; the first that applies settles the outcome, and the callback tells
 * whether the next level starts. Ad rules with preset answers and bare window templates let a test
 * see which step was reached and end the advertisement itself. Other tests cover the highest
 * level, the duel count, the session-start event and abandoned duels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ad_rules.h"
#include "core/analytics_controller.h"
#include "core/analytics_data.h"
#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/stat_controller.h"
#include "core/temp_variables.h"
#include "core/wallet.h"
#include "engine/core/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "hub/game_parts.h"
#include "tests/core/hub_objects.h"
#include "ui/win_instant.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

// Ad and offer rules whose answers a test sets; the interstitial's answer is held until the test gives it.
struct ScriptedAdRules final : IAdRules {
  bool offerDue = false;
  bool alterStoreDue = false;
  int offersShown = 0;
  std::vector<int> interstitialLevels;
  // Calling this ends the advertisement, with the bool as its result. Tests take it with
  // std::exchange, which empties it before the call, so one advertisement cannot be answered
  // twice.
  std::function<void(bool)> pendingAfter;

  bool ItIsTimeToOffer() override { return offerDue; }
  void ShowNoAdsOffer(std::function<void()>) override { ++offersShown; }
  bool NeedToShowAlterStoreNotice() override { return alterStoreDue; }
  void ShowInterstitial(AnalyticsPlace place, int levelId, std::function<void(bool)> after, bool) override {
    EXPECT_EQ(place, AnalyticsPlace::nextLevel);
    interstitialLevels.push_back(levelId);
    pendingAfter = std::move(after);
  }
};

class LevelFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::InstallParts(std::make_unique<GameParts>());
    hub = testing::BuildHubObjects(world);
    ASSERT_NE(hub, nullptr);
    tools = hub->GameStateTools();
    auto owned = std::make_unique<ScriptedAdRules>();
    // The raw pointer is taken before ownership moves to the tools and is good only while they
    // hold these rules.
    rules = owned.get();
    tools->SetAdRules(std::move(owned));
    for (CanvasWins id : {CanvasWins::duelTryWindow, CanvasWins::alterStoreWindow}) {
      engine::Resources::RegisterTemplate(std::string("Windows/Wins/") + ToString(id),
                                          [id](engine::GameObject& root) {
                                            root.SetName(ToString(id));
                                            root.AddComponent<Win_Instant>()->destroyAfterClose = true;
                                          });
    }
  }

  void SetLevel(int level) { hub->GameObjects()->PlayerProgress()->SetCurrentLevelId(level); }
  // A window counts as open only while it is shown and not closing, so one opened in this frame or
  // on its way out gives null.
  WindowContainer* Window(CanvasWins id) const {
    WindowContainer* window = WindowsManager::instance().FindWindowContainerByWinName(ToString(id));
    return window && window->isShown() && !window->isClosing() ? window : nullptr;
  }
  bool WindowOpen(CanvasWins id) const { return Window(id) != nullptr; }
  // One Next press; `answer` stays none while the flow is still waiting.
  void PressNext() {
    // Clears the answer of an earlier press, so an old true cannot pass for a new one. The
    // callback may run during the call or later, when the advertisement ends.
    answer.reset();
    tools->CheckEventsBeforeNextLevel([this](bool startNext) { answer = startNext; });
  }

  engine::testing::World world;
  GameManager* hub = nullptr;
  GameStateTools* tools = nullptr;
  ScriptedAdRules* rules = nullptr;
  std::optional<bool> answer;
};

TEST_F(LevelFlowTest, OnlyTheFirstDueEventOpensAtANextPress) {
  struct Case {
    const char* name;
    bool gameComplete, offer, alterStore;
    int level, duelTimes;
    bool startNext;
    int offers;
    std::optional<CanvasWins> window;
    bool interstitial;
  };
  // Each of the first rows takes away the event that won the row before, which proves the order.
  // Level 11 opens the duel window and level 10 does not; a single duel played is enough to keep
  // it shut at level 40.
  const Case cases[] = {
      {"game complete skips everything", true, true, true, 40, 0, true, 0, std::nullopt, false},
      {"the no-ads offer goes before the rest", false, true, true, 40, 0, false, 1, std::nullopt, false},
      {"the store notice goes before the duel", false, false, true, 40, 0, false, 0,
       CanvasWins::alterStoreWindow, false},
      {"the try-a-duel window above its level", false, false, false, 11, 0, false, 0,
       CanvasWins::duelTryWindow, false},
      {"not at its level", false, false, false, 10, 0, true, 0, std::nullopt, true},
      {"not after a duel", false, false, false, 40, 1, true, 0, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (CanvasWins id : {CanvasWins::duelTryWindow, CanvasWins::alterStoreWindow})
      if (WindowContainer* open = Window(id)) WindowsManager::instance().CloseWindow(*open);
    world.Step(2);
    // The window is shown once per installation. With the mark left from the row that opened it,
    // the last two rows would find it shut for that reason and prove nothing about level or duel
    // count.
    engine::PlayerPrefs::DeleteKey(GameStateTools::kShowTryDuelKey);
    hub->TempVariables()->gameComplete = c.gameComplete;
    hub->TempVariables()->needToCheckInterstitial = true;
    rules->offerDue = c.offer;
    rules->alterStoreDue = c.alterStore;
    rules->offersShown = 0;
    rules->interstitialLevels.clear();
    SetLevel(c.level);
    tools->SetDuelTimes(c.duelTimes);

    PressNext();
    // Only the rows that reach the interstitial have a callback here. It reports false, and the
    // next level still starts.
    if (rules->pendingAfter) std::exchange(rules->pendingAfter, nullptr)(false);
    world.Step(2);  // a window shows one frame after it is opened

    // A row that opens something expects the answer false, not none: the flow replies that the
    // level does not start instead of staying silent.
    EXPECT_EQ(answer, std::optional<bool>(c.startNext));
    EXPECT_EQ(rules->offersShown, c.offers);
    for (CanvasWins id : {CanvasWins::duelTryWindow, CanvasWins::alterStoreWindow})
      EXPECT_EQ(WindowOpen(id), c.window == id) << ToString(id);
    EXPECT_EQ(rules->interstitialLevels, c.interstitial ? std::vector<int>{c.level} : std::vector<int>{});
    EXPECT_FALSE(hub->TempVariables()->needToCheckInterstitial);
  }
}

TEST_F(LevelFlowTest, TheNextLevelWaitsForTheInterstitialAndRunsAtNormalSpeed) {
  SetLevel(5);
  // Time stands still before the press; the end of the advertisement has to bring the scale back
  // to 1.
  world.SetTimeScale(0);
  PressNext();
  EXPECT_FALSE(answer.has_value()) << "nothing starts while the advertisement runs";
  ASSERT_TRUE(rules->pendingAfter);
  std::exchange(rules->pendingAfter, nullptr)(true);
  EXPECT_EQ(answer, std::optional<bool>(true));
  EXPECT_EQ(world.engine().time().timeScale, 1);
}

TEST_F(LevelFlowTest, TheTryADuelWindowOpensOncePerInstallationAndPerLanguageCount) {
  SetLevel(12);
  hub->SetGameLanguage(GameLanguage::Russian);
  // Three duels are counted for Russian; English still has 0, which is what lets the window open
  // below.
  tools->SetDuelTimes(3);
  hub->SetGameLanguage(GameLanguage::English);
  EXPECT_EQ(tools->GetDuelTimes(), 0) << "the duel count is kept per language";
  EXPECT_TRUE(tools->ShowTryDuel());
  world.Step(2);
  EXPECT_TRUE(WindowOpen(CanvasWins::duelTryWindow));
  EXPECT_FALSE(tools->ShowTryDuel()) << "shown once, never again";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DuelTimes_Russian"), 3);
}

TEST_F(LevelFlowTest, AMissingWindowIsNotCountedAsShown) {
  // Takes away the template the fixture registered, so the window cannot be built. The shown mark
  // then has to stay 0, or the single showing would be used up without the player seeing it.
  engine::Resources::RegisterTemplate("Windows/Wins/duelTryWindow", nullptr);
  SetLevel(12);
  EXPECT_FALSE(tools->ShowTryDuel());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameStateTools::kShowTryDuelKey), 0);
}

TEST_F(LevelFlowTest, TheMaximumLevelOnlyRisesAndIsKeptPerLanguage) {
  IWallet& wallet = *hub->Wallet();
  wallet.SetWalletItem(WalletItem::MaxLevelEng, 15);
  wallet.SetWalletItem(WalletItem::MaxLevelRus, 3);
  std::vector<std::string> heard;
  engine::Subscription sub =
      wallet.onItemUpdated().Subscribe([&](const std::string& item) { heard.push_back(item); });

  // 12 is below 15, so the level stays and no listener is told. The total is the higher of the two
  // languages, 15, not their sum of 18.
  tools->UpdateMaxLevel(12, GameLanguage::English);
  EXPECT_EQ(tools->GetMaxLevel(GameLanguage::English), 15);
  EXPECT_EQ(tools->GetTotalMaxLevel(), 15);
  EXPECT_TRUE(heard.empty());

  // 4 is above the 3 of Russian, though below the 15 of English: the comparison is made within the
  // language.
  tools->UpdateMaxLevel(4, GameLanguage::Russian);
  EXPECT_EQ(tools->GetMaxLevel(GameLanguage::Russian), 4);
  EXPECT_EQ(tools->GetMaxLevel(GameLanguage::English), 15);
  EXPECT_EQ(heard, std::vector<std::string>{WalletItem::MaxLevelRus}) << "wallet listeners hear the rise";
}

// Keeps the custom events an initialised analytics controller hands to its providers.
struct RecordingProvider final : IAnalyticsProvider {
  std::vector<std::pair<std::string, AnalyticsData>>* sent;
  explicit RecordingProvider(std::vector<std::pair<std::string, AnalyticsData>>* sent) : sent(sent) {}
  void Init(bool, std::function<void()> onComplete) override { onComplete(); }
  void UpdatePrivacy() override {}
  void SendCustomEvent(const std::string& name, const AnalyticsData* data) override {
    // The data may be null, which is kept as an empty set; otherwise it is copied, so the test can
    // read it after the call.
    sent->emplace_back(name, data ? *data : AnalyticsData());
  }
  void SendProgressEvent(AnalyticsProgressionStatus, int) override {}
  ProviderName GetProviderName() const override { return ProviderName::dev2dev; }
  void Flush() override {}
};

TEST_F(LevelFlowTest, TheSessionStartIsReportedOncePerRunWithItsParametersInOrder) {
  std::vector<std::pair<std::string, AnalyticsData>> sent;
  IAnalyticsController& analytics = *hub->AnalyticsController();
  analytics.AddProvider(std::make_unique<RecordingProvider>(&sent));
  bool ready = false;
  analytics.InitProviders(false, [&] { ready = true; });
  ASSERT_TRUE(world.StepUntil([&] { return ready; }, 10));
  hub->Wallet()->SetWalletItem(WalletItem::Coins, 40);
  SetLevel(7);

  // The first call uses up the startSession flag, which is false at the end, so the second sends
  // nothing.
  tools->LogStartSession();
  tools->LogStartSession();

  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, "startSession");
  std::vector<std::string> keys;
  // Comparing the keys as a list checks their number and their order as well as their names.
  for (const auto& entry : sent[0].second.entries()) keys.push_back(entry.first);
  const std::vector<std::string> expected = {"noAdsOfferSeahorseActivated",
                                             "noAdsOfferActivated",
                                             "userMadePurchases",
                                             "interstitialCounter",
                                             "rewardedCounter",
                                             "coins",
                                             "duelCoins",
                                             "tournamentCoins",
                                             "foundWordsRecord",
                                             "level",
                                             "lang"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(AnalyticsValueText(*sent[0].second.Find("coins")), "40");
  EXPECT_EQ(AnalyticsValueText(*sent[0].second.Find("level")), "7");
  EXPECT_FALSE(hub->TempVariables()->startSession);
}

TEST_F(LevelFlowTest, ADuelAbandonedByClosingTheGameCountsAsOneLoss) {
  StatController& stats = *hub->StatController();
  tools->SetDuelAutoLoseFlag(true);
  // The first call adds the loss and clears the flag, so the second finds nothing to count and the
  // amount stays 1.
  tools->CountAbandonedDuel();
  tools->CountAbandonedDuel();
  StatItem* losses = stats.GetStatItem(StatItemType::DUEL_LOSE, false);
  ASSERT_NE(losses, nullptr);
  EXPECT_EQ(losses->amount, 1);
  EXPECT_FALSE(tools->GetDuelAutoLoseFlag());
}

}  // namespace
}  // namespace tg
