#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controller_fixture.h"
#include "crossword/game_scene.h"
#include "crossword/i_overview_game.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace tg::testing {
namespace {

using ControllerCheckTest = ControllerTest;

// One board of three words: CAT above ORE, and AR down through both, so finding CAT and ORE spells AR.
const std::vector<std::string> kCrossing = {Level({{"cat", 0, 0}, {"ore", 0, 1}, {"ar", 1, 0, true}})};

TEST_F(ControllerCheckTest, EachSwipeHasItsOutcomeInTheCheckOrder) {
  // TA is a dictionary word of two letters: below the minimum unless it is a word of the level.
  Boot({Level({{"cat", 0, 0}, {"at", 1, 0, true}, {"to", 2, 0, true}})}, "act:\nta:\ncat:\n");
  BuildScene();

  struct Step {
    const char* swipe;
    std::vector<std::string> calls;  // events raised by the check
    int openWords, secretWords, mistakes;
    std::optional<Sounds> sound;  // a sound the check plays, or none
  };
  const Step steps[] = {
      {"AT", {"found:AT"}, 1, 0, 0, Sounds::successInput},  // a two-letter board word counts
      {"AT", {"miss"}, 0, 0, 0, Sounds::alreadyFound},
      {"ACT", {"secret:ACT"}, 0, 1, 0, Sounds::coin},
      {"ACT", {"miss"}, 0, 0, 0, Sounds::alreadyFound},
      {"TAC", {"miss"}, 0, 0, 1, std::nullopt},
      {"TA", {}, 0, 0, 0, std::nullopt},  // dropped without a trace
      {"A", {}, 0, 0, 0, std::nullopt},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.swipe);
    calls.clear();
    const int open = Stat(StatItemType::OPEN_WORDS), secret = Stat(StatItemType::OPEN_SECRET_WORDS),
              mistakes = Stat(StatItemType::MISTAKE_WORDS);
    const int sounds = step.sound ? Played(*step.sound) : 0;
    Swipe(step.swipe);
    SettleInput();
    world.Step(30);
    EXPECT_EQ(calls, step.calls);
    EXPECT_EQ(Stat(StatItemType::OPEN_WORDS) - open, step.openWords);
    EXPECT_EQ(Stat(StatItemType::OPEN_SECRET_WORDS) - secret, step.secretWords);
    EXPECT_EQ(Stat(StatItemType::MISTAKE_WORDS) - mistakes, step.mistakes);
    if (step.sound) {
      EXPECT_EQ(Played(*step.sound), sounds + 1);
    }
    EXPECT_EQ(controller->scene.wordGrid->gameObject()->childCount(), 0u);
    EXPECT_FALSE(block->activeSelf());
  }
  EXPECT_EQ(Board(), (std::vector<std::string>{".A.", " T."}));
  EXPECT_EQ(Progress().PlayerProgressData().currentFoundWords, std::vector<std::string>{"AT"});
  EXPECT_EQ(Progress().PlayerProgressData().currentFoundExistWords, std::vector<std::string>{"ACT"});
  EXPECT_EQ(controller->GetFoundExistWords(), std::vector<std::string>{"ACT"});
}

// The landing of the last swiped word spells the last crossing word: it follows 1.5 s later, input stays
// locked meanwhile, and the level completes once.
TEST_F(ControllerCheckTest, ACrossingWordFollowsAndTheLevelCompletesOnce) {
  Boot(kCrossing, "");
  BuildScene();
  Swipe("CAT");
  SettleInput();
  Swipe("ORE");
  ASSERT_TRUE(world.StepUntil([&] { return Count("found:ORE") == 1; }, 600));
  EXPECT_TRUE(TempFlags::wordWriting());
  EXPECT_TRUE(block->activeSelf());
  world.StepFor(1.4);
  EXPECT_EQ(Count("found:AR"), 0);
  EXPECT_TRUE(TempFlags::wordWriting());
  ASSERT_TRUE(world.StepUntil([&] { return Count("found:AR") == 1; }, 600));
  world.StepFor(3);

  EXPECT_EQ(Count("win"), 1);
  EXPECT_EQ(Stat(StatItemType::PASS_LEVELS), 1);
  EXPECT_EQ(Progress().GetCurrentLevelId(), 2);
  EXPECT_EQ(Board(), (std::vector<std::string>{"CAT", "ORE"}));
  EXPECT_TRUE(TempFlags::wordWriting());  // held through the completion flow
}

TEST_F(ControllerCheckTest, ARandomLetterThatCompletesTwoWordsCompletesTheLevelOnce) {
  Boot(kCrossing, "");
  Progress().AddFoundWord("ORE");
  Progress().AddOpenedLetter(LetterData("C", {0, 0}, LetterState::open));
  Progress().AddOpenedLetter(LetterData("T", {2, 0}, LetterState::open));
  BuildScene();
  ASSERT_EQ(Board(), (std::vector<std::string>{"C.T", "ORE"}));

  controller->OpenRandomLetter();  // the one closed cell is in CAT and in AR
  world.StepFor(2);

  EXPECT_EQ(Board(), (std::vector<std::string>{"CAT", "ORE"}));
  EXPECT_EQ(Count("win"), 1);
  EXPECT_EQ(Count("found:AR") + Count("found:CAT"), 0);  // hint completions raise no OnWordFound
  EXPECT_EQ(Stat(StatItemType::OPEN_WORDS), 2);
  EXPECT_EQ(Progress().GetCurrentLevelId(), 2);
  // The level's saves were reset when it was passed.
  EXPECT_TRUE(Progress().PlayerProgressData().openedLetters.empty());
}

TEST_F(ControllerCheckTest, TheAnyLetterHintOpensEveryClosedCellOfThatLetterAndCompletesWords) {
  Boot({Level({{"tot", 0, 0}, {"to", 0, 0, true}, {"ore", 0, 1}})}, "");
  BuildScene();
  controller->OpenAnyLetter("T");
  world.StepFor(2);
  EXPECT_EQ(Board(), (std::vector<std::string>{"T.T", "..."}));
  controller->OpenAnyLetter("O");
  world.StepFor(2);
  EXPECT_EQ(Board(), (std::vector<std::string>{"TOT", "O.."}));
  EXPECT_EQ(Stat(StatItemType::OPEN_WORDS), 2);
  ASSERT_EQ(controller->GetPlacedWords().size(), 1u);
  // No closed T is left: the hint is still recorded and the check still runs.
  controller->OpenAnyLetter("T");
  world.StepFor(2);
  EXPECT_EQ(Progress().PlayerProgressData().openedAnyLetters, (std::vector<std::string>{"T", "O", "T"}));
  EXPECT_FALSE(block->activeSelf());
  EXPECT_FALSE(TempFlags::wordWriting());
  EXPECT_EQ(Count("win"), 0);
}

struct FakeOverview final : engine::Component, IOverviewGame {
  std::vector<HintType> shown;
  void ShowHint(HintType type, bool, float) override { shown.push_back(type); }
};

TEST_F(ControllerCheckTest, TheFoundWordsPanelListsTheSecretWordsInTheOrderFound) {
  Boot({Level({{"cat", 0, 0}})}, "act:\ntac:\n");
  Progress().AddFoundExistWord("TAC");
  engine::Resources::RegisterTemplate("Test/line", [](engine::GameObject& root) {
    engine::GameObject::Create("Word", &root)->AddComponent<engine::Text>();
  });
  BuildScene(false);
  engine::GameObject* panel = engine::GameObject::Create("FoundPanel");
  panel->SetActive(false);
  controller->scene.foundExistPanel = panel;
  controller->scene.foundExistContent = engine::GameObject::Create("Content");
  controller->scene.foundWordsCounter = engine::GameObject::Create("Counter")->AddComponent<engine::Text>();
  controller->scene.foundExistLineTemplate = "Test/line";
  auto* overview = engine::GameObject::Create("Overview")->AddComponent<FakeOverview>();
  ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
  Swipe("ACT");
  SettleInput();

  for (int open = 0; open < 2; ++open) {
    controller->OpenFoundWords();
    world.Step(3);
    std::vector<std::string> lines;
    for (engine::GameObject* line : controller->scene.foundExistContent->children())
      lines.push_back(line->GetChild(0)->GetComponent<engine::Text>()->text());
    EXPECT_EQ(lines, (std::vector<std::string>{"TAC", "ACT"}));
    EXPECT_EQ(controller->scene.foundWordsCounter->text(), "2");
    EXPECT_TRUE(panel->activeSelf());
  }
  // The explanation comes with the first opening only.
  EXPECT_EQ(overview->shown, std::vector<IOverviewGame::HintType>{IOverviewGame::HintType::foundWords});
}

// The same through the game scene as it is built: its star button and its panel.
TEST_F(ControllerCheckTest, TheStarButtonOfTheGameSceneOpensTheSecretWordsOfTheLevel) {
  Boot({Level({{"cat", 0, 0}})}, "act:\ntac:\n");
  Progress().AddFoundExistWord("TAC");
  RegisterGameScene();
  engine::Scenes().LoadScene(kGameScene);
  world.Step();
  controller = engine::GameObject::Find("CrossController")->GetComponent<CrossController>();
  input = controller->GetComponent<PlayerInput>();
  ASSERT_TRUE(world.StepUntil([&] { return !controller->startingProcess && input->enabled(); }, 1200));
  Swipe("ACT");
  SettleInput();

  auto press = [&](engine::GameObject* button) {
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->onClick.Invoke();
    world.Step(3);
  };
  engine::GameObject* panel = controller->scene.foundExistPanel.get();
  for (int open = 0; open < 2; ++open) {
    press(controller->scene.buttonExists.get());
    ASSERT_TRUE(panel->activeSelf());
    std::vector<std::string> lines;
    for (engine::GameObject* line : controller->scene.foundExistContent->children())
      lines.push_back(line->GetChild(0)->GetComponent<engine::Text>()->text());
    EXPECT_EQ(lines, (std::vector<std::string>{"TAC", "ACT"}));
    EXPECT_EQ(controller->scene.foundWordsCounter->text(), "2");
    press(panel->FindDescendant("CloseButton"));
    EXPECT_FALSE(panel->activeSelf());
  }
}

}  // namespace
}  // namespace tg::testing
