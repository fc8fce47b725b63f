/*
 * Tests three helpers of the crossword scene: the nudge that pulses the hint buttons when no board
 * word is found for a while, the tip that opens on a certain level, and the overlays that explain
 * a button. Each fixture boots a small level, builds the helper on the controller's object and
 * advances the world by chosen times. The nudge tests run at half speed, so their waits in real
 * seconds are twice the game time being tested.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "crossword/hints_tip.h"
#include "crossword/overview_game.h"
#include "crossword/stuck_word_hint.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hints_fixture.h"
#include "ui/ui_particles.h"

namespace tg::testing {
namespace {

// Takes corner 0 as the lower left and corner 2 as the upper right, which holds for a rectangle
// that is not rotated.
engine::Rect Bounds(const std::array<engine::Vector3, 4>& corners) {
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Both words start at cell 0,0 and share its letter c.
const std::string kLevel = Level({{"cat", 0, 0}, {"cow", 0, 0, true}});

class NudgeTest : public HintsTest {
 protected:
  void Build() {
    // "two" is not among the level's words, so swiping it tests a word that fills no cells.
    Boot({kLevel}, "two:\n");
    BuildScene(false);
    engine::GameObject* root = controller->gameObject();
    rocket = engine::GameObject::Create("ButtonRocket", root);
    target = engine::GameObject::Create("ButtonTarget", root);
    hint = BuildStuckWordHint(root, controller, rocket, target);
    // The level must be playable before time is slowed, so that the boot runs at normal speed.
    ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
    world.SetTimeScale(0.5);  // the countdown runs on game time: 10 s take 20 s here
  }
  bool Sparkling() const { return hint->randomPS->isPlaying() && hint->targetPS->isPlaying(); }
  int Nudges() const { return Played(Sounds::lobbyNotification); }

  engine::GameObject* rocket = nullptr;
  engine::GameObject* target = nullptr;
  StuckWordHint* hint = nullptr;
};

TEST_F(NudgeTest, TenSecondsOfGameTimeWithoutABoardWordPulseBothButtonsOnceThenTheySparkle) {
  Build();
  // 19.6 s are 9.8 s of game time, just short of the ten. The next 0.6 s bring it to 10.1 s, when
  // the pulse has begun and the scale is above 1.
  world.StepFor(19.6);
  EXPECT_EQ(Nudges(), 0);
  EXPECT_FALSE(Sparkling());
  world.StepFor(0.6);
  EXPECT_EQ(Nudges(), 1);
  EXPECT_GT(rocket->transform().localScale().x, 1.f);
  world.StepFor(1.2);  // 1.5 and back in 0.5 s of game time
  EXPECT_TRUE(Sparkling());
  EXPECT_FLOAT_EQ(rocket->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(target->transform().localScale().x, 1.f);

  // Pressing a hint button stops the sparkle and starts the countdown anew: 20.4 s are 10.2 s of
  // game time, enough for a second nudge.
  hint->PressHintButton();
  EXPECT_FALSE(Sparkling());
  world.StepFor(20.4);
  EXPECT_EQ(Nudges(), 2);
}

struct WordCase {
  const char* word;
  double nudgeAfter;  // game seconds from the level start
};

class NudgeWordTest : public NudgeTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(NudgeWordTest, OnlyABoardWordRestartsTheCountdown) {
  Build();
  world.StepFor(12);  // 6 s of game time
  Swipe(GetParam().word);
  SettleInput();
  // The wait in real seconds from the swipe to the expected nudge. For CAT it is 2 * 16 - 12 = 20,
  // as the ten seconds start again at 6; for TWO it is 2 * 10 - 12 = 8, as they keep running.
  const double real = 2 * GetParam().nudgeAfter - 12;
  // Stops 2.4 s early because the swipe and SettleInput also take time, which this sum does not
  // count.
  world.StepFor(real - 2.4);
  EXPECT_EQ(Nudges(), 0);
  world.StepFor(2.4 + 0.6);
  EXPECT_EQ(Nudges(), 1);
}

INSTANTIATE_TEST_SUITE_P(Hints, NudgeWordTest, ::testing::Values(WordCase{"TWO", 10}, WordCase{"CAT", 16}),
                         [](const auto& info) { return std::string(info.param.word); });

TEST_F(NudgeTest, TheWinStopsTheNudgeUntilTheNextLevel) {
  Build();
  Swipe("CAT");
  SettleInput();
  Swipe("COW");
  ASSERT_TRUE(world.StepUntil([&] { return Count("win") > 0; }, 600));
  // 30 s are 15 s of game time, longer than a full countdown, so a timer still running would have
  // nudged.
  world.StepFor(30);
  EXPECT_EQ(Nudges(), 0);
  EXPECT_FALSE(hint->calcTime);
}

struct TipCase {
  int level;
  bool opens;
};

class HintsTipTest : public HintsTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(HintsTipTest, OpensTwoSecondsAfterTheTipLevelStartsAndClosesOnlyOnceFadedIn) {
  // Seven equal levels, so that levels 5 and 6 both exist and differ in nothing but their number.
  Boot(std::vector<std::string>(7, kLevel), "", GetParam().level);
  BuildScene(false);
  HintsTip* tip = BuildHintsTip(controller->gameObject());
  ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
  world.StepFor(1.9);
  EXPECT_FALSE(tip->mainPanel->activeSelf());
  // Brings the wait to 2.1 s, just past the two seconds. On level 5 the panel stays closed and the
  // test ends below.
  world.StepFor(0.2);
  ASSERT_EQ(tip->mainPanel->activeSelf(), GetParam().opens);
  if (!GetParam().opens) return;
  tip->CloseButton();
  EXPECT_TRUE(tip->mainPanel->activeSelf());  // still fading in
  world.StepFor(0.85);
  // About 0.85 s into the fade a press is still refused. After another 0.15 s alpha is 1 and the
  // same press closes the panel.
  tip->CloseButton();
  EXPECT_TRUE(tip->mainPanel->activeSelf());
  world.StepFor(0.15);
  EXPECT_FLOAT_EQ(tip->mainTipCanvasGroup->alpha, 1.f);
  tip->CloseButton();
  EXPECT_FALSE(tip->mainPanel->activeSelf());
}

// A finger on the wheel when the two seconds are up keeps its swipe: the tip waits for the release.
TEST_F(HintsTest, TheTipWaitsForASwipeInProgressToEnd) {
  Boot(std::vector<std::string>(7, kLevel), "", 6);
  BuildScene(false);
  HintsTip* tip = BuildHintsTip(controller->gameObject());
  ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
  world.StepFor(1.5);
  world.engine().input().QueuePointer({5, 5}, true);  // pressed, moving over the letters
  world.Step();
  // The flag is set by hand to stand for a swipe. The pointer queued above keeps the finger down,
  // so the release below can end it.
  input->inputing = true;
  // 2.5 s have now passed since the level became playable, so the tip is due and is held back by
  // the swipe.
  world.StepFor(1.0);
  EXPECT_FALSE(tip->mainPanel->activeSelf());
  world.engine().input().QueuePointer({5, 5}, false);
  world.Step(3);
  EXPECT_FALSE(input->inputing);
  EXPECT_TRUE(tip->mainPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Hints, HintsTipTest, ::testing::Values(TipCase{6, true}, TipCase{5, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class OverviewTest : public HintsTest {
 protected:
  void Build() {
    assets.Write("localization/languages.json",
                 R"([{"name": "Russian", "code": "ru"}, {"name": "English", "code": "en"}])");
    // Both languages get the same text, so the result does not depend on which one is chosen. The
    // placeholder occurs twice to show that each occurrence is replaced.
    const char* terms = R"({"overviewHintRocket": "&X& rockets: tap. &X& left."})";
    assets.Write("localization/ru.json", terms);
    assets.Write("localization/en.json", terms);
    // The language files are written before Boot so that they are in place when the game starts.
    Boot({kLevel}, "");
    BuildScene();
    engine::GameObject* root = controller->gameObject();
    rocket = engine::GameObject::Create("ButtonRocket", root);
    rocket->transform().SetSizeDelta({138, 138});
    rocket->transform().SetAnchoredPosition({300, -700});
    rocketButton = rocket->AddComponent<engine::Button>();
    found = engine::GameObject::Create("ButtonExists", root);
    controller->scene.buttonExists = found;
    // Buttons passed as null are left out of these tests; the rocket and found-words buttons are
    // the two in use.
    overview = BuildOverviewGame(root, OverviewButtons{rocket, nullptr, nullptr, found, nullptr});
  }
  engine::GameObject* Overlay(IOverviewGame::HintType type) const {
    for (const OverviewGame::Hint& h : overview->hints)
      if (h.hintType == type) return h.hintObject.get();
    return nullptr;
  }

  engine::GameObject* rocket = nullptr;
  engine::Button* rocketButton = nullptr;
  engine::GameObject* found = nullptr;
  OverviewGame* overview = nullptr;
};

TEST_F(OverviewTest, TheFoundWordsOverviewShowsOnceAndClosesByItself) {
  Build();
  engine::GameObject* overlay = Overlay(IOverviewGame::HintType::foundWords);
  controller->OpenFoundWords();
  world.Step(3);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(overview->blockPanel->activeSelf());
  world.StepFor(2.2);
  EXPECT_FALSE(overlay->activeSelf());
  // The stored 1 marks the overview as seen, which is why the second opening below shows nothing.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OverviewHintFoundWords"), 1);

  controller->OpenFoundWords();
  world.StepFor(0.5);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(OverviewTest, ARocketOverviewCountsTheRocketsAndItsStandInPressesTheRealButton) {
  Build();
  Wallet().SetWalletItem(WalletItem::Rockets, 3);
  int presses = 0;
  rocketButton->onClick.Add([&] { ++presses; });
  overview->ShowHint(IOverviewGame::HintType::rocket, false, 2);
  engine::GameObject* overlay = Overlay(IOverviewGame::HintType::rocket);
  EXPECT_EQ(overlay->GetComponentInChildren<engine::Text>(true)->text(), "3 rockets: tap. 3 left.");
  EXPECT_TRUE(overview->blockPanel->activeSelf());
  ASSERT_TRUE(overview->fakeButton->activeSelf());
  // The substitute button must lie exactly over the rocket button, with the same centre and size,
  // because the block panel is up while the overlay waits for a press.
  EXPECT_EQ(overview->fakeButton->transform().position(), rocket->transform().position());
  EXPECT_EQ(overview->fakeButton->transform().rect().size(), rocket->transform().rect().size());
  world.StepFor(3);
  EXPECT_TRUE(overlay->activeSelf());  // stays until pressed

  // The press is passed on to the real button's onClick, and the overlay, panel and substitute are
  // gone shortly after.
  overview->FakeButton();
  EXPECT_EQ(presses, 1);
  world.StepFor(0.2);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(overview->blockPanel->activeSelf());
  EXPECT_FALSE(overview->fakeButton->activeSelf());
}

// The overlay lies on screen beside its button: above one in the lower half, below one in the upper half.
TEST_F(OverviewTest, AnOverlayLiesOnScreenNextToItsButton) {
  Build();
  controller->gameObject()->transform().SetSizeDelta({1080, 1920});
  found->transform().SetSizeDelta({120, 120});
  // The button's left edge is at -480 - 60 = -540, the very edge of a screen 1080 wide, so an
  // overlay centred on it would stick out. The rocket does the same on the right.
  found->transform().SetAnchoredPosition({-480, 880});   // top-left corner
  rocket->transform().SetAnchoredPosition({500, -700});  // near the right edge, low
  const engine::Rect screen = Bounds(overview->gameObject()->transform().GetWorldCorners());
  for (auto [type, button, above] : {std::tuple{IOverviewGame::HintType::rocket, rocket, true},
                                     std::tuple{IOverviewGame::HintType::foundWords, found, false}}) {
    overview->ShowHint(type, true, 2);
    const engine::Rect shown = Bounds(Overlay(type)->transform().GetWorldCorners());
    const engine::Rect at = Bounds(button->transform().GetWorldCorners());
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_GE(shown.xMin(), screen.xMin());
    EXPECT_LE(shown.xMax(), screen.xMax());
    EXPECT_GE(shown.yMin(), screen.yMin());
    EXPECT_LE(shown.yMax(), screen.yMax());
    if (above)
      EXPECT_GT(shown.yMin(), at.yMax());
    else
      EXPECT_LT(shown.yMax(), at.yMin());
    // The gap is measured on the side where the overlay lies: from the button's top up to the
    // overlay, or from its bottom down.
    EXPECT_LT(above ? shown.yMin() - at.yMax() : at.yMin() - shown.yMax(), 60.f);  // beside it, not far off
  }
}

}  // namespace
}  // namespace tg::testing
