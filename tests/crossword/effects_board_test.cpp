/*
 * Runs the animations of a crossword board and checks what they leave behind: typed letters flying
 * to cells or to a button, pulses over a word, a wrong word popping, cell sizes fitted between two
 * markers, and a button press. The shared fixture builds a 6 by 9 board under a canvas. Most cases
 * start an effect, advance the world to just before and just after an expected moment, and read
 * letter states, scales or completion counts on both sides. The timings therefore depend on the
 * effect's speed and must change along with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossword/button_animation.h"
#include "crossword/grid_fitter.h"
#include "crossword/grid_words_effects.h"
#include "crossword/letter.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "ui/easing_animator.h"
#include "ui/pool.h"

namespace tg {
namespace {

using engine::GameObject;

// A board of cols x rows cells named "x-y", each with a closed letter, a typed row and the effects.
class BoardEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<EasingAnimator>();
    board = GameObject::Create("Board", canvas);
    board->transform().SetSizeDelta({600, 600});
    grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(kCols);
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Rows are the outer loop because the grid layout places its children in sibling order with a
    // fixed column count. Cell "1-2" is child 2 * 6 + 1 = 13 and so lands in column 1 of row 2.
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kCols; ++x) {
        GameObject* cell = GameObject::Create(std::to_string(x) + "-" + std::to_string(y), board);
        GameObject::Create("Letter", cell)
            ->AddComponent<Letter>()
            ->SetLetter("А", LetterState::close, {x, y});
      }
    }
    strip = GameObject::Create("WordGrid", canvas);
    effects = GameObject::Create("Effects", canvas)->AddComponent<GridWordsEffects>();
    effects->grid = grid;
    effects->wordGrid = strip;
    effects->foundButton = GameObject::Create("FoundButton", canvas);
    world.Step();
  }

  // Fills the strip as typing would, in letter order. The pool id lets an effect hand the letters
  // back to their pool when it is done with them.
  std::vector<GameObject*> Type(int count) {
    std::vector<GameObject*> typed;
    for (int i = 0; i < count; ++i) {
      GameObject* letter = GameObject::Create("Typed" + std::to_string(i), strip);
      letter->AddComponent<PoolObject>()->id = kCrossLetterPoolId;
      typed.push_back(letter);
    }
    return typed;
  }
  // Relies on the letter being the first child of its cell, as SetUp builds it.
  Letter* LetterAt(int x, int y) { return effects->GetGridCell(x, y)->GetChild(0)->GetComponent<Letter>(); }
  bool Open(int x, int y) { return LetterAt(x, y)->state == LetterState::open; }

  static constexpr int kCols = 6, kRows = 9;
  engine::testing::World world;
  GameObject* canvas = nullptr;
  GameObject* board = nullptr;
  GameObject* strip = nullptr;
  engine::GridLayoutGroup* grid = nullptr;
  GridWordsEffects* effects = nullptr;
};

// Cyrillic letters take two bytes each in UTF-8. ЁЖ is four bytes long but must cover two cells,
// so a length taken in bytes would run past the word.
TEST_F(BoardEffectsTest, AWordUsesTheCellsAlongItsDirectionCountedInLetters) {
  struct Case {
    Word word;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {Word("ЛЕСА", 2, 5, Direction::horizontal), {"2-5", "3-5", "4-5", "5-5"}},
      {Word("ЛЕСА", 2, 5, Direction::vertical), {"2-5", "2-6", "2-7", "2-8"}},
      {Word("ЁЖ", 0, 0, Direction::horizontal), {"0-0", "1-0"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (GameObject* cell : effects->GetWordsCells(c.word)) names.push_back(cell->name());
    EXPECT_EQ(names, c.cells) << c.word.text;
  }
}

TEST_F(BoardEffectsTest, TypedLettersLandInTheCellsAndCompleteOnceWithTheLast) {
  LetterAt(1, 2)->UpdateState(LetterState::open);  // a crossing letter opened earlier
  Type(3);
  int completions = 0;
  effects->FlyToCross(
      Word("ДОМ", 0, 2, Direction::horizontal), [&] { ++completions; }, 1.5f);
  EXPECT_FALSE(Open(1, 2)) << "the crossing cell closes until the word is shown";
  // The last letter starts after 0.1 * 2 / 1.5 and flies 0.5 / 1.5: it lands at about 0.47 s.
  world.StepFor(0.4);
  EXPECT_EQ(completions, 0);
  // Now 0.6 s after the start, past the last landing at 0.47 s. The further second below shows
  // that the callback does not fire again.
  world.StepFor(0.2);
  EXPECT_EQ(completions, 1);
  world.StepFor(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(BoardEffectsTest, AFlightWithNothingTypedStillCompletes) {
  int completions = 0;
  effects->FlyToCross(
      Word("ДОМ", 0, 2, Direction::horizontal), [&] { ++completions; }, 1.5f);
  world.StepFor(1);
  EXPECT_EQ(completions, 1) << "the caller waits for the landing to unlock input";
}

TEST_F(BoardEffectsTest, ASecretWordFliesToTheFoundButtonAndCompletesAfterTheThirdLetter) {
  std::vector<GameObject*> typed = Type(3);
  // A Ref tells whether the object still exists, so the check at the end can tell a letter
  // returned to its pool from a destroyed one.
  engine::Ref<GameObject> last(typed.back());
  int completions = 0;
  effects->FlyToFound([&] { ++completions; });
  world.StepFor(0.65);
  EXPECT_EQ(completions, 0) << "the third letter lands 0.2 + 0.5 after the start";
  // The two checks lie at 0.65 s and 0.75 s, on either side of the landing at 0.7 s.
  world.StepFor(0.1);
  EXPECT_EQ(completions, 1);
  world.StepFor(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(strip->childCount(), 0u);
  ASSERT_TRUE(last);
  EXPECT_FALSE(last->activeSelf()) << "letters go back to their pool";
}

TEST_F(BoardEffectsTest, APulseOpensEachCellAtItsPeakAndTheBubblesOpenNone) {
  // At speed 1.5 cell i peaks at 0.0667 * i + 0.1667.
  effects->AlreadyFoundWordAnimation(Word("КОТ", 0, 4, Direction::horizontal), 1.5f);
  effects->WordBubblesAnimation(Word("КОТ", 0, 6, Direction::horizontal), 1.5f);
  // At 0.22 s cell 0 is past its peak at 0.17 s, while cell 2 peaks at about 0.30 s and is still
  // closed. At 0.42 s all three have peaked.
  world.StepFor(0.22);
  EXPECT_TRUE(Open(0, 4));
  EXPECT_FALSE(Open(2, 4));
  world.StepFor(0.2);
  EXPECT_TRUE(Open(1, 4));
  EXPECT_TRUE(Open(2, 4));
  // By 0.92 s the pulses are over and the scale has returned to 1. Row 6 got bubbles at the same
  // speed and must still be closed.
  world.StepFor(0.5);
  for (int x = 0; x < 3; ++x) {
    EXPECT_FALSE(Open(x, 6));
    EXPECT_FLOAT_EQ(effects->GetGridCell(x, 4)->transform().localScale().x, 1) << "back to size";
  }
}

TEST_F(BoardEffectsTest, AWrongWordPopsAwayAndReturnsItsLetters) {
  std::vector<GameObject*> typed = Type(3);
  std::vector<engine::Ref<GameObject>> letters(typed.begin(), typed.end());
  effects->BlobWordGrid();
  EXPECT_EQ(strip->childCount(), 0u) << "the strip is free for the next word at once";
  world.StepFor(0.5);
  // The letters have left the strip but are still on show: the last one is active at 0.5 s, and
  // all are inactive by 0.8 s.
  EXPECT_TRUE(letters.back()->activeSelf());
  world.StepFor(0.3);
  for (const engine::Ref<GameObject>& letter : letters) {
    ASSERT_TRUE(letter);
    EXPECT_FALSE(letter->activeSelf());
  }
}

TEST_F(BoardEffectsTest, ASecondEffectsObjectStandsAside) {
  auto* second = GameObject::Create("Effects2")->AddComponent<GridWordsEffects>();
  // The first object stays the shared instance, and the later one disables itself instead of
  // replacing it.
  EXPECT_EQ(GridWordsEffects::instance(), effects);
  EXPECT_FALSE(second->enabled());
}

// The fitter between two markers at +-limit around the board's centre.
class GridFitterTest : public BoardEffectsTest {
 protected:
  // Puts the markers under the same canvas as the board, so their local positions are measured
  // from the board's centre. A negative limit swaps the two corners and leaves no area in which a
  // board could fit.
  GridFitter* Fitter(float limit) {
    auto* fitter = board->AddComponent<GridFitter>();
    fitter->grid = grid;
    fitter->leftUpCorner = GameObject::Create("LeftUp", canvas);
    fitter->leftUpCorner->transform().SetLocalPosition({-limit, limit, 0});
    fitter->rightBottomCorner = GameObject::Create("RightBottom", canvas);
    fitter->rightBottomCorner->transform().SetLocalPosition({limit, -limit, 0});
    return fitter;
  }
  float CellSize() const { return grid->cellSize().x; }
};

TEST_F(GridFitterTest, ABoardThatFitsStopsAfterTheFirstStep) {
  GridFitter* fitter = Fitter(1000);
  fitter->Fit();
  world.Step(5);
  EXPECT_FLOAT_EQ(CellSize(), 50);
  // The size of 50 was accepted, yet workSize already holds the next candidate, 0.5 lower.
  // cellSize is the size in use.
  EXPECT_FLOAT_EQ(fitter->workSize, 49.5f);
}

TEST_F(GridFitterTest, ABoardTooBigShrinksToTheFirstSizeThatFits) {
  // 9 rows must fit in 2 * 180 units: the first size from 50 down in steps of 0.5 is 40.
  GridFitter* fitter = Fitter(180);
  fitter->Fit();
  // At 40.5 nine rows need 364.5 units, more than 360; at 40 they need exactly 360. That is 20
  // reductions from 50, well within these 40 steps.
  world.Step(40);
  EXPECT_FLOAT_EQ(CellSize(), 40);
  EXPECT_TRUE(fitter->Fits());
}

TEST_F(GridFitterTest, ABoardThatNeverFitsStopsAtTheSmallestSize) {
  GridFitter* fitter = Fitter(-100);
  fitter->Fit();
  world.Step(200);
  EXPECT_FLOAT_EQ(CellSize(), fitter->minSize);
  // More steps after the smallest size is reached show that the size stays there.
  world.Step(10);
  EXPECT_FLOAT_EQ(CellSize(), fitter->minSize);
}

TEST_F(BoardEffectsTest, ASecondPressRestartsThePressFromTheCurrentScale) {
  GameObject* button = GameObject::Create("Button", canvas);
  auto* press = button->AddComponent<ButtonAnimation>();
  press->Animate();
  world.StepFor(0.15);
  const float during = button->transform().localScale().x;
  // Both bounds make sure the second press comes while the button is still shrunk; at full size
  // the comparison below would prove nothing.
  ASSERT_GT(during, 0.8f);
  ASSERT_LT(during, 1.0f);
  press->Animate();
  world.Step();
  EXPECT_LE(button->transform().localScale().x, during) << "no jump back to full size";
  world.StepFor(0.7);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1);
}

}  // namespace
}  // namespace tg
