/*
 * Checks how the controller turns a level line and the stored progress into a running level. The
 * tests write level files and progress first, then build the scene and compare the board, the
 * recorded calls and the flags that lock input. They cover fresh and resumed levels, a repeated
 * start, unreadable level lines and an interstitial that holds the start back. Where the building
 * itself matters, the scene is built without waiting and stepped by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_fixture.h"
#include "core/ad_rules.h"
#include "core/game_state_tools.h"
#include "engine/core/engine.h"

namespace tg::testing {
namespace {

TEST(ControllerWheelLetters, EachLetterAsOftenAsTheWordThatHoldsItMostOften) {
  struct Case {
    std::vector<const char*> words;
    const char* letters;
  };
  // The order counts too: letters are added as the words first need them. ABA gives A, B, A; BAB
  // needs a second B, which is added at the end, making ABAB. EEL adds nothing, as LEVEL already
  // has two E and an L.
  const Case cases[] = {
      {{"ABA", "BAB"}, "ABAB"},
      {{"LEVEL", "EEL"}, "LEVEL"},
      {{"ДОМ", "МОДА", "ЁЖ"}, "ДОМАЁЖ"},  // code points, not bytes
  };
  for (const Case& c : cases) {
    std::vector<Word> words;
    for (const char* w : c.words) words.emplace_back(w, 0, 0, Direction::horizontal);
    EXPECT_EQ(CrossController::GetLettersFromWords(words), c.letters) << c.letters;
  }
}

using ControllerStartTest = ControllerTest;

TEST_F(ControllerStartTest, BuildsTheBoardFromTheWordsBoundsAndStartsTheLevel) {
  Boot({Level({{"cat", 2, 5}, {"at", 3, 5, true}})}, "cat:\n");
  BuildScene();

  // The words' top left corner (2, 5) becomes (0, 0), so AT, given at (3, 5), goes down from (1,
  // 0). Below CAT only the middle cell belongs to a word.
  EXPECT_EQ(Board(), (std::vector<std::string>{"...", " . "}));
  engine::GameObject* grid = controller->scene.grid->gameObject();
  // The grid has an object for empty cells too: 3 columns by 2 rows make 6, though only 4 hold a
  // letter.
  ASSERT_EQ(grid->childCount(), 6u);
  EXPECT_EQ(grid->GetChild(0)->name(), "0-0");
  // Child 4 is 1 * 3 + 1, so row 1 and column 1: the T at the end of AT.
  EXPECT_EQ(grid->GetChild(4)->name(), "1-1");
  EXPECT_EQ(Cell(1, 1)->letter, "T");
  EXPECT_EQ(controller->GetCurrentLetters(), "CAT");
  ASSERT_EQ(controller->GetPlacedWords().size(), 2u);
  EXPECT_EQ(controller->GetPlacedWords()[1].text, "AT");
  EXPECT_EQ(controller->GetPlacedWords()[1].wordPosition.x, 1);
  EXPECT_EQ(controller->GetPlacedWords()[1].wordPosition.y, 0);

  EXPECT_EQ(calls, (std::vector<std::string>{"preStart", "start"}));
  EXPECT_FALSE(block->activeSelf());
  EXPECT_FALSE(TempFlags::wordWriting());
  const RecordingProvider::Sent* start = Event("startLevel");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(Param(*start, "level"), "1");
  EXPECT_NE(Event("progress:Start"), nullptr);
}

TEST_F(ControllerStartTest, ReopensFoundWordsAndHintedCellsFromTheProgress) {
  Boot({Level({{"cat", 2, 5}, {"at", 3, 5, true}, {"ot", 2, 6}})}, "cat:\n");
  // AT is written after CAT: its crossing cell was placed closed by CAT and must show open.
  Progress().AddFoundWord("AT");
  Progress().AddOpenedLetter(LetterData("?", {0, 1}, LetterState::close));  // only the cell counts
  Progress().AddFoundExistWord("ACT");
  BuildScene();

  // AT opens (1, 0) and (1, 1), and the hint opens (0, 1), which shows the board's own O instead
  // of the stored question mark.
  EXPECT_EQ(Board(), (std::vector<std::string>{".A.", "OT "}));
  ASSERT_EQ(controller->GetBoard().FoundWords().size(), 1u);
  EXPECT_EQ(controller->GetBoard().FoundWords()[0].text, "AT");
  // CAT and OT are left. OT still counts as not found although both its cells are open.
  ASSERT_EQ(controller->GetPlacedWords().size(), 2u);
  EXPECT_EQ(controller->GetFoundExistWords(), std::vector<std::string>{"ACT"});
}

TEST_F(ControllerStartTest, ALevelResumedWithEveryWordFoundCompletesAtOnce) {
  // A stop after the last word was stored and before the pass was.
  Boot({Level({{"cat", 2, 5}, {"at", 3, 5, true}}), Level({{"dog", 0, 0}})}, "cat:\n");
  Progress().AddFoundWord("CAT");
  Progress().AddFoundWord("AT");
  BuildScene();
  // No word is swiped: the win has to come from the start of the level alone.
  ASSERT_TRUE(world.StepUntil([&] { return Count("win") > 0; }, 600));
  EXPECT_EQ(Progress().GetCurrentLevelId(), 2);
  EXPECT_EQ(Stat(StatItemType::PASS_LEVELS), 1);
  // The log names the level just finished, 1, although the progress has moved on to 2. The text
  // says that all words are already found.
  EXPECT_EQ(Logs("Уровень 1: все слова уже найдены"), 1);
}

TEST_F(ControllerStartTest, ASecondStartWhileBuildingOnlyResetsTheTimeScale) {
  Boot({Level({{"cat", 0, 0}})}, "");
  BuildScene(false);
  // A single step brings the controller into the middle of its start, which the next line makes
  // sure of.
  world.Step();
  ASSERT_TRUE(controller->startingProcess);
  engine::Time::SetTimeScale(0.5);
  controller->StartGame();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(Logs("Already starting"), 1);
  ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
  // Further steps would let a second start show itself, either as another pair of calls or as more
  // than the three cells of CAT.
  world.Step(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"preStart", "start"}));
  EXPECT_EQ(controller->scene.grid->gameObject()->childCount(), 3u);
}

TEST_F(ControllerStartTest, ABrokenLevelLineIsPassedOverAndTheNextLevelPlays) {
  Boot({"not a level", Level({{"dog", 0, 0}})}, "");
  BuildScene();
  EXPECT_EQ(controller->GetLevelId(), 2);
  // The stored progress moves past the broken line as well, not just the controller's own number.
  EXPECT_EQ(Progress().GetCurrentLevelId(), 2);
  EXPECT_EQ(controller->GetCurrentLetters(), "DOG");
}

TEST_F(ControllerStartTest, WithoutALoadableLevelNothingStartsAndNothingStaysLocked) {
  Boot({"broken", "also broken"}, "");
  // Waiting for a playable level would fail here, as none of the lines can be loaded.
  BuildScene(false);
  world.Step(5);
  EXPECT_FALSE(controller->startingProcess);
  EXPECT_FALSE(TempFlags::wordWriting());
  EXPECT_FALSE(block->activeSelf());
  EXPECT_EQ(Count("start"), 0);
  EXPECT_EQ(Progress().GetCurrentLevelId(), 1);
}

// Keeps the callback of the interstitial instead of calling it, so the ad stays open until the
// test ends it through after.
struct HeldInterstitial final : IAdRules {
  std::vector<AnalyticsPlace> asked;
  // Empty until an interstitial is asked for, and calling it then would throw; the test therefore
  // checks asked first.
  std::function<void(bool)> after;
  bool ItIsTimeToOffer() override { return false; }
  void ShowNoAdsOffer(std::function<void()>) override {}
  bool NeedToShowAlterStoreNotice() override { return false; }
  void ShowInterstitial(AnalyticsPlace place, int, std::function<void(bool)> done, bool) override {
    asked.push_back(place);
    after = std::move(done);
  }
};

class ControllerInterstitialTest : public ControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ControllerInterstitialTest, AskedAtLevelStartOnlyWhenTheSettingsAllowIt) {
  const bool allowed = GetParam();
  Boot({Level({{"cat", 0, 0}})}, "");
  auto owned = std::make_unique<HeldInterstitial>();
  // Taken before the move below hands the object over; from then on this pointer only observes and
  // must not be deleted.
  HeldInterstitial* rules = owned.get();
  hub->GameStateTools()->SetAdRules(std::move(owned));
  // Set in both runs, so the setting below is the only thing that differs between them.
  hub->TempVariables()->needToCheckInterstitial = true;
  *SettingsController::Current().settings.Field(SettName::adSettings) =
      allowed ? R"({"checkInterstitialOnStart":true})" : R"({"checkInterstitialOnStart":false})";
  // In the allowed run the start waits for the ad's callback, so waiting for a playable level here
  // would reach its limit.
  BuildScene(false);
  world.Step(10);
  if (!allowed) {
    EXPECT_TRUE(rules->asked.empty());
    EXPECT_TRUE(Playable());
    return;
  }
  ASSERT_EQ(rules->asked, std::vector<AnalyticsPlace>{AnalyticsPlace::startLevel});
  EXPECT_FALSE(Playable());
  // Ending the ad lets the held start go on, even though the callback is given false.
  rules->after(false);
  EXPECT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
}

INSTANTIATE_TEST_SUITE_P(ControllerAdSettings, ControllerInterstitialTest, ::testing::Bool());

}  // namespace
}  // namespace tg::testing
