/*
 * Builds the circle as sibling objects under one parent, then puts its controllers on the wheel
 * and joins them by references. The order of creation is the stacking order: the button blocker
 * comes first, then the strip, the typed row over it, the disc and last the wheel. Letters picked
 * on the wheel and letters shown in the row belong to separate controllers, and the returned
 * manager holds both, together with the two blockers.
 */
#include "crossword/letter_circle_build.h"

#include "crossword/letter_circle.h"
#include "crossword/letter_circle_letters.h"
#include "crossword/letter_circle_word.h"
#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "ui/ui_build.h"

namespace tg {

InputCircleManager* BuildLetterCircle(engine::GameObject* parent, const LetterCircleLayout& layout) {
  using namespace ui_build;
  using engine::GameObject;
  namespace pal = engine::palette;
  GameObject* blockButtons = Panel("BlockButtons", parent, engine::Color::clear(), true);
  blockButtons->SetActive(false);
  // The strip is drawn 35 units high and scaled by 3.2, which gives 112 on screen. Its width
  // starts at zero because the strip controller sets it from the number of typed letters.
  GameObject* strip = Place("WordStrip", parent, {0.5f, 0}, {0, layout.wordRowY}, {0, 112 / 3.2f});
  strip->transform().SetLocalScale({3.2f, 3.2f, 1});
  Picture(strip, "rounded:0.5", pal::Alpha(pal::abyss, 0.5f));
  auto* stripGroup = strip->AddComponent<engine::CanvasGroup>();
  stripGroup->alpha = 0;
  GameObject* row = Place("WordGrid", parent, {0.5f, 0}, {0, layout.wordRowY}, {1000, 104});
  auto* grid = row->AddComponent<engine::GridLayoutGroup>();
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(1);
  grid->SetCellSize({90, 90});
  grid->SetSpacing({6, 0});
  grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);

  const engine::Vector2 size{layout.wheelSize, layout.wheelSize};
  GameObject* image = Place("ImageCircle", parent, {0.5f, 0}, {0, layout.wheelY}, size);
  Picture(image, "circle", pal::Alpha(pal::pearl, 0.16f));
  Picture(Cover("Rim", image), "ring:0.022", pal::Alpha(pal::pearl, 0.4f));
  GameObject* wheel = Place(layout.name, parent, {0.5f, 0}, {0, layout.wheelY}, size);
  GameObject* centre = Place("LetterCenter", wheel, {0.5f, 0.5f}, {0, 0}, {0, 0});
  centre->transform().SetLocalScale({2.4f, 2.4f, 1});
  // Made after the letter centre, so while active it lies over the letters and takes their
  // presses. Both blockers start inactive.
  GameObject* blockAll = Panel("BlockAll", wheel, engine::Color::clear(), true);
  blockAll->SetActive(false);

  auto* letters = wheel->AddComponent<InputLettersController>();
  letters->letterCenter = centre;
  auto* word = wheel->AddComponent<InputWordController>();
  word->wordGrid = row;
  auto* stripController = wheel->AddComponent<InputWordStripController>();
  stripController->wordController = word;
  stripController->strip = strip;
  stripController->stripCanvasGroup = stripGroup;
  // The manager and the sound controller come last because they refer to the controllers made
  // above.
  auto* circle = wheel->AddComponent<InputCircleManager>();
  circle->lettersController = letters;
  circle->wordController = word;
  circle->blockAll = blockAll;
  circle->blockButtons = blockButtons;
  auto* sounds = wheel->AddComponent<InputLetterSoundController>();
  sounds->inputManager = circle;
  sounds->lettersController = letters;
  return circle;
}

}  // namespace tg
