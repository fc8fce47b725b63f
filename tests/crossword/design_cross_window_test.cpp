/*
 * Drives the crossword design window through its public entry points: the cases tap grid
 * positions, hand in words as the letter circle would, and compare the cells left on the grid with
 * an expected list. The fixture instantiates the window from its template for each test and steps
 * the world once before the body runs. A tap chooses the selected cell, and the next word is
 * written from that cell, so the order of tap and word matters. Cases that count the children of
 * the grid root step the world first, after the window's own list has been checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crossword/design_cross_window.h"
#include "crossword/design_grid_object.h"
#include "crossword/letter_circle.h"
#include "crossword/letter_circle_letters.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/text/utf8.h"
#include "engine/ui/input_field.h"

namespace tg {
namespace {

using engine::GameObject;

// Sorts code points, not bytes: a Cyrillic letter takes two bytes in UTF-8, so a byte sort would
// tear letters apart. Two results are equal when both strings hold the same letters, whatever
// their order.
std::u32string Sorted(const std::string& utf8) {
  std::u32string s = engine::Utf8ToU32(utf8);
  std::sort(s.begin(), s.end());
  return s;
}

struct DesignCrossTest : ::testing::Test {
  engine::testing::World world;
  DesignCrossWindow* window = nullptr;

  void SetUp() override {
    // Registration comes before Instantiate, which finds the window by its resource path.
    RegisterDesignCrossWindow();
    GameObject* root = engine::Resources::Instantiate("Windows/Wins/designCrossWindow");
    ASSERT_TRUE(root);
    window = root->GetComponent<DesignCrossWindow>();
    ASSERT_TRUE(window && window->gridObjectsRoot && window->inputManager && window->inputField);
    world.Step();
  }
  // The cells of the grid by position, "x,y=letter" ("_" for a free cell), in creation order.
  std::vector<std::string> Cells() const {
    std::vector<std::string> out;
    for (const auto& ref : window->gridObjects) {
      const DesignGridObject* c = ref.get();
      out.push_back(std::to_string(c->gridPos.x) + "," + std::to_string(c->gridPos.y) + "=" +
                    (c->IsEmpty() ? "_" : c->letter));
    }
    return out;
  }
  DesignGridObject* Selected() const { return window->currentSelectedGridObject.get(); }
  // A word written from (x, y) in `dir`.
  void WordAt(Coords at, Direction dir, const std::string& word) {
    window->ClickOnGridPos(at);
    // A fresh cell starts horizontal, so a vertical word needs a second tap to turn it. A cell
    // that already holds a letter is not tapped again; its direction was set by the word it
    // belongs to.
    if (Selected()->IsEmpty() && Selected()->direction != dir) window->ClickOnGridPos(at);
    window->OnInputWord(word);
  }
};

TEST_F(DesignCrossTest, TappingTheSelectedFreeCellAgainTurnsItsArrow) {
  window->ClickOnGridPos({1, 1});
  DesignGridObject* cell = Selected();
  ASSERT_TRUE(cell && cell->dirRoot);
  EXPECT_TRUE(cell->dirRoot->activeSelf());
  EXPECT_EQ(cell->direction, Direction::horizontal);
  EXPECT_FLOAT_EQ(cell->dirRoot->transform().localRotationZ(), 0);
  window->ClickOnGridPos({1, 1});
  EXPECT_EQ(Selected(), cell);
  EXPECT_EQ(cell->direction, Direction::vertical);
  EXPECT_FLOAT_EQ(cell->dirRoot->transform().localRotationZ(), -90);
  // The third tap shows that the arrow toggles between two directions instead of turning on by
  // another 90 degrees. All three taps work on one cell.
  window->ClickOnGridPos({1, 1});
  EXPECT_FLOAT_EQ(cell->dirRoot->transform().localRotationZ(), 0);
  EXPECT_EQ(Cells(), std::vector<std::string>{"1,1=_"});
}

TEST_F(DesignCrossTest, AWordRunsFromTheSelectedCellAndPointsAcrossItself) {
  WordAt({2, 3}, Direction::horizontal, "КРОНА");
  EXPECT_EQ(Cells(), (std::vector<std::string>{"2,3=К", "3,3=Р", "4,3=О", "5,3=Н", "6,3=А"}));
  DesignGridObject* root = Selected();
  ASSERT_TRUE(root && root->IsWordRoot());
  // The cells point down while the word itself runs across, so a word swiped from one of them
  // crosses this one. The word's own direction is kept apart, in wordPosition.
  EXPECT_EQ(root->direction, Direction::vertical);
  EXPECT_EQ(root->word.text, "КРОНА");
  EXPECT_EQ(root->word.wordPosition.direction, Direction::horizontal);
  // Five letters less the root, which holds the first one itself.
  ASSERT_EQ(root->myLetters.size(), 4u);
  for (const auto& letter : root->myLetters) {
    EXPECT_EQ(letter->myRootObject.get(), root);
    EXPECT_EQ(letter->direction, Direction::vertical);
    EXPECT_EQ(letter->gameObject()->parent(), root->gameObject()) << "the word's cells go with its root";
  }
}

TEST_F(DesignCrossTest, AWordSwipedFromALetterCellCrossesThatWord) {
  WordAt({2, 3}, Direction::horizontal, "КРОНА");
  window->ClickOnGridPos({4, 3});  // the О
  window->OnInputWord("ОКО");
  DesignGridObject* second = Selected();
  ASSERT_TRUE(second && second->IsWordRoot());
  EXPECT_EQ(second->gridPos, Coords(4, 3));
  EXPECT_EQ(second->word.wordPosition.direction, Direction::vertical);
  // The list holds cells, not positions, so the crossing at 4,3 appears twice: once as the third
  // letter of КРОНА and once as the root of ОКО.
  EXPECT_EQ(Cells(), (std::vector<std::string>{"2,3=К", "3,3=Р", "4,3=О", "5,3=Н", "6,3=А", "4,3=О", "4,4=К",
                                               "4,5=О"}));
}

TEST_F(DesignCrossTest, ATapElsewhereDiscardsTheEmptySelectedCell) {
  window->ClickOnGridPos({0, 0});
  window->ClickOnGridPos({-2, 5});
  EXPECT_EQ(Cells(), std::vector<std::string>{"-2,5=_"});
  // The window's list drops the free cell at once, while the scene children are counted after a
  // step. The one child left is the new cell at -2,5, which also shows that negative positions are
  // accepted.
  world.Step();
  EXPECT_EQ(window->gridObjectsRoot->transform().childCount(), 1u);
}

TEST_F(DesignCrossTest, ExportLogsTheLongestWordFirstWithTheGridPositions) {
  WordAt({0, 0}, Direction::horizontal, "ЛУНА");
  WordAt({-1, -1}, Direction::vertical, "ПОЛЕТЫ");
  const PlayerWordsData data = window->Export();
  ASSERT_EQ(data.words.size(), 2u);
  // Six letters come before four although ЛУНА was written first, so the order depends on length,
  // not on when a word was written.
  EXPECT_EQ(data.words[0].text, "ПОЛЕТЫ");
  EXPECT_EQ(data.words[0].wordPosition.x, -1);
  EXPECT_EQ(data.words[0].wordPosition.y, -1);
  EXPECT_EQ(data.words[1].text, "ЛУНА");
  EXPECT_EQ(data.id, "");
  EXPECT_EQ(data.sizeX, 0);
  // ToJson is applied to the returned data, so the log must hold exactly what Export handed back.
  EXPECT_TRUE(world.Logged(ToJson(data)));
}

TEST_F(DesignCrossTest, DeleteRemovesTheWholeWordOfTheSelectedLetter) {
  WordAt({0, 0}, Direction::horizontal, "ЛУНА");
  WordAt({0, 2}, Direction::horizontal, "ОКО");
  window->ClickOnGridPos({2, 0});  // the Н of ЛУНА
  window->DeleteButton();
  EXPECT_EQ(Selected(), nullptr);
  // The tapped Н is neither the root nor an end of ЛУНА, yet all four of its cells go. ОКО, two
  // rows further on, keeps its three.
  EXPECT_EQ(Cells(), (std::vector<std::string>{"0,2=О", "1,2=К", "2,2=О"}));
  world.Step();
  EXPECT_EQ(window->gridObjectsRoot->transform().childCount(), 1u) << "the word's root went with its cells";
  EXPECT_EQ(window->Export().words.size(), 1u);
}

TEST_F(DesignCrossTest, TouchesGoToTheNearestCellAndADragMovesTheGrid) {
  window->gridSize = 100;
  const engine::Vector3 o = window->GetLeftCornerRelativePos();
  struct Case {
    float dx, dy;
    Coords cell;
  };
  // With cells of 100 the offset is rounded to the nearest cell, and rows grow as y falls. For
  // example 149 / 100 gives column 1 and -51 gives row 1, while -60 gives column -1 and 40 stays
  // in row 0.
  for (const Case& c :
       {Case{0, 0, {0, 0}}, Case{149, -51, {1, 1}}, Case{-60, 40, {-1, 0}}, Case{251, -349, {3, 3}}})
    EXPECT_EQ(window->GridPosOf({o.x + c.dx, o.y + c.dy}), c.cell) << c.dx << "," << c.dy;
  WordAt({1, 1}, Direction::horizontal, "ОКО");
  const engine::Vector3 before = window->gridObjects[1]->transform().position();
  // Cells hang under the grid root, so moving the root moves the letter by the same offset.
  window->gridObjectsRoot->transform().SetPosition(o + engine::Vector3(30, -20, 0));
  EXPECT_EQ(window->gridObjects[1]->transform().position(), before + engine::Vector3(30, -20, 0));
  window->drag = true;
  window->ClickOnGridPos({5, 5});
  EXPECT_EQ(window->gridObjects.size(), 3u) << "no tap while a drag runs";
}

TEST_F(DesignCrossTest, SetWordClearsTheGridAndFillsTheCircleWithAWordOfThreeOrMore) {
  WordAt({0, 0}, Direction::horizontal, "ЛУНА");
  // Two letters are too few for the circle, but the grid is cleared all the same.
  window->inputField->SetText("ок");
  window->SetWord();
  EXPECT_TRUE(window->gridObjects.empty());
  EXPECT_TRUE(window->inputManager->lettersController->lettersArray.empty());
  window->inputField->SetText("крона");
  window->SetWord();
  // mainWord keeps the text as typed, while the circle below shows it in capitals.
  EXPECT_EQ(window->mainWord, "крона");
  world.Step(2);
  std::string letters;
  for (const auto& l : window->inputManager->lettersController->lettersArray) letters += l->letter;
  EXPECT_EQ(Sorted(letters), Sorted("КРОНА"));
}

TEST_F(DesignCrossTest, TheCirclesWordsReachTheWindowAgainAfterItWasHidden) {
  window->gameObject()->SetActive(false);
  // No cell is selected yet and the window is hidden, so this word must leave nothing behind. The
  // same call after reactivation writes the word once.
  window->inputManager->onInputWord.Invoke("ОКО");
  window->gameObject()->SetActive(true);
  window->ClickOnGridPos({0, 0});
  window->inputManager->onInputWord.Invoke("ОКО");
  EXPECT_EQ(Cells(), (std::vector<std::string>{"0,0=О", "1,0=К", "2,0=О"}));
}

}  // namespace
}  // namespace tg
