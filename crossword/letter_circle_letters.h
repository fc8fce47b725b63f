// The letters of the event-based letter circle: each letter reports itself when the pointer presses it or
// slides close enough, and the circle passes the report on to its subscribers. Holders and letters are
// laid out as on the crossword wheel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace tg {

inline constexpr const char* kInputLetterObjectPoolId = "inputLetterObject";
inline constexpr const char* kInputLetterObjectTemplatePath = "Crossword/inputLetterObject";

class InputLetterObject final : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Text> text;
  std::string letter;  // one letter (UTF-8)
  bool used = false;
  int id = 0;  // the holder index; picks the note of its sound
  bool check = false;
  engine::Ref<engine::Canvas> canvas;  // found among the parents
  float radius = 0.36f;                // in canvas units, until computed
  engine::Ref<engine::CanvasGroup> purpurBubble;
  engine::Ref<engine::Text> wayBackText;  // the letter shown inside the highlight
  int purpleTweenId = 0;
  engine::Event<InputLetterObject*> OnLetterPicked;

  void Set(const std::string& newLetter);
  // In the typed word: the letter shows blank.
  void SetUsed();
  void ResetUsed(bool immediately);
  void TurnPurpurBubble(bool turn, bool immediately);

  void Awake() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;

 private:
  float ScaleFactor() const;
};

class InputLettersController final : public engine::Component {
 public:
  std::string letterPoolId = kInputLetterObjectPoolId;
  engine::Ref<engine::GameObject> letterCenter;  // parent of one holder per letter
  std::string currentLetters;
  std::vector<engine::Ref<InputLetterObject>> lettersArray;  // in laid-out order
  bool blocked = false;  // from a shuffle request until its refill is done
  // Every letter of the circle reports here while it is connected (not during a shuffle's first half).
  engine::Event<InputLetterObject*> OnLetterPicked;
  // True when a shuffle starts, false when it ends.
  engine::Event<bool> OnShuffle;

  engine::RoutineHandle Fill(std::string letters, bool createLetters, bool shuffle,
                             std::string lettersOrder = {});
  // Rebuilding the holders takes one frame; without it the circle is refilled at once.
  engine::Routine FillRoutine(std::string letters, bool createLetters, bool shuffle,
                              std::string lettersOrder);
  void Shuffle();
  // Holder i, turned by -i * d, with its letter turned back by +i * d.
  InputLetterObject* CreateLetter(int i, int d);
  // Disconnects every letter from OnLetterPicked.
  void UnsetLetters();
  // Turns every holder to its even place for the current count.
  void MatchLettersByDegs(float seconds);
  void ResetLetters();
  void ShowLetters(bool show);
  // A new letter at the top; the others move aside.
  void AddLetter(const std::string& newLetter);

 private:
  engine::Routine ShuffleRoutine();
  void Connect(InputLetterObject* letter);

  std::vector<engine::Subscription> connections_;
};

// Fills `root` as a circle letter: a pooled object (id "inputLetterObject") whose child carries the
// InputLetterObject with its disc, highlight and letter.
void BuildInputLetterObject(engine::GameObject& root);
// Registers the template and gives the pool of the run its prefab; calling it again changes nothing.
void RegisterInputLetterObject();

}  // namespace tg
