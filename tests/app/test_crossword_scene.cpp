// The small components of the game scene, in the real scene on a real hub: the combo counter and its
// caption, the level caption, Home and the device back button, the game-complete panel and the start
// overlay of the main menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ad_rules.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/proxy.h"
#include "core/room_controller.h"
#include "core/settings_controller.h"
#include "core/stat_controller.h"
#include "core/temp_variables.h"
#include "crossword/combo_controller.h"
#include "crossword/combo_text.h"
#include "crossword/cross_controller.h"
#include "crossword/game_complete_panel.h"
#include "crossword/game_scene.h"
#include "crossword/game_scene_controller.h"
#include "crossword/level_num_listener.h"
#include "crossword/player_input.h"
#include "crossword/player_progress.h"
#include "crossword/start_button_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hub/game_parts.h"
#include "hub/startup_scenes.h"
#include "tests/core/fake_remote_config.h"
#include "ui/loader.h"
#include "ui/sound_manager.h"
#include "ui/ui_particles.h"

namespace tg {
namespace {

// Ad rules whose offer is due until it has been shown and closed; every interstitial asked is recorded
// and answered as shown.
class ScriptedAdRules final : public IAdRules {
 public:
  // Tests switch this on; it stays true through repeated questions until closeOffer has run.
  bool offerDue = false;
  // Empty until the game asks for the offer, so a test reads it as "the offer is on screen" and
  // calls it to play the player closing it.
  std::function<void()> closeOffer;
  std::vector<AnalyticsPlace> interstitials;
  // Filled in step with interstitials: the same index describes the same request.
  std::vector<int> interstitialLevels;

  bool ItIsTimeToOffer() override { return offerDue; }
  void ShowNoAdsOffer(std::function<void()> onClose) override {
    // The game's callback is kept and not called here, so whatever waits for the offer stays held
    // until the test lets it go. The flag drops before the callback runs, so code that asks again
    // from inside it finds no offer due.
    closeOffer = [this, onClose = std::move(onClose)] {
      offerDue = false;  // the offer records the level as offered when it closes
      if (onClose) onClose();
    };
  }
  bool NeedToShowAlterStoreNotice() override { return false; }
  // The answer comes inside the call itself, so the caller's next step runs before this returns
  // and no test has to wait for an ad. The last argument is ignored.
  void ShowInterstitial(AnalyticsPlace place, int levelId, std::function<void(bool)> after, bool) override {
    interstitials.push_back(place);
    interstitialLevels.push_back(levelId);
    if (after) after(true);
  }
};

// Every test starts from a level that is ready to play. A fatal failure in SetUp makes gtest skip
// the test body, so the bodies can use hub, ads and cross without checking them first.
class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGame();
    hub = static_cast<GameManager*>(&GameManager::Instance());
    hub->CreateAdController();
    // The connectivity probe of the purchases must not leave the machine.
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"checkInternetUrl":"http://127.0.0.1:9/"})";
    hub->Create([] {});
    ASSERT_TRUE(world.StepUntil([&] { return hub->IsInitiliazed(); }, 3000));
    // The raw pointer is taken before the move, because the game state tools own the rules
    // afterwards. They are put in before the game scene loads, so the scene meets the scripted
    // answers from its first frame.
    auto rules = std::make_unique<ScriptedAdRules>();
    ads = rules.get();
    hub->GameStateTools()->SetAdRules(std::move(rules));
    engine::Scenes().LoadScene(kGameScene);
    ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 1000));
  }

  // Looks the controller up anew on each call and stores it in cross as a side effect. After a
  // scene reload the old pointer is stale, so a test that loads the game scene again must wait on
  // this before it touches cross.
  bool Playable() {
    engine::GameObject* go = engine::GameObject::Find("CrossController");
    cross = go ? go->GetComponent<CrossController>() : nullptr;
    // A controller that has started may still be setting up its level; both conditions must hold
    // before events or taps are sent to it.
    return cross && cross->started() && !cross->startingProcess;
  }
  // A press and release at the object's centre, as a player's tap.
  void Tap(const char* name) {
    // A fatal assertion in a helper leaves only the helper: the test records the failure and
    // carries on.
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    // Layout may be pending after a change in the same frame; without this the corners could be
    // those of the old layout.
    engine::Canvas::ForceUpdateCanvases();
    auto c = go->transform().GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230).
    engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    world.engine().input().QueuePointer(at, true);
    // Press and release get a frame each, so the interface sees the pointer down before it sees it
    // up.
    world.Step();
    world.engine().input().QueuePointer(at, false);
    world.Step();
  }
  bool InMainMenu() {
    // The active scene and the hub's room are separate records, and leaving the level counts as
    // done only when both have changed.
    return engine::Scenes().activeScene().name() == kMainMenuScene &&
           hub->RoomController()->GetCurrentRoom() == RoomType::aquarium;
  }
  TempVariables& temp() { return *hub->TempVariables(); }
  template <class T>
  T* OnController() {
    // Needs the game scene to be loaded: the result of Find is used unchecked.
    return engine::GameObject::Find("CrossController")->GetComponent<T>();
  }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::testing::World world;
  // Runs while the fixture is constructed, which is before SetUp creates the hub.
  testing::FakeRemoteConfig& remote = testing::InstallFakeRemoteConfig();
  GameManager* hub = nullptr;
  // Not owned; valid while the game state tools keep these rules.
  ScriptedAdRules* ads = nullptr;
  CrossController* cross = nullptr;
};

TEST_F(GameSceneTest, AMissBetweenTwoWordsResetsTheComboAndARunShowsItsLength) {
  auto* combo = OnController<ComboController>();
  ASSERT_NE(combo, nullptr);
  std::vector<int> shown;
  auto sub = combo->OnCombo.Subscribe([&](int n) { shown.push_back(n); });
  // The events are raised on the controller directly, without swipes, so the words need not be on
  // the board.
  auto found = [&] { cross->OnWordFound(std::string("КОТ")); };
  auto secret = [&] { cross->onWordExistFound(std::string("ТОК")); };
  auto miss = [&] { cross->OnMissInput(); };

  struct Step {
    std::function<void()> raise;
    int combo;
  };
  // The count goes 1, 0, 1: two finds, but never two in a row, so nothing is announced.
  for (const Step& s : {Step{found, 1}, Step{miss, 0}, Step{found, 1}}) {
    s.raise();
    EXPECT_EQ(combo->currentCombo, s.combo);
  }
  EXPECT_TRUE(shown.empty());
  // The first loop left the count at 1, so the miss comes first to clear it; without it the next
  // find would make 2. The secret word then lengthens the run just as a board word does.
  for (const Step& s : {Step{miss, 0}, Step{found, 1}, Step{secret, 2}, Step{found, 3}}) {
    s.raise();
    EXPECT_EQ(combo->currentCombo, s.combo);
  }
  // A run is announced from its second word on; the count of 1 stays silent.
  EXPECT_EQ(shown, (std::vector<int>{2, 3}));
  EXPECT_EQ(combo->GetMaxCombo(), 3);
  EXPECT_EQ(hub->StatController()->GetStatItem(StatItemType::MAX_COMBO, false)->amount, 3);
  EXPECT_TRUE(world.Logged("Комбо X3"));

  // The caption pops in with the last count and fades away.
  auto* caption = engine::GameObject::Find("ComboText")->GetComponent<ComboText>();
  EXPECT_EQ(caption->amountText->text(), "x3");
  // Drawn before the win panel, so the level-end dim lies over it.
  engine::GameObject* winPanel = engine::GameObject::Find("GameCanvas")->FindChild("WinPanel");
  ASSERT_NE(winPanel, nullptr);
  EXPECT_LT(caption->gameObject()->siblingIndex(), winPanel->siblingIndex());
  EXPECT_EQ(caption->comboText->text(), Translate("combo") + "!");
  // No frame has passed since the last find, so the caption is already opaque when the event
  // returns.
  EXPECT_FLOAT_EQ(caption->canvasGroup->alpha, 1);
  EXPECT_TRUE(engine::Audio().WasPlayed(SoundClipId(Sounds::lobbyNotification)));
  world.StepFor(1.5);
  EXPECT_FLOAT_EQ(caption->canvasGroup->alpha, 0);
  // The pop ends at 1.2 and the fade leaves that scale alone.
  EXPECT_FLOAT_EQ(caption->amountText->gameObject()->transform().localScale().x, 1.2f);

  // A new level starts the count again.
  cross->onPreStart();
  // The level start clears the best run together with the current one.
  EXPECT_EQ(combo->currentCombo, 0);
  EXPECT_EQ(combo->GetMaxCombo(), 0);
}

TEST_F(GameSceneTest, TheLevelCaptionWrapsOrNotAndFollowsTheLevelStart) {
  struct Case {
    bool wrap;
    const char* text;
  };
  for (const Case& c : {Case{true, "Level\n1"}, Case{false, "Level 1"}}) {
    engine::GameObject* go = engine::GameObject::Create("Caption", engine::GameObject::Find("GameCanvas"));
    // The listener is set up while its object is inactive, so that it has its text and wrap flag
    // by the time activation makes it write the caption.
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    auto* listener = go->AddComponent<LevelNumListener>();
    listener->text = text;
    listener->wrap = c.wrap;
    go->SetActive(true);
    EXPECT_EQ(text->text(), c.text);
    // Removed at once, so the next case does not share the canvas with a caption of the same name.
    engine::DestroyImmediate(go);
  }

  // The scene's caption waits for the level start.
  engine::Text* caption = engine::GameObject::Find("LevelNum")->GetComponent<engine::Text>();
  EXPECT_EQ(caption->text(), "Level 1");
  // Storing a new level number alone leaves the caption as it was; it changes only once onPreStart
  // is raised.
  GetPlayerProgress()->SetCurrentLevelId(7);
  EXPECT_EQ(caption->text(), "Level 1");
  cross->onPreStart();
  EXPECT_EQ(caption->text(), "Level 7");
}

TEST_F(GameSceneTest, BackDuringALevelGoesStraightToTheMainMenu) {
  world.TapKey(engine::KeyCode::Escape);
  ASSERT_TRUE(world.StepUntil([&] { return InMainMenu(); }, 10));
  // No win came before, so leaving asks for no ad.
  EXPECT_TRUE(ads->interstitials.empty());
}

TEST_F(GameSceneTest, HomeAfterAWinShowsTheDueOfferFirstThenAnInterstitialOnTheWayOut) {
  ads->offerDue = true;
  cross->onWinPanel();
  // Set by hand to put the scene in the state where an interstitial is still owed.
  temp().needToCheckInterstitial = true;

  Tap("ButtonHome");
  ASSERT_TRUE(ads->closeOffer);
  // Several frames pass to show that the exit is really held while the offer is open.
  world.Step(5);
  EXPECT_EQ(engine::Scenes().activeScene().name(), kGameScene);
  ads->closeOffer();
  // The offer takes the interstitial's place: closing it settles the check without an ad being
  // asked.
  EXPECT_FALSE(temp().needToCheckInterstitial);
  EXPECT_TRUE(ads->interstitials.empty());

  // The check is armed again. The offer is no longer due, so this second press takes the
  // interstitial path and leaves the scene.
  temp().needToCheckInterstitial = true;
  Tap("ButtonHome");
  EXPECT_EQ(ads->interstitials, std::vector<AnalyticsPlace>{AnalyticsPlace::homeButton});
  // Home passes 0 as the level, not the number of the level just won.
  EXPECT_EQ(ads->interstitialLevels, std::vector<int>{0});
  EXPECT_FALSE(temp().needToCheckInterstitial);
  ASSERT_TRUE(world.StepUntil([&] { return InMainMenu(); }, 10));
}

TEST_F(GameSceneTest, HomeAfterAWinWithoutADueOfferLeavesThroughAnInterstitial) {
  cross->onWinPanel();
  temp().needToCheckInterstitial = true;
  Tap("ButtonHome");
  EXPECT_EQ(ads->interstitials, std::vector<AnalyticsPlace>{AnalyticsPlace::homeButton});
  EXPECT_FALSE(temp().needToCheckInterstitial);
  ASSERT_TRUE(world.StepUntil([&] { return InMainMenu(); }, 10));

  // A new level is played again without one.
  hub->Loader()->LoadScene(kGameScene, RoomType::gameScene);
  // Also points cross at the new scene's controller.
  ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 1000));
  world.TapKey(engine::KeyCode::Escape);
  ASSERT_TRUE(world.StepUntil([&] { return InMainMenu(); }, 10));
  // The one request is from the first exit; leaving the fresh level by the back button added none.
  EXPECT_EQ(ads->interstitials.size(), 1u);
}

TEST_F(GameSceneTest, TheGameCompletePanelLetsTheWinFlowGoOnOnce) {
  auto* panel = engine::GameObject::Find("GameCompletePanel")->GetComponent<GameCompletePanel>();
  // The component sits on the parent, which can be found while the panel is closed; only this
  // child is switched on and off.
  engine::GameObject* visible = panel->gameObject()->GetChild(0);
  ASSERT_FALSE(visible->activeSelf());
  int closed = 0;
  panel->onClose = [&] { ++closed; };
  panel->Show();
  EXPECT_TRUE(visible->activeSelf());
  EXPECT_TRUE(engine::Audio().WasPlayed(SoundClipId(Sounds::superComplete)));

  Tap("GameCanvas/GameCompletePanel/Panel/Card/CloseButton");
  EXPECT_FALSE(visible->activeSelf());
  // The button has already closed the panel, so this second call must not raise onClose again, or
  // the win flow would continue twice.
  panel->Close();
  EXPECT_EQ(closed, 1);

  std::vector<std::string> opened;
  // The hook replaces the real opening of links, so the address is only recorded.
  world.engine().Service<engine::ApplicationState>().openUrl = [&](const std::string& url) {
    opened.push_back(url);
  };
  panel->RateUsButton();
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=" + engine::Application::identifier()});
}

TEST_F(GameSceneTest, TheFadedStartOverlayOnlyBrightensAndABrightOneStartsTheGame) {
  hub->Loader()->LoadScene(kMainMenuScene, RoomType::aquarium);
  ASSERT_TRUE(world.StepUntil([&] { return InMainMenu(); }, 10));
  engine::GameObject* play = engine::GameObject::Find("PlayButton");
  auto* overlay = play->GetComponent<StartButtonController>();
  ASSERT_NE(overlay, nullptr);
  // Without an aquarium to watch the overlay keeps still.
  world.StepFor(5);
  EXPECT_FALSE(overlay->enabled());
  EXPECT_FLOAT_EQ(overlay->canvasGroup->alpha, 1);

  // With one it fades down to its floor after its pause.
  overlay->SetEnabled(true);
  // The pause has to run out before the fade begins; the extra time lets the fade reach its floor.
  world.StepFor(overlay->pauseBeforeHide + 5);
  EXPECT_FLOAT_EQ(overlay->canvasGroup->alpha, overlay->minAlpha);

  Tap("PlayButton");
  world.Step(3);
  // The tap on the faded overlay was used up by the brightening and its sound; the scene has not
  // changed.
  EXPECT_TRUE(InMainMenu());
  EXPECT_TRUE(engine::Audio().WasPlayed(SoundClipId(Sounds::vibro)));
  // The second tap must wait for full brightness, since a tap before that would not start the
  // game.
  ASSERT_TRUE(world.StepUntil([&] { return overlay->canvasGroup->alpha >= 1; }, 200));
  Tap("PlayButton");
  ASSERT_TRUE(world.StepUntil([&] { return engine::Scenes().activeScene().name() == kGameScene; }, 10));
  EXPECT_EQ(hub->RoomController()->GetCurrentRoom(), RoomType::gameScene);
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// The swipe of the real scene draws its trail: an emitter that leaves its beads on the wheel, under the
// letters.
TEST_F(GameSceneTest, TheSwipeDrawsItsTrailUnderTheWheelLetters) {
  UIParticles* trail = OnController<PlayerInput>()->ps.get();
  ASSERT_NE(trail, nullptr);
  EXPECT_TRUE(trail->trail);
  engine::GameObject* wheel = engine::GameObject::Find("InputCircle");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(trail->gameObject()->parent(), wheel);
  // Both are children of the wheel, so their sibling indexes can be compared; the lower one is
  // drawn first and lies underneath.
  EXPECT_LT(trail->gameObject()->siblingIndex(), wheel->FindChild("LetterCenter")->siblingIndex());
}

}  // namespace
}  // namespace tg
