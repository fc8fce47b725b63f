/*
 * Plays small crossword levels to their end and checks what a completed level leaves behind. Each
 * test boots the hub, builds the scene and swipes the level's words until the controller raises
 * its win event, and these steps depend on that order. Progress, wallet, counters and analytics
 * are then compared, and further stepping brings up the result window or the game complete panel.
 * Closing these, or pressing the board's Next button, shows how play goes on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "controller_fixture.h"
#include "core/game_state_tools.h"
#include "core/wallet.h"

namespace tg::testing {
namespace {

// CAT runs across and AT goes down from its A, so the words share cell (1, 0) and the wheel needs
// only C, A and T. ACT can be swiped from the same letters without being a word of the level.
const std::string kLevel = Level({{"cat", 0, 0}, {"at", 1, 0, true}});

struct Completion {
  const char* name;
  GameLanguage language;
  int level;
  int storedRecord;                  // "FoundWordsRecord" before the level
  std::vector<std::string> present;  // events logged besides passedLevel
  std::vector<std::string> absent;
};

class ControllerCompletionTest : public ControllerTest, public ::testing::WithParamInterface<Completion> {};

TEST_P(ControllerCompletionTest, RecordsTheLevelMovesTheProgressAndOpensTheResultWindow) {
  const Completion& c = GetParam();
  // The level numbers of the cases, 5 to 20, lie beyond these three lines; as the lines are equal,
  // the board is the same whichever one is played.
  Boot({kLevel, kLevel, kLevel}, "act:\n", c.level, c.language);
  IWallet& wallet = *hub->Wallet();
  wallet.SetWalletItem("FoundWordsRecord", c.storedRecord, true);
  hub->TempVariables()->sessionLevelPassed = 0;
  BuildScene();
  Swipe("ACT");
  SettleInput();
  Swipe("AT");
  SettleInput();
  // No SettleInput() after the last word: word writing stays on once the level is won, as checked
  // below, so that wait would run into its limit.
  Swipe("CAT");
  ASSERT_TRUE(world.StepUntil([&] { return Count("win") > 0; }, 600));

  const RecordingProvider::Sent* passed = Event("passedLevel");
  ASSERT_NE(passed, nullptr);
  EXPECT_EQ(Param(*passed, "level"), std::to_string(c.level));
  EXPECT_EQ(Param(*passed, "foundWords"), "1");
  EXPECT_EQ(Param(*passed, "coins"), std::to_string(wallet.GetWalletItem("Coins")));
  // The event carries the session count from before this level, 0, while the counter checked
  // further down already stands at 1.
  EXPECT_EQ(Param(*passed, "sessionLevelsPassed"), "0");
  for (const std::string& name : c.present) EXPECT_NE(Event(name), nullptr) << name;
  for (const std::string& name : c.absent) EXPECT_EQ(Event(name), nullptr) << name;

  // The level reaches 2. A stored 0 is beaten and becomes 2; a stored 7 fails 7 < 2, so the wallet
  // keeps 7 and no new record is flagged.
  const bool newRecord = c.storedRecord < 2;
  EXPECT_EQ(wallet.GetWalletItem("FoundWordsRecord"), newRecord ? 2 : c.storedRecord);
  EXPECT_EQ(CrossController::foundWordsRecord(), newRecord);
  EXPECT_EQ(CrossController::foundWordsCount(), 2);
  EXPECT_EQ(Progress().GetCurrentLevelId(), c.level + 1);
  EXPECT_TRUE(Progress().PlayerProgressData().currentFoundWords.empty());
  EXPECT_TRUE(Progress().PlayerProgressData().currentFoundExistWords.empty());
  EXPECT_EQ(hub->GameStateTools()->GetMaxLevel(c.language), c.level + 1);
  EXPECT_EQ(hub->TempVariables()->sessionLevelPassed, 1);
  EXPECT_EQ(Stat(StatItemType::PASS_LEVELS), 1);

  ASSERT_TRUE(world.StepUntil([&] { return ResultWindow() != nullptr; }, 600));
  EXPECT_TRUE(hub->TempVariables()->needToCheckInterstitial);
  EXPECT_FALSE(hub->TempVariables()->gameComplete);
  EXPECT_EQ(Played(Sounds::level_passed), 1);
  EXPECT_TRUE(block->activeSelf());
  EXPECT_TRUE(TempFlags::wordWriting());
  world.StepFor(1);
  EXPECT_EQ(controller->scene.gameElementsCanvasGroup->alpha, 0);

  // Closed without its own Next: the board comes back with its Next button.
  WindowsManager::instance().CloseWindow(*ResultWindow());
  world.StepFor(1.5);
  EXPECT_FALSE(block->activeSelf());
  EXPECT_EQ(controller->scene.gameElementsCanvasGroup->alpha, 1);
  EXPECT_EQ(controller->scene.buttonNext->transform().localScale().x, 1);
  EXPECT_EQ(Count("win"), 1);
}

// The largest level number has no next one: completing it keeps the count there instead of wrapping.
TEST_F(ControllerTest, TheLastLevelNumberCompletesWithoutWrapping) {
  Boot({kLevel}, "", INT_MAX);
  BuildScene();
  Swipe("AT");
  SettleInput();
  Swipe("CAT");
  ASSERT_TRUE(world.StepUntil([&] { return Count("win") > 0; }, 600));
  EXPECT_EQ(Progress().GetCurrentLevelId(), INT_MAX);
  // Boot() was given no language, so the level counts for its default, Russian.
  EXPECT_EQ(hub->GameStateTools()->GetMaxLevel(GameLanguage::Russian), INT_MAX);
}

// Level 5 expects the marked event and no numbered one, levels 10 and 20 the reverse. The last
// case starts from a record of 7 to take the branch without a new record. The names become part of
// the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Controller, ControllerCompletionTest,
    ::testing::Values(
        Completion{
            "English20", GameLanguage::English, 20, 0, {"engLevelComplete_20"}, {"markedlevelCompleted"}},
        Completion{"Marked5", GameLanguage::Russian, 5, 0, {"markedlevelCompleted"}, {"rusLevelComplete_5"}},
        Completion{"Russian10NoRecord",
                   GameLanguage::Russian,
                   10,
                   7,
                   {"rusLevelComplete_10"},
                   {"markedlevelCompleted", "engLevelComplete_10"}}),
    [](const ::testing::TestParamInfo<Completion>& info) { return std::string(info.param.name); });

using ControllerCompleteTest = ControllerTest;

TEST_F(ControllerCompleteTest, TheBoardsNextButtonStartsTheNextLevel) {
  Boot({kLevel, Level({{"dog", 0, 0}})}, "");
  BuildScene();
  Swipe("AT");
  SettleInput();
  Swipe("CAT");
  ASSERT_TRUE(world.StepUntil([&] { return ResultWindow() != nullptr; }, 600));
  WindowsManager::instance().CloseWindow(*ResultWindow());
  world.StepFor(1.5);

  controller->NextButton();
  // Playable() alone could still be answered by the first level's start, which stays in the
  // recorded calls; the second "start" proves that the new level has begun.
  ASSERT_TRUE(world.StepUntil([&] { return Count("start") == 2 && Playable(); }, 600));
  EXPECT_EQ(controller->GetLevelId(), 2);
  EXPECT_EQ(controller->GetCurrentLetters(), "DOG");
  EXPECT_FALSE(TempFlags::wordWriting());
  EXPECT_FALSE(hub->TempVariables()->needToCheckInterstitial);
}

TEST_F(ControllerCompleteTest, TheLastLevelOfTheFileShowsTheGameCompletePanelFirst) {
  Boot({kLevel, kLevel}, "", 2);
  BuildScene();
  Swipe("AT");
  SettleInput();
  Swipe("CAT");
  ASSERT_TRUE(world.StepUntil([&] { return Count("win") > 0; }, 600));
  // The extra time gives the result window a chance to appear, so that its absence below shows it
  // is waiting for the panel to close.
  world.StepFor(2);

  EXPECT_TRUE(hub->TempVariables()->gameComplete);
  EXPECT_TRUE(completePanel->gameObject()->GetChild(0)->activeSelf());
  EXPECT_EQ(Played(Sounds::level_passed), 0);
  EXPECT_FALSE(hub->TempVariables()->needToCheckInterstitial);
  EXPECT_EQ(ResultWindow(), nullptr);

  completePanel->Close();
  EXPECT_TRUE(world.StepUntil([&] { return ResultWindow() != nullptr; }, 600));
}

TEST_F(ControllerCompleteTest, InDebugModeOnlyTheLevelNumberMovesOn) {
  Boot({kLevel}, "", 7);
  // Built without waiting, because debug and json have to be set before the controller's first
  // frame.
  BuildScene(false);
  controller->debug = true;
  controller->json = Level({{"dog", 0, 0}});
  // Start() has not run yet: the debug start comes 0.1 s after it.
  ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
  EXPECT_EQ(controller->GetCurrentLetters(), "DOG");
  Swipe("DOG");
  ASSERT_TRUE(world.StepUntil([&] { return Count("win") > 0; }, 600));
  EXPECT_EQ(controller->GetLevelId(), 1);
  // The stored level stays at 7 although the controller's own number reads 1: the debug level does
  // not touch the player's place in the game.
  EXPECT_EQ(Progress().GetCurrentLevelId(), 7);
  EXPECT_TRUE(Progress().PlayerProgressData().currentFoundWords.empty());
}

}  // namespace
}  // namespace tg::testing
