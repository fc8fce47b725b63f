// The letter wheel: one pooled letter per wheel letter, spread evenly on a circle around letterCenter.
//
// Holder i under letterCenter is rotated by -i * d degrees (d = 360 / n, integer division), so holder 0 is
// at the top and the others follow clockwise; its letter lies at (0, 80) in the holder, turned back by
// +i * d so that it stays upright.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace tg {

class InputLetter;
class PlayerInput;
class PlayerProgress;

inline constexpr const char* kInputLetterPoolId = "inputLetter";
inline constexpr const char* kInputLetterTemplatePath = "Crossword/inputLetter";

class InputLetters final : public engine::Component {
 public:
  // Scene references.
  engine::Ref<engine::GameObject> blockPanel;    // shown while the wheel shuffles
  engine::Ref<engine::GameObject> letterCenter;  // the centre; parent of one holder per letter
  engine::Ref<PlayerInput> playerInput;          // none: the PlayerInput on this object
  PlayerProgress* progress = nullptr;            // none: the hub's crossword progress

  std::string currentLetters;  // the letters as last given, not shuffled (UTF-8)
  // Index = position in the laid-out string.
  std::vector<engine::Ref<InputLetter>> lettersArray;
  bool blocked = false;  // from a shuffle request until its refill is done
  bool debug = false;    // fill the wheel with debugWord at start
  std::string debugWord = "ПЕРСИК";

  // The angle between neighbouring holders for n letters: 360 / n in whole degrees, 0 for none.
  static int StepAngle(int letterCount);

  // Starts FillRoutine on this wheel.
  engine::RoutineHandle Fill(std::string letters, bool createLetters, bool shuffle,
                             std::string lettersOrder = {});
  // With createLetters the holders are rebuilt for the letters' length, which takes one frame; without it
  // the wheel is refilled at once.
  engine::Routine FillRoutine(std::string letters, bool createLetters, bool shuffle,
                              std::string lettersOrder);
  // Rotates the wheel half a turn and refills it in a new order half way; ignored while blocked.
  void Shuffle();
  // The text's letters in random order.
  static std::string ShuffleLetters(const std::string& text);
  // The order the wheel shows `letters` in: shuffled, else `lettersOrder` upper-cased when given, else as
  // they are.
  static std::string LaidOutLetters(const std::string& letters, bool shuffle,
                                    const std::string& lettersOrder);
  // The holder of laid-out letter i: a fixed order starts one step counter-clockwise of the top, so that it
  // reads left to right.
  static int HolderFor(int i, int holderCount, bool shuffle);
  // Holder i under `centre`, turned by -i * d, with an object of pool `poolId` at (0, 80) in it, turned
  // back by +i * d; that object, or null (the holder stays) when the pool gives none.
  static engine::GameObject* PlaceOnHolder(engine::GameObject& centre, int i, int d,
                                           const std::string& poolId);
  // Every letter back to unused, highlight off at once.
  void ResetLetters();
  // Enables or disables every letter component.
  void TurnLetters(bool on);
  std::vector<InputLetter*> GetLettersList() const;
  // The pooled object of each letter, in lettersArray order.
  std::vector<engine::RectTransform*> GetAllLettersRectTransforms() const;
  // For each child from the last: its first child back to its pool, then the child destroyed.
  static void ClearRoot(engine::GameObject* root);
  PlayerProgress* Progress() const;
  // The shuffle's motion: `centre` turns half a turn back and home again over 0.3 s (in-out-back), and
  // `refill` runs once, half way.
  static engine::Routine SpinForShuffle(engine::Ref<engine::GameObject> centre, std::function<void()> refill);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine ShuffleRoutine();
  void CreateHolders(int count);
};

// What a wheel letter's component keeps of the object BuildWheelLetter makes.
struct WheelLetterParts {
  engine::GameObject* body = nullptr;
  engine::Text* text = nullptr;
  engine::CanvasGroup* bubble = nullptr;
  engine::Text* wayBackText = nullptr;  // the letter inside the highlight
};
// Fills `root` as a pooled (PoolObject `poolId`) 60 x 60 letter whose child `bodyName` is the disc (the
// raycast target) with the hidden highlight (a ring round the disc with the letter in it) and the big bold
// letter; the letter component goes on the body.
WheelLetterParts BuildWheelLetter(engine::GameObject& root, const char* poolId, const char* bodyName);

// Fills `root` as a wheel letter: a pooled object (PoolObject id "inputLetter") whose child carries the
// InputLetter with its circle, its highlight bubble and its big bold letter.
void BuildInputLetter(engine::GameObject& root);
// Registers the template under kInputLetterTemplatePath and gives the pool of the run an "inputLetter"
// prefab that instantiates it; calling it again changes nothing.
void RegisterInputLetter();

}  // namespace tg
