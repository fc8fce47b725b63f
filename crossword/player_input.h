// The swipe: the typed word, its way back, and the two choosing modes of the hints (a wheel letter for
// the any-letter hint, a board cell for the chosen-cell hint). Sits on one object with the wheel and the
// crossword controller.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class CrossController;
class InputLetter;
class InputLetters;
class Letter;
class UIParticles;

class PlayerInput final : public engine::Component {
 public:
  enum class InputMode { wordInput = 0, chooseLetterOnCircle = 1, chooseLetterOnField = 2 };

  std::string currentInput;                      // the typed word (UTF-8)
  engine::Ref<InputLetters> inputLetters;        // none: the wheel on this object
  engine::Ref<CrossController> crossController;  // none: the controller on this object
  bool inputing = false;                         // a swipe is in progress
  InputMode inputMode = InputMode::wordInput;
  engine::Ref<engine::GameObject> blockPanelForChooseLetterOnCircle;
  engine::Ref<engine::GameObject> blockPanelForChooseLetterOnField;
  engine::Ref<engine::GameObject> blockPanelTransparent;  // shown during a swipe
  engine::Ref<engine::GameObject> chooseAnyLetterText;    // prompt while choosing a wheel letter
  engine::Ref<UIParticles> ps;                            // the finger trail
  std::vector<engine::Ref<InputLetter>> usedLetters;      // the letters of the typed word, in order

  engine::Event<const std::string&> onDragLetter;  // a letter was added
  engine::Event<> onRemoveLastLetter;
  engine::Event<const std::string&> onInputWord;      // the swipe ended with this word
  engine::Event<const std::string&> onOpenAnyLetter;  // a wheel letter was chosen
  engine::Event<InputMode> onInputModeChanged;
  engine::Event<Letter*> onOpenSpecificLetter;  // kept for the scene's wiring; never raised

  void SetInputing(bool turn);
  // A letter typed or stepped back onto.
  void OnDrag(InputLetter* letter);
  // Raises onInputWord with the typed word, then Reset.
  void OnInputEnd();
  void Reset();
  void SetChoosingLetterOnCircleMode(bool turn);
  void SetChoosingSpecificLetterMode(bool turn);
  // Button handler: cell choosing off, then the controller's OnCancelSpecificLetter.
  void CancelSpecificLetter();
  void TurnPS(bool turn);

  InputLetters* Wheel() const;

  void Awake() override;
  void Update() override;
  // A swipe cut short by disabling the input (a level starting) is dropped, not handed on later.
  void OnDisable() override;

 private:
  void UpdateHighlights();
  void MoveTrailToPointer();
  void ChooseLetterOnCircle();
  void ChooseLetterOnField();
  CrossController* Controller() const;
  void NotifyChooseSpecificLetter(Letter* letter);
  void NotifyCancelSpecificLetter();
};

// The code points of a typed word without its last one.
std::string DropLastLetter(const std::string& text);

}  // namespace tg
