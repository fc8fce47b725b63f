/*
 * Turns touches on a circle of letters into a word and passes it on when the touch ends. Picked
 * letters arrive from the letters controller and are added to usedLetters, currentInput and the
 * word row together, so the three must change in step. Update reports the word on release, and the
 * swipe counts as running until SetCheckWordResult or Reset ends it. A second component listens to
 * the same events and plays sounds.
 */
#include "crossword/letter_circle.h"

#include "core/i_input_letters_animator.h"
#include "crossword/letter_circle_letters.h"
#include "crossword/letter_circle_word.h"
#include "crossword/player_input.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "ui/sound_manager.h"
#include "ui/vibrator.h"

namespace tg {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* o = object.get()) o->SetActive(show);
}
}  // namespace

// ---- InputCircleManager ----

void InputCircleManager::Start() {
  InputWordController* word = wordController.get();
  if (word) word->ClearWordGridFast();
  if (InputLettersController* letters = lettersController.get()) {
    picked_ = letters->OnLetterPicked.Subscribe(this, [this](InputLetterObject* l) { OnLetter(l); });
    shuffle_ = letters->OnShuffle.Subscribe(this, [this](bool running) { Show(blockAll, running); });
  }
  if (debug) SetWord(debugWord);
}

void InputCircleManager::SetWord(const std::string& word) {
  if (InputLettersController* letters = lettersController.get())
    letters->Fill(engine::ToUpperUtf8(word), true, true);
}

void InputCircleManager::AddLetter(const std::string& letter) {
  if (InputLettersController* letters = lettersController.get()) letters->AddLetter(letter);
}

void InputCircleManager::ShowLetters(bool show) {
  if (InputLettersController* letters = lettersController.get()) letters->ShowLetters(show);
}

void InputCircleManager::Turn(bool on) {
  Show(blockAll, !on);
}

bool InputCircleManager::IsBusy() const {
  const InputLettersController* letters = lettersController.get();
  return inputing || (letters && letters->blocked);
}

void InputCircleManager::OnLetter(InputLetterObject* letter) {
  if (!letter || !engine::Input::GetMouseButton(0)) return;
  // The first letter of a swipe opens it. The list of used letters is emptied here and not in
  // Reset, so it still holds the last word's letters between swipes.
  if (!inputing) {
    inputing = true;
    Show(blockButtons, true);
    usedLetters.clear();
  }
  InputWordController* word = wordController.get();
  if (letter->used) {
    engine::Log::Info("!");
    const size_t n = usedLetters.size();
    // Only the letter before the last one steps back: after A, B, C, touching B frees C and leaves
    // A, B, while touching A or C changes nothing.
    if (n >= 2 && usedLetters[n - 2].get() == letter) {
      if (InputLetterObject* last = usedLetters.back().get()) last->ResetUsed(false);
      usedLetters.pop_back();
      currentInput = DropLastLetter(currentInput);
      if (word) word->RemoveLastLetter();
      reported_ = false;
    }
  } else {
    usedLetters.emplace_back(letter);
    currentInput += letter->letter;
    letter->SetUsed();
    if (word) word->SetLetterToWordGrid(letter->letter);
    // The word has changed, so the next release may report it.
    reported_ = false;
    OnLetterPicked.Invoke(letter);
  }
  UpdateHighlights();
}

void InputCircleManager::UpdateHighlights() {
  const size_t n = usedLetters.size();
  // Marks the letter a step back would return to: of A, B, C only B is lit, and a single letter
  // lights none. A letter just removed was last, so its bubble was already off.
  for (size_t i = 0; i < n; ++i)
    if (InputLetterObject* letter = usedLetters[i].get()) letter->TurnPurpurBubble(i + 2 == n, false);
}

// A user that answers later would otherwise hear the same word every frame until it does.
void InputCircleManager::Update() {
  if (!inputing || reported_ || engine::Input::GetMouseButton(0)) return;
  reported_ = true;
  // A copy: a listener that answers at once resets currentInput before the next listener hears it.
  const std::string word = currentInput;
  onInputWord.Invoke(word);
  Show(blockButtons, false);
}

IInputLettersAnimator* InputCircleManager::Animator() const {
  engine::GameObject* holder = inputLettersAnimator.get();
  return holder ? holder->GetComponent<IInputLettersAnimator>() : nullptr;
}

void InputCircleManager::SetCheckWordResult(bool found) {
  // A wrong word never looks for an animator, so it takes the same way out as a missing animator
  // or row: a plain Reset.
  IInputLettersAnimator* animator = found ? Animator() : nullptr;
  InputWordController* word = wordController.get();
  if (!animator || !word) {
    Reset();
    return;
  }
  inputing = false;
  if (InputLettersController* letters = lettersController.get()) letters->ResetLetters();
  currentInput.clear();
  // This path does not go through ClearWordGrid, so the start of the clearing is announced here,
  // before the animator gets the letters.
  word->OnStartClear.Invoke();
  // The letters are the animator's now; the row's text goes with them, so the next word starts empty.
  word->currentInput.clear();
  animator->AnimateOnWordFound(word->GetInputLetters(), [] {});
}

void InputCircleManager::Reset() {
  inputing = false;
  if (InputLettersController* letters = lettersController.get()) letters->ResetLetters();
  currentInput.clear();
  if (InputWordController* word = wordController.get()) word->ClearWordGrid();
}

// ---- InputLetterSoundController ----

void InputLetterSoundController::Awake() {
  if (InputCircleManager* manager = inputManager.get()) {
    picked_ = manager->OnLetterPicked.Subscribe(this, [this](InputLetterObject* letter) {
      if (off) return;
      // The letter's id picks the note and wraps after seven: id 6 gives 6, id 7 gives 0 and id 8
      // gives 1.
      if (SoundManager* sounds = SoundManager::instance())
        sounds->PlaySound(Sounds::inputNotes, 0, letter->id < 7 ? letter->id : letter->id % 7);
      Vibrator::Vibration();
    });
  }
  if (InputLettersController* letters = lettersController.get()) {
    shuffle_ = letters->OnShuffle.Subscribe(this, [this](bool started) {
      // The event comes with false as well as true, and the sound belongs to the start alone.
      if (off || !started) return;
      if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::shuffleWords);
    });
  }
}

}  // namespace tg
