/*
 * Drives the letter wheel through its special input modes and its shuffle, and checks which events
 * and visible states follow. A tap is a press and a release at a screen point, so choosing goes
 * through the same pointer path as a swipe. The mode tests read the recorded sequence of mode
 * changes, so a change too many fails as surely as a missing one. The board cases add two cells, a
 * controller and the objects swapped while a cell is being chosen, and the shuffle case replays a
 * fixed random seed to predict the final layout.
 */
#include <string>
#include <vector>

#include "crossword/cross_controller.h"
#include "crossword/letter.h"
#include "crossword/open_specific_letter.h"
#include "crossword/player_progress.h"
#include "crossword/shuffle_button.h"
#include "engine/random/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/crossword/wheel_fixture.h"

namespace tg::wheeltest {
namespace {

using Mode = PlayerInput::InputMode;

// Keeps the subscriptions in subs for the whole test; modes is declared before subs, so it is
// destroyed after them and a live handler can still write to it.
struct ModesTest : WheelTest {
  std::vector<Mode> modes;
  std::vector<engine::Subscription> subs;

  // The base SetUp has to run first, because the wheel and the input used here belong to
  // WheelTest.
  void SetUp() override {
    WheelTest::SetUp();
    FillWheel("ABC");
    subs.push_back(input->onInputModeChanged.Subscribe([this](Mode m) { modes.push_back(m); }));
  }
  void Tap(engine::Vector2 at) {
    Press(at);
    Release();
  }
};

TEST_F(ModesTest, ALetterAlreadyOpenedByTheHintCannotBeChosen) {
  PlayerProgress progress;
  // "B" is the middle letter of "ABC", so At(1) is the one that must come up as used when the mode
  // starts.
  progress.AddOpenedAnyLetter("B");
  wheel->progress = &progress;
  std::vector<std::string> chosen;
  subs.push_back(input->onOpenAnyLetter.Subscribe([&](const std::string& l) { chosen.push_back(l); }));

  input->SetChoosingLetterOnCircleMode(true);
  EXPECT_EQ(input->inputMode, Mode::chooseLetterOnCircle);
  EXPECT_TRUE(At(1)->used);
  EXPECT_EQ(At(1)->text->text(), "");
  EXPECT_FALSE(At(0)->used);

  // A tap on a used letter must neither raise the event nor end the mode, so the player can go on
  // and choose another.
  Tap(ScreenOf(At(1)));
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(input->inputMode, Mode::chooseLetterOnCircle);
  EXPECT_FALSE(input->inputing) << "choosing is no swipe";

  // One accepted choice ends the mode by itself; the test makes no call to leave it.
  Tap(ScreenOf(At(2)));
  EXPECT_EQ(chosen, std::vector<std::string>{"C"});
  EXPECT_EQ(input->inputMode, Mode::wordInput);
  EXPECT_EQ(modes, (std::vector<Mode>{Mode::chooseLetterOnCircle, Mode::wordInput}));
  EXPECT_FALSE(At(1)->used) << "leaving the mode shows every letter again";
  EXPECT_EQ(At(1)->text->text(), "B");
}

// A board of two cells "0-0" (closed C) and "1-0" (open A), each an image with its letter tile inside.
struct CellChoosingTest : ModesTest {
  Letter* closed = nullptr;
  Letter* open = nullptr;
  engine::GameObject* controllerObject = nullptr;
  CrossController* controller = nullptr;
  engine::GameObject* hint = nullptr;
  engine::GameObject* cancel = nullptr;

  // Builds the two levels a board cell has: the outer object carries the coordinates as its name,
  // the image and the 80 by 80 size, and the child tile carries the Letter. The two cells stand
  // 100 apart, so a gap of 20 keeps a tap on one from touching the other.
  Letter* Cell(const std::string& name, engine::Vector2 at, const std::string& letter, LetterState state) {
    engine::GameObject* cell = engine::GameObject::Create(name, canvasObject);
    cell->transform().SetSizeDelta({80, 80});
    cell->transform().SetAnchoredPosition(at);
    cell->AddComponent<engine::Image>();
    engine::GameObject* tile = engine::GameObject::Create("crossLetter", cell);
    BuildCrossLetter(*tile);
    Letter* l = tile->GetComponent<Letter>();
    l->SetLetter(letter, state, {0, 0});
    return l;
  }
  void SetUp() override {
    ModesTest::SetUp();
    closed = Cell("0-0", {-300, 600}, "C", LetterState::close);
    open = Cell("1-0", {-200, 600}, "A", LetterState::open);
    // Kept inactive: only its events are used here.
    controllerObject = engine::GameObject::Create("Controller");
    // Switched off before the component is added, so the controller is never attached to an active
    // object.
    controllerObject->SetActive(false);
    controller = controllerObject->AddComponent<CrossController>();
    input->crossController = controller;
    hint = engine::GameObject::Create("Hints", canvasObject);
    cancel = engine::GameObject::Create("Cancel", canvasObject);
    cancel->SetActive(false);
    engine::GameObject* swapper = engine::GameObject::Create("Swapper", canvasObject);
    // The scope lasts to the end of SetUp, so it covers both adding the component and filling in
    // its fields.
    engine::ConstructionScope scope(swapper);
    auto* swap = swapper->AddComponent<OpenSpecificLetter>();
    swap->playerInput = input;
    // The null is an unset slot in the list; switching the mode has to get past it and still hide
    // the hint.
    swap->objToHide = {hint, nullptr};
    swap->objToShow = {cancel};
  }
  static engine::Vector2 ScreenOf(const Letter* l) {
    return engine::Camera::WorldToScreenPoint(l->transform().position());
  }
};

TEST_F(CellChoosingTest, AnOpenCellIsIgnoredAndAClosedOneIsHandedToTheController) {
  std::vector<Letter*> chosen;
  subs.push_back(controller->OnChooseSpecificLetter.Subscribe([&](Letter* l) { chosen.push_back(l); }));

  input->SetChoosingSpecificLetterMode(true);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(cancel->activeSelf());

  Tap(ScreenOf(open));
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(input->inputMode, Mode::chooseLetterOnField);

  // The closed cell arrives as the same Letter pointer the board holds, and the choice also swaps
  // the hint and cancel objects back.
  Tap(ScreenOf(closed));
  EXPECT_EQ(chosen, std::vector<Letter*>{closed});
  EXPECT_EQ(input->inputMode, Mode::wordInput);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_FALSE(cancel->activeSelf());
}

TEST_F(CellChoosingTest, CancellingLeavesTheModeAndTellsTheController) {
  int cancelled = 0;
  subs.push_back(controller->OnCancelSpecificLetter.Subscribe([&] { ++cancelled; }));
  input->SetChoosingSpecificLetterMode(true);
  input->CancelSpecificLetter();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(input->inputMode, Mode::wordInput);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(modes, (std::vector<Mode>{Mode::chooseLetterOnField, Mode::wordInput}));
}

TEST_F(ModesTest, PressingShuffleTwiceQuicklyRunsOneShuffle) {
  engine::GameObject* panel = engine::GameObject::Create("Block", canvasObject);
  panel->SetActive(false);
  wheel->blockPanel = panel;
  wheel->currentLetters = "ABCDEFG";
  FillWheel("ABCDEFG");
  auto* button = canvasObject->AddComponent<ShuffleButton>();
  button->inputLetters = wheel;

  // The refill takes a shuffled copy and lays it out shuffled.
  engine::Random::InitState(77);
  // Predicts the result by running the same two shuffles from the same seed. Seeding again
  // afterwards gives the button the same random numbers, so nothing else may draw from Random
  // before the refill.
  const std::string once = InputLetters::ShuffleLetters(InputLetters::ShuffleLetters("ABCDEFG"));
  engine::Random::InitState(77);
  button->PressShuffleButton();
  button->PressShuffleButton();
  EXPECT_TRUE(wheel->blocked);
  EXPECT_TRUE(panel->activeSelf());
  world.Step(3);
  // With the two presses above this makes three, yet the layout must match a single run; another
  // run would draw further numbers and lay out a different order.
  button->PressShuffleButton();  // still turning, before the refill
  EXPECT_NE(centre->transform().localRotationZ(), 0);

  ASSERT_TRUE(world.StepUntil([&] { return !panel->activeSelf(); }, 60));
  EXPECT_EQ(LaidOut(), once) << "the letters were reshuffled once";
  EXPECT_FALSE(wheel->blocked);
  EXPECT_EQ(centre->transform().localRotationZ(), 0);
}

}  // namespace
}  // namespace tg::wheeltest
