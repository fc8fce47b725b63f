/*
 * Builds the tutorial's objects under a parent and connects them to the board. The root carries
 * the TutorialController, and a hidden panel below it carries the TutorHand, whose fields the
 * three helpers fill with the hand, the hand button with its hint, and the welcome question.
 * Handlers on the player input and the controller close the panel once the player acts. Everything
 * is created inside a construction scope, so the components are enabled with their references
 * already set.
 */
#include "crossword/tutorial_build.h"

#include <string>

#include "crossword/cross_controller.h"
#include "crossword/input_letters.h"
#include "crossword/player_input.h"
#include "crossword/temp_flags.h"
#include "crossword/tutorial_controller.h"
#include "crossword/tutorial_hand.h"
#include "crossword/tutorial_hand_skeleton.h"
#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/ui_particles.h"

namespace tg {

namespace {
using engine::GameObject;
using engine::Vector2;
namespace pal = engine::palette;
using namespace ui_build;

constexpr float kHandSize = 200;

// The hand: faded by its group, its skeleton drawn over the trail it leaves while pressed.
void BuildHand(TutorHand& tutor, GameObject* panel) {
  GameObject* hand = Place("Hand", panel, {0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize});
  auto* group = hand->AddComponent<engine::CanvasGroup>();
  // The hand is hidden by alpha instead of being inactive, so fading the group is enough to bring
  // it into view.
  group->alpha = 0;
  // Lets touches pass through the hand to whatever lies below it.
  group->blocksRaycasts = false;
  // Placed before the skeleton because later siblings draw on top.
  auto* trail = Place("Trail", hand, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<UIParticles>();
  trail->color = pal::goldLight;
  trail->rate = 40;
  trail->size = 28;
  trail->spread = 16;
  trail->speed = 40;
  auto* skeleton =
      Place("Skeleton", hand, {0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize})->AddComponent<TutorHandGraphic>();
  skeleton->size = kHandSize;
  skeleton->SetSkeletonData(&TutorHandSkeleton());
  tutor.hand = group;
  tutor.graphic = skeleton;
  tutor.ps = trail;
}

// Both answers call straight into the TutorHand. The question starts inactive, so showing the
// tutorial panel does not bring it up by itself.
void BuildWelcome(TutorHand& tutor, GameObject* panel) {
  GameObject* welcome = Panel("TutorWelcome", panel, pal::Alpha(pal::abyss, 0.6f), true);
  GameObject* card = Place("Card", welcome, {0.5f, 0.5f}, {0, 0}, {860, 700});
  Picture(card, "card:0.1", pal::deepNavy);
  Label("Question", card, "tutorWelcome", 170, 52)->transform().SetSizeDelta({760, 160});
  Button("YesTutor", card, "yes", -40, Call(&tutor, &TutorHand::YesTutor));
  Button("NoTutor", card, "no", -230, Call(&tutor, &TutorHand::NoTutor));
  welcome->SetActive(false);
  tutor.tutorWelcome = welcome;
}

// The hand button at the right edge above the hint buttons, and its hint beside it.
void BuildHandButton(TutorHand& tutor, GameObject* panel) {
  GameObject* button = PictureButton("HandButton", panel, {1, 0}, {-115, 770}, {140, 140}, "orb", pal::teal,
                                     Call(&tutor, &TutorHand::ShowHandInputing, nullptr));
  Picture(Place("Icon", button, {0.5f, 0.5f}, {0, 0}, {96, 96}), kHandSprite, engine::Color::white());
  button->SetActive(false);

  // Measured from the same bottom right corner as the button: the equal height of 770 lines them
  // up, and the larger negative x puts the hint to the left.
  GameObject* hint = Place("Hint", panel, {1, 0}, {-470, 770}, {520, 130});
  auto* group = hint->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  Picture(hint, "card:0.45", pal::deepNavy);
  Fit(Label("Text", hint, "tutorHint", 0, 36), 20)->transform().SetSizeDelta({480, 110});
  hint->SetActive(false);
  tutor.handButton = button;
  tutor.hintCanvasGroup = group;
}
}  // namespace

TutorialController* BuildTutorial(GameObject* parent, CrossController* controller, InputLetters* wheel) {
  RegisterTutorHandArt();
  GameObject* root = Cover("Tutorial", parent);
  engine::ConstructionScope scope(root);  // everything wired before the first OnEnable
  GameObject* panel = Cover("TutorPanel", root);
  // Inactive before the TutorHand is added, so that component is not enabled until the panel is
  // first shown.
  panel->SetActive(false);

  auto* tutor = panel->AddComponent<TutorHand>();
  tutor->tutorPanel = panel;
  tutor->crossController = controller;
  tutor->inputLetters = wheel;
  // The controller's input comes first and the wheel's is the fallback; with neither, the swipe
  // handler below is not added and a found word still closes the panel.
  PlayerInput* input = controller ? controller->playerInput.get() : nullptr;
  if (!input && wheel) input = wheel->playerInput.get();
  tutor->playerInput = input;
  // Shown with the panel: the first showing is watched, not played through.
  tutor->blockPanel = Panel("BlockPanel", panel, engine::Color::clear(), true);
  // The order of these calls sets the drawing order: the hand lies over the block panel, and the
  // welcome question, built last, covers the hand and its button.
  BuildHand(*tutor, panel);
  BuildHandButton(*tutor, panel);
  BuildWelcome(*tutor, panel);

  // The player's own swipe ends the tutorial (the hand's shown letters set no swipe going), and so does a
  // found word.
  engine::Ref<TutorHand> ref(tutor);
  if (input) {
    // The handler keeps a checked reference, since the input can still raise the event after the
    // tutorial is destroyed.
    input->onDragLetter.Add(tutor, [ref](const std::string&) {
      // The flag is set from the first touch of a real swipe. Without this test the letters shown
      // by the hand would close the tutorial during its own demonstration.
      if (!TempFlags::wordWriting()) return;
      if (TutorHand* h = ref.get()) h->TurnTutorPanel(false);
    });
  }
  if (controller) {
    controller->OnWordFound.Add(tutor, [ref](const std::string&) {
      if (TutorHand* h = ref.get()) h->TurnTutorPanel(false);
    });
  }

  // Sits on the root and not on the panel, because a component on the inactive panel would not be
  // enabled and could not act before the panel is shown.
  auto* tutorial = root->AddComponent<TutorialController>();
  tutorial->crossController = controller;
  tutorial->tutorHand = tutor;
  return tutorial;
}

}  // namespace tg
