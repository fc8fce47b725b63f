// The first-level hand on a small game scene: when it starts, the letters it shows and how it ends.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "controller_fixture.h"
#include "core/settings_controller.h"
#include "crossword/input_letter.h"
#include "crossword/tutorial_build.h"
#include "crossword/tutorial_controller.h"
#include "crossword/tutorial_hand.h"
#include "engine/prefs/player_prefs.h"

namespace tg::testing {
namespace {

// Level 1: TOT across and TO down from its first letter (the wheel holds T twice). Level 2: CAT and AT.
const std::vector<std::string> kLevels = {Level({{"tot", 0, 0}, {"to", 0, 0, true}}),
                                          Level({{"cat", 0, 0}, {"at", 1, 0, true}})};
const std::string kDictionary = "tot:\nto:\ncat:\nat:\n";

class TutorialTest : public ControllerTest {
 public:
  // What the case tables do to the level.
  void ReplaceOnWheel(const std::string& from, const std::string& to) {
    for (InputLetter* l : wheel->GetLettersList())
      if (l->letter == from) l->Set(to);
  }
  void DropFirstWord() { controller->GetBoard().MarkFound(controller->GetPlacedWords().front().text); }
  void DropAllWords() {
    while (!controller->GetPlacedWords().empty()) DropFirstWord();
  }
  void PlayerSwipes(const std::string& word) { Swipe(word); }
  void HintFindsAWord() { controller->OpenRandomWord(); }
  // The level's win, whatever is left on the board.
  void Win() { controller->ShowWinPanel(); }

 protected:
  void Play(int level, const std::vector<std::string>& levels = kLevels, bool typeLetters = false) {
    Boot(levels, kDictionary, level);
    if (typeLetters) {
      *SettingsController::Current().settings.Field(SettName::serviceSettings) =
          R"({"checkInternetUrl":"http://127.0.0.1:9/","inputLettersInTutor":true})";
    }
    BuildScene(false);
    tutorial = BuildTutorial(controller->gameObject(), controller, wheel);
    tutor = tutorial->tutorHand.get();
    ASSERT_TRUE(world.StepUntil([&] { return Playable(); }, 600));
  }

  bool PanelShown() const { return tutor->gameObject()->activeInHierarchy(); }
  bool Blocked() const { return tutor->blockPanel->activeInHierarchy(); }
  float HandAlpha() const { return tutor->hand->alpha; }
  engine::Vector3 HandPos() const { return tutor->hand->transform().position(); }
  InputLetter* WheelLetter(int i) const { return wheel->GetLettersList().at(static_cast<size_t>(i)); }
  // The wheel letter the hand rests on, or -1.
  int LetterUnderHand() const {
    std::vector<InputLetter*> letters = wheel->GetLettersList();
    for (size_t i = 0; i < letters.size(); ++i)
      if (engine::Vector3::Distance(letters[i]->transform().position(), HandPos()) < 0.01f)
        return static_cast<int>(i);
    return -1;
  }
  int FirstOnWheel(const std::string& letter) const {
    std::vector<InputLetter*> letters = wheel->GetLettersList();
    for (size_t i = 0; i < letters.size(); ++i)
      if (letters[i]->letter == letter) return static_cast<int>(i);
    return -1;
  }
  // Until the next showing fades the hand in.
  void UntilShowing() {
    ASSERT_TRUE(world.StepUntil([&] { return HandAlpha() == 0; }, 600));
    ASSERT_TRUE(world.StepUntil([&] { return HandAlpha() > 0; }, 600));
  }
  // One showing from its start to its end (its callback): the wheel letters the hand came to rest on. `each`
  // runs every frame of it.
  std::vector<int> WatchShowing(const std::function<void()>& each = {}) {
    std::vector<int> visited;
    UntilShowing();
    const bool ended = world.StepUntil(
        [&] {
          if (each) each();
          const int at = LetterUnderHand();
          if (at >= 0 && (visited.empty() || visited.back() != at)) visited.push_back(at);
          return tutorial->active;
        },
        1200);
    EXPECT_TRUE(ended);
    return visited;
  }
  std::string LettersOf(const std::vector<int>& visited) const {
    std::string text;
    for (int i : visited) text += WheelLetter(i)->letter;
    return text;
  }
  // The showings are over for good: the panel is hidden and the hand no longer moves.
  void ExpectEnded() {
    world.StepFor(1);
    const engine::Vector3 at = HandPos();
    world.StepFor(12);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(tutorial->active);
    EXPECT_EQ(engine::Vector3::Distance(HandPos(), at), 0);
  }

  TutorialController* tutorial = nullptr;
  TutorHand* tutor = nullptr;
};

TEST_F(TutorialTest, TheFirstLevelBlocksInputForTheFirstShowingThenShowsTheWordAgainAndAgain) {
  Play(1);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(Blocked());
  world.StepFor(2.8);
  EXPECT_EQ(HandAlpha(), 0);  // the first showing waits 3 s

  const std::vector<int> first = WatchShowing();
  EXPECT_EQ(LettersOf(first), "TOT");
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(input->enabled());
  EXPECT_TRUE(PanelShown());

  world.StepFor(0.5);
  EXPECT_EQ(HandAlpha(), 0);
  EXPECT_EQ(WatchShowing(), first);
}

TEST_F(TutorialTest, OtherLevelsShowNothingAndTheDecisionIsTakenAtTheFirstStartOnly) {
  Play(2);
  world.StepFor(8);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(HandAlpha(), 0);
  // Asked to show while its object is hidden, the hand does nothing and never calls back.
  bool called = false;
  tutor->InputWord([&] { called = true; });
  world.StepFor(8);
  EXPECT_FALSE(called);
  EXPECT_EQ(HandAlpha(), 0);

  // Level 1 started later in the same scene changes nothing.
  Progress().SetCurrentLevelId(1);
  controller->StartGame();
  ASSERT_TRUE(world.StepUntil([&] { return controller->GetLevelId() == 1 && Playable(); }, 600));
  world.StepFor(8);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(tutorial->active);
}

// What happens to the level before a showing, and the letters the hand is then expected to rest on.
struct ShowCase {
  const char* name;
  std::function<void(TutorialTest&)> setup;
  std::vector<std::string> letters;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialShowsTest : public TutorialTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(TutorialShowsTest, TheHandRestsOnTheFirstWheelLetterOfEachCharacterInOrder) {
  Play(1);
  GetParam().setup(*this);
  const std::vector<int> visited = WatchShowing();
  const std::vector<std::string>& expected = GetParam().letters;
  ASSERT_EQ(visited.size(), expected.size()) << LettersOf(visited);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(WheelLetter(visited[i])->letter, expected[i]);
    EXPECT_EQ(visited[i], FirstOnWheel(expected[i]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Words, TutorialShowsTest,
    ::testing::Values(
        // TOT: the first T of the wheel, the O, and back to the same T.
        ShowCase{"FirstRemainingWord", [](TutorialTest&) {}, {"T", "O", "T"}},
        ShowCase{"NextWordOnceTheFirstIsFound", [](TutorialTest& t) { t.DropFirstWord(); }, {"T", "O"}},
        // A character missing from the wheel after the first one is passed over.
        ShowCase{"MissingLetterSkipped", [](TutorialTest& t) { t.ReplaceOnWheel("O", "Q"); }, {"T"}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

// One thing done to the level, by name.
struct Act {
  const char* name;
  std::function<void(TutorialTest&)> run;
};

void PrintTo(const Act& a, std::ostream* os) {
  *os << a.name;
}

std::string NameOf(const ::testing::TestParamInfo<Act>& info) {
  return info.param.name;
}

// A way the player (or the level) ends the tutorial during a showing.
class TutorialStopsTest : public TutorialTest, public ::testing::WithParamInterface<Act> {};

TEST_P(TutorialStopsTest, TheShowingsEndForGood) {
  Play(1);
  WatchShowing();
  UntilShowing();
  world.StepFor(1);  // the hand is on its way over the wheel
  GetParam().run(*this);
  ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TutorialStopsTest,
    ::testing::Values(Act{"PlayerSwipesAWrongWord", [](TutorialTest& t) { t.PlayerSwipes("OT"); }},
                      Act{"PlayerSwipesABoardWord", [](TutorialTest& t) { t.PlayerSwipes("TOT"); }},
                      Act{"AHintFindsAWord", [](TutorialTest& t) { t.HintFindsAWord(); }},
                      Act{"TheLevelIsWon", [](TutorialTest& t) { t.Win(); }}),
    NameOf);

// Nothing to show: the showing ends at once, frees the input and calls back.
class TutorialFaultTest : public TutorialTest, public ::testing::WithParamInterface<Act> {};

TEST_P(TutorialFaultTest, TheShowingEndsCleanlyAndCallsBack) {
  Play(1);
  tutorial->timeBetweenHintInSec = 1000;  // this test runs the one showing
  GetParam().run(*this);
  bool ended = false, touched = false;
  tutor->InputWord([&] { ended = true; });
  ASSERT_TRUE(world.StepUntil(
      [&] {
        touched = touched || LetterUnderHand() >= 0;
        return ended;
      },
      120));
  world.StepFor(0.4);
  EXPECT_FALSE(touched);
  EXPECT_EQ(HandAlpha(), 0);
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(input->enabled());
  EXPECT_TRUE(PanelShown());
}

INSTANTIATE_TEST_SUITE_P(Faults, TutorialFaultTest,
                         ::testing::Values(Act{"NoWordLeft", [](TutorialTest& t) { t.DropAllWords(); }},
                                           Act{"NoWheelLetterForTheFirstCharacter",
                                               [](TutorialTest& t) { t.ReplaceOnWheel("T", "Q"); }}),
                         NameOf);

TEST_F(TutorialTest, WithoutTheSettingTheHandTouchesNeitherTheWheelNorTheInput) {
  Play(1);
  bool touched = false;
  WatchShowing([&] {
    for (InputLetter* l : wheel->GetLettersList()) touched = touched || l->used;
    touched = touched || input->inputing || !input->currentInput.empty();
  });
  EXPECT_FALSE(touched);
}

TEST_F(TutorialTest, WithTheSettingEachLetterIsTypedWhereTheHandIsButNoWordIsChecked) {
  Play(1, {Level({{"cat", 0, 0}, {"at", 1, 0, true}})}, true);
  std::vector<int> typedAt;  // the letter under the hand at each typed letter
  std::string typed;
  subs.push_back(input->onDragLetter.Subscribe([&](const std::string& letter) {
    typed += letter;
    typedAt.push_back(LetterUnderHand());
    EXPECT_TRUE(input->inputing);
  }));
  const std::vector<int> visited = WatchShowing();
  EXPECT_EQ(typed, "CAT");
  EXPECT_EQ(typedAt, visited);
  world.StepFor(1);
  EXPECT_TRUE(input->enabled());
  EXPECT_FALSE(input->inputing);
  EXPECT_TRUE(input->currentInput.empty());
  EXPECT_EQ(Count("miss") + Count("found:CAT"), 0);
  EXPECT_EQ(controller->GetPlacedWords().size(), 2u);
  EXPECT_TRUE(PanelShown());
}

TEST_F(TutorialTest, YesTutorShowsTheWordAtOnceEachTimeAndSetsThePreferenceOnce) {
  Play(1);
  tutor->tutorWelcome->SetActive(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(kTutorPrefKey), 0);
  tutor->YesTutor();
  EXPECT_FALSE(tutor->tutorWelcome->activeSelf());
  world.StepFor(0.4);
  EXPECT_GT(HandAlpha(), 0);  // before the controller's own 3 s
  tutor->YesTutor();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(kTutorPrefKey), 1);
  int sentShowTutor = 0;
  for (const auto& s : sent) sentShowTutor += s.name == "showTutor";
  EXPECT_EQ(sentShowTutor, 2);
}

TEST_F(TutorialTest, TheHandButtonPopsInAndItsHintShowsTheFirstTimeOnly) {
  Play(2);
  tutor->ShowTutorWelcome();
  world.StepFor(2.9);
  EXPECT_FALSE(PanelShown());
  world.StepFor(0.2);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(world.Logged("NoTutor"));
  engine::GameObject* button = tutor->handButton.get();
  EXPECT_TRUE(button->activeSelf());
  world.StepFor(0.6);
  EXPECT_NEAR(button->transform().localScale().x, 0.75f, 1e-4);
  engine::GameObject* hint = tutor->hintCanvasGroup->gameObject();
  EXPECT_TRUE(hint->activeSelf());
  world.StepFor(0.4);
  EXPECT_NEAR(tutor->hintCanvasGroup->alpha, 1, 1e-4);
  world.StepFor(3);
  EXPECT_FALSE(hint->activeSelf());

  tutor->ShowHandButton(false);
  EXPECT_FALSE(button->activeSelf());
  tutor->ShowHandButton(true);
  EXPECT_EQ(button->transform().localScale().x, 0);
  world.StepFor(1.5);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace tg::testing
