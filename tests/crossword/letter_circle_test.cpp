/*
 * Plays swipes on a letter circle and follows the typed word through its parts. A touched letter
 * extends or shortens the circle's input and the row of typed letters, the release sends the word
 * to the listeners, and SetCheckWordResult then hands the letters to an animator or lets them fall
 * away. Until that answer the circle stays busy. The fixture builds and wires the parts and
 * records the words sent out. Tests lay out the letters first, then hold the pointer, then touch,
 * since a touch without the pointer held types nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/i_input_letters_animator.h"
#include "crossword/letter.h"
#include "crossword/letter_circle.h"
#include "crossword/letter_circle_letters.h"
#include "crossword/letter_circle_word.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

using engine::GameObject;
using tg::InputLetterObject;

namespace {

// Records the letters in the order they are handed over. It drops the completion callback, so a
// circle that becomes free again in these tests does not owe it to the animator finishing.
struct FakeAnimator final : engine::Component, tg::IInputLettersAnimator {
  std::vector<std::string> letters;
  void AnimateOnWordFound(std::vector<GameObject*> objects, std::function<void()>) override {
    for (GameObject* o : objects) {
      letters.push_back(o->GetComponent<tg::Letter>()->letter);
      o->SetParent(gameObject());  // the animator takes them out of the row
    }
  }
};

// A circle as a screen builds it, with the strip behind the typed row.
struct LetterCircleTest : ::testing::Test {
  engine::testing::World world;
  tg::InputCircleManager* circle = nullptr;
  tg::InputLettersController* letters = nullptr;
  tg::InputWordController* word = nullptr;
  GameObject* center = nullptr;
  GameObject* row = nullptr;
  GameObject* strip = nullptr;
  GameObject* blockAll = nullptr;
  GameObject* blockButtons = nullptr;
  std::vector<std::string> words;

  // The letter templates are registered before anything is built, and the references between the
  // parts are all set before the first step runs a frame.
  void SetUp() override {
    tg::RegisterInputLetterObject();
    tg::RegisterCrossLetter();
    GameObject* root = GameObject::Create("Circle");
    {
      engine::ConstructionScope scope(root);
      center = GameObject::Create("Center", root);
      row = GameObject::Create("Word", root);
      strip = GameObject::Create("Strip", root);
      blockAll = GameObject::Create("BlockAll", root);
      blockButtons = GameObject::Create("BlockButtons", root);
      // Both blockers start switched off, so finding one active later means that the circle turned
      // it on.
      blockAll->SetActive(false);
      blockButtons->SetActive(false);
      letters = root->AddComponent<tg::InputLettersController>();
      letters->letterCenter = center;
      word = root->AddComponent<tg::InputWordController>();
      word->wordGrid = row;
      auto* stripController = root->AddComponent<tg::InputWordStripController>();
      stripController->wordController = word;
      stripController->strip = strip;
      stripController->stripCanvasGroup = strip->AddComponent<engine::CanvasGroup>();
      circle = root->AddComponent<tg::InputCircleManager>();
      circle->lettersController = letters;
      circle->wordController = word;
      circle->blockAll = blockAll;
      circle->blockButtons = blockButtons;
    }
    // Added first, so it also hears a word before any listener that a test adds.
    circle->onInputWord.Add([this](const std::string& w) { words.push_back(w); });
    world.Step();
  }
  // Lays the letters out in this order (holder i - 1 takes letter i; the first goes last).
  void SetLetters(const std::string& order) {
    letters->Fill(order, true, false, order);
    world.Step();
  }
  // Returns null for a letter that is not in the circle, and the first match if a letter occurs
  // twice. Callers use the result unchecked, so they may ask only for letters they have laid out.
  InputLetterObject* Letter(const std::string& l) const {
    for (const auto& ref : letters->lettersArray)
      if (ref->letter == l) return ref.get();
    return nullptr;
  }
  // The pointer change is only queued, so a step is made here to apply it. Callers can rely on the
  // new state right after the call.
  void Hold(bool down) {
    world.engine().input().QueuePointer({0, 0}, down);
    world.Step();
  }
  // Calls the letter's handler directly, with no hit test and no frame in between. Whatever is
  // expected straight after a touch therefore has to happen within the handler.
  void Touch(const std::string& l) {
    engine::PointerEventData data;
    Letter(l)->OnPointerDown(data);
  }
  // The children's order is the order of typing, so this reads as the word on screen.
  std::vector<std::string> Row() const {
    std::vector<std::string> out;
    for (GameObject* child : row->children()) out.push_back(child->GetComponent<tg::Letter>()->letter);
    return out;
  }
  float StripWidth() const { return strip->transform().rect().width; }
};

TEST_F(LetterCircleTest, SetWordShowsItsLettersUpperCasedOnEvenlyTurnedHolders) {
  circle->SetWord("кот");
  world.Step();
  std::vector<std::string> shown;
  for (const auto& ref : letters->lettersArray) shown.push_back(ref->text->text());
  // Sorted because the order in which SetWord lays the letters out is not part of this check.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"К", "О", "Т"}));
  ASSERT_EQ(center->childCount(), 3u);
  // Three letters share the full turn: 360 / 3 = 120 degrees, which puts the holders at 0, -120
  // and -240.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(center->GetChild(i)->transform().localRotationZ(), -120.f * i);
}

TEST_F(LetterCircleTest, ASwipeTypesStepsBackAndReportsItsWordOncePerRelease) {
  SetLetters("ABC");
  Touch("A");
  EXPECT_FALSE(circle->inputing) << "no swipe without the primary button held";
  Hold(true);
  for (const char* l : {"A", "B", "C"}) Touch(l);
  EXPECT_TRUE(circle->inputing);
  EXPECT_TRUE(blockButtons->activeSelf());
  EXPECT_EQ(circle->currentInput, "ABC");
  EXPECT_EQ(Row(), (std::vector<std::string>{"A", "B", "C"}));
  // A typed letter vanishes from the circle while its copy stands in the row, and returns when it
  // leaves the word.
  EXPECT_EQ(Letter("C")->text->text(), "");
  // B is the letter before the last, the one a swipe can step back to. Its bubble fades in, so it
  // is still at 0 right after the touch.
  EXPECT_FLOAT_EQ(Letter("B")->purpurBubble->alpha, 0);
  world.StepFor(0.6);
  EXPECT_FLOAT_EQ(Letter("B")->purpurBubble->alpha, 1) << "the way back is lit";

  Touch("A");  // further back than one step, and the last letter itself: nothing changes
  Touch("C");
  EXPECT_EQ(circle->currentInput, "ABC");
  Touch("B");  // back onto the one before the last: C leaves the word
  EXPECT_EQ(circle->currentInput, "AB");
  EXPECT_EQ(word->currentInput, "AB");
  EXPECT_EQ(Row(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Letter("C")->text->text(), "C");
  // Clearing the flag is what makes C available again; the touch near the end of this test depends
  // on it.
  EXPECT_FALSE(Letter("C")->used);

  Hold(false);
  world.Step(3);  // no answer yet: the swipe stays busy, the word went out once
  EXPECT_EQ(words, std::vector<std::string>{"AB"});
  EXPECT_TRUE(circle->IsBusy());
  EXPECT_FALSE(blockButtons->activeSelf());

  Hold(true);  // until the answer, a new touch goes on with the same swipe
  Touch("C");
  Hold(false);
  EXPECT_EQ(words, (std::vector<std::string>{"AB", "ABC"}));
}

TEST_F(LetterCircleTest, AnEnteredLetterReportsItselfOnceThePointerComesWithinItsRadius) {
  SetLetters("ABC");
  Hold(true);
  Touch("A");
  InputLetterObject* b = Letter("B");
  // The two pointer positions below are offsets from this point: 40 lies outside the letter's
  // radius and 20 inside it.
  const engine::Vector3 at = b->transform().position();
  // The pointer is moved away before the enter event, so the first distance check already sees 40.
  world.engine().input().QueuePointerMove({at.x + 40, at.y});
  engine::PointerEventData data;
  b->OnPointerEnter(data);
  world.Step();
  EXPECT_EQ(circle->currentInput, "A") << "entered, but still outside the radius";
  world.engine().input().QueuePointerMove({at.x + 20, at.y});
  world.Step();
  EXPECT_EQ(circle->currentInput, "AB");
  // The letter stops watching the pointer once it has reported, otherwise it would go on reporting
  // in later frames.
  EXPECT_FALSE(b->check);
}

TEST_F(LetterCircleTest, AFoundWordGoesToTheAnimatorWithTheTypedTextEmptied) {
  GameObject* holder = GameObject::Create("Animator");
  auto* animator = holder->AddComponent<FakeAnimator>();
  circle->inputLettersAnimator = holder;
  int startClear = 0;
  word->OnStartClear.Add([&] { ++startClear; });
  SetLetters("ABC");
  Hold(true);
  Touch("A");
  Touch("B");
  Hold(false);
  circle->SetCheckWordResult(true);
  EXPECT_EQ(animator->letters, (std::vector<std::string>{"B", "A"})) << "last typed first";
  EXPECT_EQ(startClear, 1);
  EXPECT_FALSE(circle->IsBusy());
  EXPECT_EQ(circle->currentInput, "");
  EXPECT_EQ(word->currentInput, "");
  EXPECT_EQ(Letter("A")->text->text(), "A");

  Hold(true);
  Touch("C");
  EXPECT_EQ(word->currentInput, "C");
  // 60 is the width for a single letter. A and B left the row with the animator, and counting them
  // still would make the strip wider.
  EXPECT_FLOAT_EQ(StripWidth(), 60) << "the next word counts only its own letters";
}

TEST_F(LetterCircleTest, AWordNotFoundFallsAwayLetterByLetterBackToThePool) {
  int cleared = 0;
  word->OnClear.Add([&] { ++cleared; });
  SetLetters("ABC");
  Hold(true);
  for (const char* l : {"A", "B", "C"}) Touch(l);
  Hold(false);
  // Copied before the answer, because the row is emptied at once while the letters go on falling
  // outside it.
  std::vector<GameObject*> typed = row->children();
  circle->SetCheckWordResult(false);
  EXPECT_EQ(row->childCount(), 0u);
  EXPECT_FALSE(circle->IsBusy());
  // Each letter starts 0.05 s after the one before and takes 0.25 s, so at 0.27 s the first has
  // shrunk to nothing and the third is still on its way.
  world.StepFor(0.27);
  EXPECT_FLOAT_EQ(typed[0]->transform().localScale().x, 0) << "the first letter goes first";
  EXPECT_NE(typed[2]->transform().localScale().x, 0);
  EXPECT_EQ(cleared, 0);
  world.StepFor(0.15);  // 3 x 0.05 + 0.25 s
  EXPECT_EQ(cleared, 1);
  // The letters are switched off rather than destroyed, which is why the saved pointers can still
  // be read here.
  for (GameObject* letter : typed) EXPECT_FALSE(letter->activeSelf());
}

TEST_F(LetterCircleTest, AnAddedLetterTakesTheTopAndTheOthersSpreadEvenly) {
  SetLetters("ABCD");
  circle->AddLetter("e");
  // The new letter is upper-cased and appended to the string, yet its holder becomes the first
  // child, so string order and holder order differ.
  EXPECT_EQ(letters->currentLetters, "ABCDE");
  ASSERT_EQ(center->childCount(), 5u);
  EXPECT_EQ(center->GetChild(0)->GetComponentInChildren<InputLetterObject>()->letter, "E");
  world.StepFor(0.6);
  for (int k = 0; k < 5; ++k) {
    GameObject* holder = center->GetChild(k);
    // Five letters are 360 / 5 = 72 degrees apart. The letter inside each holder is turned back by
    // the same angle, so it stays upright: holder 2 is at -144 and its letter at +144.
    EXPECT_NEAR(holder->transform().localRotationZ(), -72.f * k, 1e-3) << k;
    EXPECT_NEAR(holder->GetChild(0)->transform().localRotationZ(), 72.f * k, 1e-3) << k;
  }
  EXPECT_FLOAT_EQ(center->GetChild(0)->GetChild(0)->transform().localScale().x, 1);
  Hold(true);
  Touch("E");
  EXPECT_EQ(circle->currentInput, "E") << "the new letter reports like the others";
}

TEST_F(LetterCircleTest, AShuffleBlocksTheCircleUntilItEnds) {
  SetLetters("ABCD");
  letters->Shuffle();
  EXPECT_TRUE(circle->IsBusy());
  EXPECT_TRUE(blockAll->activeSelf());
  letters->Shuffle();  // ignored while blocked
  world.StepFor(0.4);
  EXPECT_FALSE(circle->IsBusy());
  EXPECT_FALSE(blockAll->activeSelf());
  EXPECT_FLOAT_EQ(center->transform().localRotationZ(), 0);
  std::string laid;
  for (const auto& ref : letters->lettersArray) laid += ref->letter;
  // A shuffle may produce any order, so only the set of letters is compared: none lost and none
  // doubled.
  std::sort(laid.begin(), laid.end());
  EXPECT_EQ(laid, "ABCD");
  Hold(true);
  Touch("B");
  EXPECT_EQ(circle->currentInput, "B") << "the refilled letters report again";
}

}  // namespace

namespace {

TEST_F(LetterCircleTest, EveryListenerHearsTheWholeWordThoughTheFirstAnswersAtOnce) {
  // The first listener answers at once, which empties the typed input before the next one is told.
  circle->onInputWord.Add([this](const std::string&) { circle->SetCheckWordResult(false); });
  // Registered after the listener that answers, so it is told when the typed input has already
  // been emptied. It still has to receive AB whole.
  std::vector<std::string> late;
  circle->onInputWord.Add([&](const std::string& w) { late.push_back(w); });
  SetLetters("ABC");
  Hold(true);
  Touch("A");
  Touch("B");
  Hold(false);
  EXPECT_EQ(words, std::vector<std::string>{"AB"});
  EXPECT_EQ(late, std::vector<std::string>{"AB"});
  EXPECT_EQ(circle->currentInput, "");
}

}  // namespace
