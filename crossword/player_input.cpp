/*
 * Turns the pointer into words and choices, depending on inputMode. In word input OnDrag grows or
 * shortens currentInput and usedLetters in step, and Update ends the swipe once the button is no
 * longer held, handing the word to listeners before Reset. In the two choosing modes Update
 * raycasts under the pointer instead, announces the letter it hits and returns to word input.
 * Listeners learn of each mode switch through onInputModeChanged.
 */
#include "crossword/player_input.h"

#include <utility>

#include "crossword/cross_controller.h"
#include "crossword/input_letter.h"
#include "crossword/input_letters.h"
#include "crossword/letter.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "ui/sound_manager.h"
#include "ui/ui_particles.h"
#include "ui/vibrator.h"

namespace tg {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.get()) go->SetActive(on);
}

// The board cell under a touch: the hit object itself or the cell object right above its letter.
Letter* BoardLetterOn(engine::GameObject* hit) {
  if (Letter* letter = hit->GetComponent<Letter>()) return letter;
  for (engine::GameObject* child : hit->children())
    if (Letter* letter = child->GetComponent<Letter>()) return letter;
  return nullptr;
}
}  // namespace

// Works on code points because a letter may take several bytes: a three-letter Cyrillic word is
// six bytes in UTF-8 and comes back as four, with no half letter left. Empty text stays empty.
std::string DropLastLetter(const std::string& text) {
  std::u32string chars = engine::Utf8ToU32(text);
  if (!chars.empty()) chars.pop_back();
  return engine::U32ToUtf8(chars);
}

void PlayerInput::Awake() {
  if (!inputLetters) inputLetters = GetComponent<InputLetters>();
}

InputLetters* PlayerInput::Wheel() const {
  return inputLetters.get();
}

void PlayerInput::SetInputing(bool turn) {
  inputing = turn;
  Show(blockPanelTransparent, turn);
  UIParticles* trail = ps.get();
  if (turn) {
    // Reset does not empty this list; the start of the next swipe does.
    usedLetters.clear();
    // From under the finger, not from where the last swipe ended.
    MoveTrailToPointer();
    if (trail) trail->Play();
  } else if (trail) {
    trail->Stop();
  }
}

void PlayerInput::MoveTrailToPointer() {
  if (UIParticles* trail = ps.get())
    trail->gameObject()->transform().SetPosition(
        engine::Camera::ScreenToWorldPoint(engine::Input::mousePosition()));
}

void PlayerInput::OnDrag(InputLetter* letter) {
  if (!letter) return;
  if (!letter->used) {
    currentInput += letter->letter;
    onDragLetter.Invoke(letter->letter);
    usedLetters.emplace_back(letter);
    UpdateHighlights();
    // The note follows the letter's id and wraps after seven: id 3 plays note 3, id 9 plays note
    // 2.
    if (SoundManager* sounds = SoundManager::instance())
      sounds->PlaySound(Sounds::inputNotes, 0, letter->id < 7 ? letter->id : letter->id % 7);
    Vibrator::Vibration();
    return;
  }
  // Sliding back onto the letter before the last one takes the last one back.
  if (usedLetters.size() >= 2 && usedLetters[usedLetters.size() - 2].get() == letter) {
    // With C, A, T typed, sliding back onto A releases T and leaves "CA"; touching C at that point
    // changes nothing, as it is not the letter before the last. The list and the text must shrink
    // together.
    engine::Ref<InputLetter> last = usedLetters.back();
    usedLetters.pop_back();
    if (InputLetter* l = last.get()) l->ResetUsed(false);
    currentInput = DropLastLetter(currentInput);
    onRemoveLastLetter.Invoke();
  }
  UpdateHighlights();
}

// Passes true only for the letter before the last, the one a slide back would react to: A in C, A,
// T. With a single letter none gets it.
void PlayerInput::UpdateHighlights() {
  const size_t n = usedLetters.size();
  for (size_t i = 0; i < n; ++i)
    if (InputLetter* l = usedLetters[i].get()) l->TurnPurpurBubble(n >= 2 && i == n - 2, false);
}

void PlayerInput::OnInputEnd() {
  // Listeners get a copy, so a handler that calls Reset does not empty the word while others still
  // read it. An empty word is announced too.
  std::string word = currentInput;
  onInputWord.Invoke(word);
  Reset();
}

// Also the way to drop a swipe silently, since it raises no onInputWord.
void PlayerInput::Reset() {
  SetInputing(false);
  if (InputLetters* wheel = Wheel()) wheel->ResetLetters();
  currentInput.clear();
}

void PlayerInput::SetChoosingLetterOnCircleMode(bool turn) {
  inputMode = turn ? InputMode::chooseLetterOnCircle : InputMode::wordInput;
  Show(blockPanelForChooseLetterOnCircle, turn);
  Show(chooseAnyLetterText, turn);
  if (InputLetters* wheel = Wheel()) {
    if (engine::GameObject* centre = wheel->letterCenter.get())
      for (InputLetter* letter : centre->GetComponentsInChildren<InputLetter>(true))
        letter->SetChoosingMode(turn);
  }
  // Raised last, so listeners find the panels and the wheel letters already switched.
  onInputModeChanged.Invoke(inputMode);
}

void PlayerInput::SetChoosingSpecificLetterMode(bool turn) {
  inputMode = turn ? InputMode::chooseLetterOnField : InputMode::wordInput;
  Show(blockPanelForChooseLetterOnField, turn);
  onInputModeChanged.Invoke(inputMode);
}

void PlayerInput::CancelSpecificLetter() {
  SetChoosingSpecificLetterMode(false);
  NotifyCancelSpecificLetter();
}

void PlayerInput::TurnPS(bool turn) {
  if (UIParticles* trail = ps.get()) trail->gameObject()->SetActive(turn);
}

void PlayerInput::OnDisable() {
  if (inputing) Reset();
}

void PlayerInput::Update() {
  switch (inputMode) {
    case InputMode::wordInput:
      if (!inputing) return;
      // Asks whether the button is held, not whether it went up in this frame, so a release that
      // fell between updates still ends the swipe.
      if (!engine::Input::GetMouseButton(0)) OnInputEnd();
      MoveTrailToPointer();
      return;
    case InputMode::chooseLetterOnCircle:
      // Taken on release, so the press is already over when word input resumes.
      if (engine::Input::GetMouseButtonUp(0)) ChooseLetterOnCircle();
      return;
    case InputMode::chooseLetterOnField:
      if (engine::Input::GetMouseButtonDown(0)) ChooseLetterOnField();
      return;
  }
}

// The first wheel letter among the hits decides. If it is already used, nothing is chosen and the
// mode stays on for another try.
void PlayerInput::ChooseLetterOnCircle() {
  for (const engine::RaycastResult& hit :
       engine::EventSystem::Current().RaycastAll(engine::Input::mousePosition())) {
    engine::GameObject* go = hit.gameObject.get();
    InputLetter* letter = go ? go->GetComponent<InputLetter>() : nullptr;
    if (!letter) continue;
    if (!letter->used) {
      // Copied because listeners receive a reference and may change the wheel letter while they
      // run.
      std::string chosen = letter->letter;
      onOpenAnyLetter.Invoke(chosen);
      SetChoosingLetterOnCircleMode(false);
    }
    return;
  }
}

// The first board letter among the hits decides, and only a closed one counts; pressing an open
// cell leaves the choice running.
void PlayerInput::ChooseLetterOnField() {
  for (const engine::RaycastResult& hit :
       engine::EventSystem::Current().RaycastAll(engine::Input::mousePosition())) {
    engine::GameObject* go = hit.gameObject.get();
    Letter* letter = go ? BoardLetterOn(go) : nullptr;
    if (!letter) continue;
    engine::Log::Info(letter->letter);
    if (letter->state == LetterState::close) {
      // The controller hears of the letter while the choosing mode is still on; the switch back
      // follows.
      NotifyChooseSpecificLetter(letter);
      SetChoosingSpecificLetterMode(false);
    }
    return;
  }
}

CrossController* PlayerInput::Controller() const {
  if (CrossController* controller = crossController.get()) return controller;
  return GetComponent<CrossController>();
}

// The choice and its cancelling go out through the controller's events; if no controller is found,
// nothing is raised.
void PlayerInput::NotifyChooseSpecificLetter(Letter* letter) {
  if (CrossController* controller = Controller()) controller->OnChooseSpecificLetter.Invoke(letter);
}

void PlayerInput::NotifyCancelSpecificLetter() {
  if (CrossController* controller = Controller()) controller->OnCancelSpecificLetter.Invoke();
}

}  // namespace tg
