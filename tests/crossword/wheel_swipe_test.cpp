/*
 * Swipes over a wheel holding "ABC" and checks the typed word, the letters' look, the trail and
 * the word strip. Events raised by the input are gathered into lists while the finger moves, and
 * the finished word is expected only at release. Several cases slide back, which takes a letter
 * off only when the finger returns to the one before the last. Others check that a swipe does not
 * start, or is dropped, when the input is not free to take one. SwipeOver leaves the finger down,
 * so each test decides itself when to release.
 */
#include <string>
#include <vector>

#include "crossword/input_word_strip.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/crossword/wheel_fixture.h"
#include "ui/ui_particles.h"

namespace tg::wheeltest {
namespace {

// The lists are declared before subs and so outlive the subscriptions whose handlers write to
// them.
struct SwipeTest : WheelTest {
  std::vector<std::string> dragged;
  std::vector<std::string> words;
  int removed = 0;
  std::vector<engine::Subscription> subs;

  void SetUp() override {
    WheelTest::SetUp();
    FillWheel("ABC");
    subs.push_back(input->onDragLetter.Subscribe([this](const std::string& l) { dragged.push_back(l); }));
    subs.push_back(input->onInputWord.Subscribe([this](const std::string& w) { words.push_back(w); }));
    subs.push_back(input->onRemoveLastLetter.Subscribe([this] { ++removed; }));
  }
  InputLetter* a() { return At(0); }
  InputLetter* b() { return At(1); }
  InputLetter* c() { return At(2); }
  // The alpha of the highlight that marks the way back: 1 is fully lit, 0 is hidden.
  static float Bubble(InputLetter* l) { return l->purpurBubble->alpha; }
  static std::string Shown(InputLetter* l) { return l->text->text(); }
};

TEST_F(SwipeTest, ASwipeTypesTheLettersInOrderAndHandsTheWordOnAtRelease) {
  SwipeOver({a(), b(), c()});
  EXPECT_TRUE(input->inputing);
  EXPECT_TRUE(TempFlags::wordWriting());
  EXPECT_EQ(input->currentInput, "ABC");
  EXPECT_EQ(dragged, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Shown(b()), "") << "a used letter shows no text";
  EXPECT_TRUE(words.empty());

  Release();
  EXPECT_EQ(words, std::vector<std::string>{"ABC"});
  EXPECT_FALSE(input->inputing);
  EXPECT_EQ(input->currentInput, "");
  for (InputLetter* l : {a(), b(), c()}) {
    EXPECT_FALSE(l->used);
    EXPECT_EQ(Shown(l), l->letter);
  }
  EXPECT_TRUE(TempFlags::wordWriting()) << "the word check clears the flag, not the wheel";
}

// With A, B and C typed, C is the last letter and B the one before it, so B is lit and sliding
// onto it removes C. The word is then "AB", and the highlight moves on to A, the new letter before
// the last.
TEST_F(SwipeTest, SlidingBackOntoTheLetterBeforeTheLastTakesTheLastBack) {
  SwipeOver({a(), b(), c()});
  world.StepFor(0.6);  // highlight fades settle
  EXPECT_EQ(Bubble(b()), 1) << "the way back is lit";
  EXPECT_EQ(Bubble(a()), 0);

  DragTo(ScreenOf(b()));
  EXPECT_EQ(input->currentInput, "AB");
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(c()->used);
  EXPECT_EQ(Shown(c()), "C");
  // The highlight fades rather than jumps, so the exact values 0 and 1 hold only after the fades
  // have had time to finish.
  world.StepFor(0.6);
  EXPECT_EQ(Bubble(a()), 1);
  EXPECT_EQ(Bubble(b()), 0);
  EXPECT_EQ(Bubble(c()), 0);

  Release();
  EXPECT_EQ(words, std::vector<std::string>{"AB"});
}

// The slide-back letter has gone up into the typed word, yet its highlight, a ring, still shows the letter.
TEST_F(SwipeTest, TheWayBackIsARingRoundTheLetterItLeadsBackTo) {
  SwipeOver({a(), b(), c()});
  world.StepFor(0.6);
  ASSERT_EQ(Bubble(b()), 1);
  EXPECT_EQ(Shown(b()), "") << "a used letter leaves the wheel";
  ASSERT_NE(b()->wayBackText.get(), nullptr);
  EXPECT_EQ(b()->wayBackText->text(), "B");
  EXPECT_TRUE(b()->wayBackText->gameObject()->IsChildOf(b()->purpurBubble->gameObject()));
  const std::string& sprite = b()->purpurBubble->GetComponent<engine::Image>()->sprite;
  // rfind with position 0 can match only at the start, so this tests that the sprite name begins
  // with "ring".
  EXPECT_EQ(sprite.rfind("ring", 0), 0u) << sprite << ": a ring, not a disc over the letter";
  EXPECT_EQ(Bubble(a()), 0);
}

// The trail plays from the press to the release, stays under the finger and leaves its beads on the way
// the finger went.
TEST_F(SwipeTest, TheTrailFollowsTheFingerOnlyWhileItSwipes) {
  // The trail gets a layer of its own because its beads appear as its siblings; every other child
  // of the layer can then be counted as a bead.
  engine::GameObject* layer = engine::GameObject::Create("TrailLayer", canvasObject);
  auto* trail = engine::GameObject::Create("Trail", layer)->AddComponent<UIParticles>();
  trail->trail = true;
  // Without speed a bead stays where it was dropped, which is what lets the beads be compared with
  // the finger's path.
  trail->speed = 0;
  trail->rate = 120;
  input->ps = trail;
  // Beads already marked for destruction are skipped, since they may still be listed among the
  // children.
  auto beads = [&] {
    std::vector<engine::Vector3> at;
    for (engine::GameObject* child : layer->children())
      if (child != trail->gameObject() && !child->destroyPending())
        at.push_back(child->transform().position());
    return at;
  };
  // Takes the pointer's position in world space, the same space as the positions of the trail and
  // its beads.
  auto underFinger = [&] {
    const engine::Vector3 p = engine::Camera::ScreenToWorldPoint(world.engine().input().pointerPosition());
    return engine::Vector2{p.x, p.y};
  };
  EXPECT_FALSE(trail->isPlaying());

  Press(ScreenOf(a()));
  EXPECT_TRUE(trail->isPlaying());
  const engine::Vector2 from = underFinger();
  DragTo(ScreenOf(b()));
  const engine::Vector2 to = underFinger();
  const engine::Vector3 own = trail->transform().position();
  EXPECT_FLOAT_EQ(own.x, to.x);
  EXPECT_FLOAT_EQ(own.y, to.y);
  std::vector<engine::Vector3> left = beads();
  // Demands a good number of beads first, because the loop below would pass on an empty list.
  ASSERT_GE(left.size(), 6u);
  // On the straight way from A to B.
  const engine::Vector2 way = to - from;
  for (const engine::Vector3& p : left) {
    // The cross product divided by the length of the way gives the signed distance of a bead from
    // the straight line. For a way of (3, 4) and a bead at (3, 0) from its start, that is (3 * 4 -
    // 0 * 3) / 5 = 2.4.
    const float across =
        ((p.x - from.x) * way.y - (p.y - from.y) * way.x) / engine::Vector2::Distance(from, to);
    EXPECT_NEAR(across, 0, 0.5f);
  }

  Release();
  EXPECT_FALSE(trail->isPlaying());
  world.StepFor(1);
  EXPECT_TRUE(beads().empty()) << "the beads fade out and no new ones come";
}

// A is already used and is not the letter before the last, so the finger returning to it neither
// removes letters nor types A again.
TEST_F(SwipeTest, SlidingBackOntoTheFirstOfThreeChangesNothing) {
  SwipeOver({a(), b(), c()});
  DragTo(ScreenOf(a()));
  EXPECT_EQ(input->currentInput, "ABC");
  EXPECT_EQ(removed, 0);
  Release();
  EXPECT_EQ(words, std::vector<std::string>{"ABC"});
}

TEST_F(SwipeTest, APressStartsNoSwipeWhileAWordIsCheckedOrInputIsElsewhere) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture anything; the test is passed in as
    // an argument instead.
    void (*arrange)(SwipeTest&);
  };
  const Case cases[] = {
      {"word being checked", [](SwipeTest&) { TempFlags::wordWriting() = true; }},
      {"letter choosing",
       [](SwipeTest& t) { t.input->inputMode = PlayerInput::InputMode::chooseLetterOnCircle; }},
      {"input disabled", [](SwipeTest& t) { t.input->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    // Each round undoes what the case before it arranged; otherwise the flag set by the first case
    // would block the later ones and hide their own reason.
    TempFlags::wordWriting() = false;
    input->inputMode = PlayerInput::InputMode::wordInput;
    input->SetEnabled(true);
    c.arrange(*this);
    SwipeOver({a(), b()});
    EXPECT_FALSE(input->inputing) << c.what;
    EXPECT_EQ(input->currentInput, "") << c.what;
    EXPECT_FALSE(a()->used) << c.what;
    // Lifts the finger so that the next case begins with a fresh press; this release must not hand
    // on a word either.
    Release();
  }
  EXPECT_TRUE(dragged.empty());
  EXPECT_TRUE(words.empty());
}

TEST_F(SwipeTest, ASwipeCutShortByDisablingTheInputIsDropped) {
  SwipeOver({a(), b()});
  // The input is off at the moment of release, so it is switched on again and stepped once to show
  // that the unfinished word does not turn up late.
  input->SetEnabled(false);
  Release();
  input->SetEnabled(true);
  world.Step();
  EXPECT_TRUE(words.empty());
  EXPECT_FALSE(input->inputing);
  EXPECT_EQ(input->currentInput, "");
  EXPECT_FALSE(a()->used);
}

// These letters take two bytes each in UTF-8, so "ЁЖИ" is six bytes. Taking back И must remove two
// of them; removing one would leave a broken character instead of "ЁЖ".
TEST_F(SwipeTest, CyrillicLettersAreTypedAndTakenBackWhole) {
  FillWheel("ЁЖИ");
  SwipeOver({a(), b(), c()});
  EXPECT_EQ(input->currentInput, "ЁЖИ");
  DragTo(ScreenOf(b()));
  EXPECT_EQ(input->currentInput, "ЁЖ");
  Release();
  EXPECT_EQ(words.back(), "ЁЖ");
}

TEST_F(SwipeTest, TheStripWidensWithTheWordAndFadesWhenItIsDone) {
  engine::GameObject* stripObject = engine::GameObject::Create("Strip", canvasObject);
  engine::CanvasGroup* group = nullptr;
  {
    // The inner block ends the scope once the strip's fields are filled in, before its width is
    // first read.
    engine::ConstructionScope scope(stripObject);
    group = stripObject->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* strip = stripObject->AddComponent<InputWordStrip>();
    strip->playerInput = input;
    strip->strip = stripObject;
    strip->stripCanvasGroup = group;
  }
  auto width = [&] { return stripObject->transform().rect().width; };
  EXPECT_EQ(width(), 0);

  SwipeOver({a(), b(), c()});
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(width(), InputWordStrip::WidthFor(3));
  // Pins the formula to a number, as the line above compares it only with itself. Three letters
  // give 120 and two give 90, so a letter taken back narrows the strip by 30.
  EXPECT_EQ(InputWordStrip::WidthFor(3), 120);
  DragTo(ScreenOf(b()));
  EXPECT_EQ(width(), 90);

  Release();
  // Looks once in the middle of the fade, at 0.15 seconds, and once after it, at 0.35 seconds in
  // all; an instant hide would fail the first look.
  world.StepFor(0.15);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  world.StepFor(0.2);
  EXPECT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace tg::wheeltest
