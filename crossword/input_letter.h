// One letter of the wheel. A swipe starts with a press on a letter; while it goes on, a letter the pointer
// enters tests every frame whether the pointer has come within its pick radius, and is then typed.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace tg {

class InputLetters;
class PlayerInput;

// A letter's highlight alpha to 1 or 0: at once, or over 0.5 s when it differs; `tweenId` keeps the
// running fade (0 for none), which a new call ends first.
void FadeBubble(engine::CanvasGroup* bubble, bool turn, bool immediately, int& tweenId);

class InputLetter final : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Text> text;                 // shows the letter; empty while the letter is used
  std::string letter;                             // one letter (UTF-8)
  bool used = false;                              // in the typed word, or unavailable while choosing
  engine::Ref<engine::CanvasGroup> purpurBubble;  // highlight of the letter the finger can slide back to
  engine::Ref<engine::Text> wayBackText;          // the letter shown inside the highlight
  int purpleTweenId = 0;
  bool choosingMode = false;
  int id = 0;  // the holder index; picks the note of its sound
  engine::Ref<PlayerInput> playerInput;
  engine::Ref<InputLetters> inputLetters;
  float radius = 0.36f;  // pick radius in world units, until computed
  bool check = false;    // the pointer is over the letter and a pick is being tested

  // Stores the letter, resets to unused at once and shows it.
  void Set(const std::string& newLetter);
  void ResetUsed(bool immediately);
  // Highlight alpha to 1 or 0: at once, or over 0.5 s when it differs.
  void TurnPurpurBubble(bool turn, bool immediately);
  // On: a letter already opened by the any-letter hint becomes used and blank, so it cannot be chosen.
  // Off: the letter is reset at once.
  void SetChoosingMode(bool on);
  void SetControllers(PlayerInput* input, InputLetters* wheel);
  // Half the world height of the letter's rectangle, a little inside its edge.
  float ComputeRadius() const;
  // Types the letter (or steps back onto it) and marks it used.
  void Use();

  void Awake() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
};

}  // namespace tg
