// The board and wheel effects of the game scene: typed letters fly into the cells of a found word or to
// the found-words button, cells pulse and open, the wheel and the hint buttons appear one after another
// at level start and leave at the win, and a wrong word pops away.
#pragma once

#include <functional>
#include <vector>

#include "crossword/level_record.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "ui/easing_tools.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace tg {

class CrossController;
class Letter;

class GridWordsEffects final : public engine::Component {
 public:
  // The scene's effects object; null when none lives. A second one disables itself.
  static GridWordsEffects* instance();

  // Set by the scene builder. Each child of `grid` is a cell named "x-y" whose first child is its Letter.
  engine::Ref<engine::GridLayoutGroup> grid;
  engine::Ref<engine::GameObject> wordGrid;  // the typed-word strip; children in typing order
  engine::Ref<engine::GameObject> foundButton;
  engine::Ref<engine::GameObject> winPanel;
  engine::Ref<engine::GameObject> inputCircle;
  engine::Ref<engine::GameObject> imageCircle;
  // Taken from this object when first enabled, unless set.
  engine::Ref<CrossController> crossController;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void ScaleInputCircle(float x, float y, float z);
  // The wheel, its letters and then the hint buttons appear one after another.
  void ShowInput();
  // The typed letters fly into the word's cells; onComplete runs once when the last one lands, or at once
  // when nothing is typed (the caller holds input locked until then).
  void FlyToCross(const Word& word, std::function<void()> onComplete, float speed);
  // Pulses the word's cells, opening each at its peak.
  void AlreadyFoundWordAnimation(const Word& word, float speed);
  // The same pulse, leaving the cells as they are.
  void WordBubblesAnimation(const Word& word, float speed);
  void OpenAnimationForWord(const Word& word);
  void OpenAnimationForLetter(Letter* letter, float delay);
  // The typed letters fly to the found-words button and go back to their pool; onComplete runs once,
  // after the last one (at once when nothing is typed).
  void FlyToFound(std::function<void()> onComplete);
  void AnimateButton(engine::GameObject* button, EasingFunction ease, float speed);
  // The typed letters pop away one after another and go back to their pool.
  void BlobWordGrid();
  void ShowWinPanel();
  void ShowNextButton();

  engine::GameObject* GetGridCell(int x, int y) const;
  // Missing cells are left out.
  std::vector<engine::GameObject*> GetWordsCells(const Word& word) const;
  // The typed letters, in typing order.
  std::vector<engine::GameObject*> GetWordFromInput() const;
  // Scales from 0 to 1 (out-back) or from 1 to 0 (in-back) over `time`.
  void ShowButton(engine::GameObject* button, bool show, float time);
  engine::Routine ShowAllButtons(std::vector<engine::Ref<engine::GameObject>> buttons, bool show, float delay,
                                 float pauseBeforeStart, std::function<void()> onComplete = {});
  void ScaleAnimationForRT(engine::RectTransform* rect, float scalar, float time, EasingFunction ease,
                           float delay);
  // Up to `scalar` and back, half the time each (in-out cubic); the cell's letter opens at the peak.
  void ScaleAnimationForLetterRT(engine::RectTransform* rect, float scalar, float time, float delay,
                                 bool setToOpen);
  void ScaleAnimationForLetter(int x, int y, float scalar, float time);

  static constexpr float kShowAllButtonsTime = 0.5f;

 private:
  // Slots of ControllerButtons().
  enum { kNext, kShuffle, kRocket, kExists, kDictionary, kTarget, kButtonCount };

  engine::Routine ShowInputRoutine();
  engine::Routine ShowWinPanelRoutine();
  engine::Routine HideInputRoutine();
  engine::Routine BlobRoutine(std::vector<engine::Ref<engine::GameObject>> letters);
  engine::Routine ShowAll(std::vector<engine::Ref<engine::GameObject>> buttons, bool show, float time,
                          float delay, float pauseBeforeStart);
  void Pulse(engine::RectTransform* rect, float scalar, float time, EasingFunction ease, float delay,
             bool setToOpen);
  void PulseWord(const Word& word, float speed, bool open);
  std::vector<engine::Ref<engine::GameObject>> WheelLetters() const;
  // The controller's buttons by slot; empty slots without a controller.
  std::vector<engine::Ref<engine::GameObject>> ControllerButtons() const;
  std::vector<engine::Ref<engine::GameObject>> HintButtons() const;
};

}  // namespace tg
