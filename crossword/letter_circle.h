// The event-based letter circle: any screen puts a word on it and hears the words swiped on it. It does
// not judge words; its user answers each finished word with SetCheckWordResult.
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

class IInputLettersAnimator;
class InputLetterObject;
class InputLettersController;
class InputWordController;

class InputCircleManager final : public engine::Component {
 public:
  engine::Ref<InputLettersController> lettersController;
  engine::Ref<InputWordController> wordController;
  engine::Ref<engine::GameObject> blockAll;      // input off, or a shuffle running
  engine::Ref<engine::GameObject> blockButtons;  // the screen's buttons during a swipe
  // Optional: an object carrying an IInputLettersAnimator for found words.
  engine::Ref<engine::GameObject> inputLettersAnimator;
  bool debug = false;
  std::string debugWord = "ПЕРСИК";
  bool inputing = false;
  std::string currentInput;
  std::vector<engine::Ref<InputLetterObject>> usedLetters;

  engine::Event<InputLetterObject*> OnLetterPicked;
  // Raised once each time the touch ends during a swipe, with the typed word.
  engine::Event<const std::string&> onInputWord;

  // The word's letters, upper-cased, in random order.
  void SetWord(const std::string& word);
  void AddLetter(const std::string& letter);
  void ShowLetters(bool show);
  void Turn(bool on);
  bool IsBusy() const;
  void SetCheckWordResult(bool found);
  void Reset();

  void Start() override;
  void Update() override;

 private:
  void OnLetter(InputLetterObject* letter);
  void UpdateHighlights();
  IInputLettersAnimator* Animator() const;

  engine::Subscription picked_, shuffle_;
  bool reported_ = false;  // the word of the current touch went out
};

// Notes for typed letters and the shuffle sound.
class InputLetterSoundController final : public engine::Component {
 public:
  engine::Ref<InputCircleManager> inputManager;
  engine::Ref<InputLettersController> lettersController;
  bool off = false;

  void Awake() override;

 private:
  engine::Subscription picked_, shuffle_;
};

}  // namespace tg
