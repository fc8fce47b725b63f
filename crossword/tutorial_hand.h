// The first level's hand: it shows the player how to swipe the first board word still to find, pressing
// its first letter on the wheel and sliding over the others, and it carries the tutorial's panels (the
// welcome with its yes and no, the hand button with its short hint, the input blocker).
//
// A demonstration runs only while this component's object is active, and it stops with it: hiding the
// object (or a panel above it) ends the demonstrations for good.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace tg {

class CrossController;
class InputLetter;
class InputLetters;
class PlayerInput;
class SkeletonGraphic;
class UIParticles;

// Set to 1 the first time the player accepts the tutorial.
inline constexpr const char* kTutorPrefKey = "Tutor";

class TutorHand final : public engine::Component {
 public:
  // ---- scene references (set by the scene builder) ----
  engine::Ref<engine::CanvasGroup> hand;  // the hand that moves over the wheel; its group fades it
  engine::Ref<SkeletonGraphic> graphic;   // the hand's animations "hover", "press", "release"
  engine::Ref<UIParticles> ps;            // the trail while the hand is pressed
  engine::Ref<InputLetters> inputLetters;
  engine::Ref<CrossController> crossController;
  engine::Ref<PlayerInput> playerInput;
  engine::Ref<engine::GameObject> blockPanel;
  engine::Ref<engine::GameObject> tutorPanel;
  engine::Ref<engine::GameObject> tutorWelcome;
  engine::Ref<engine::GameObject> handButton;
  engine::Ref<engine::CanvasGroup> hintCanvasGroup;
  bool hintShown = false;  // once per component life

  // One demonstration, when this object is active in the hierarchy; otherwise nothing (and onComplete
  // never runs).
  void InputWord(std::function<void()> onComplete);
  void ShowHandInputing(std::function<void()> onComplete) { InputWord(std::move(onComplete)); }
  void YesTutor();
  void NoTutor();
  // After 3 s: the tutorial panel, then what NoTutor does.
  void ShowTutorWelcome();
  void ShowHandButton(bool show);
  // The first call only: the hint fades in, stays 2 s, fades out, hides, then onComplete.
  void ShowHint(std::function<void()> onComplete);
  void TurnTutorPanel(bool turn);
  void TurnBlockPanel(bool turn);
  void ShowHand(bool show);
  // Over 0.75 s in world space, then onComplete (at once when there is no hand).
  void MoveHand(engine::Vector3 target, std::function<void()> onComplete);
  void SetHandPos(engine::Vector3 target);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Demonstration(std::function<void()> onComplete);
  // The first letter of the wheel, in its order, that shows `letter`.
  InputLetter* FindWheelLetter(const std::string& letter) const;
  // Plays the animation once on track 0; the flag turns true when it completes (at once when it cannot).
  std::shared_ptr<bool> PlayOnce(const std::string& animation);
  // The flag turns true when the hand has arrived on the letter (at once when either is gone).
  std::shared_ptr<bool> MoveOnto(engine::Ref<InputLetter> letter);
  // Feeds the letter to the swipe input as if dragged.
  void TypeLetter(InputLetter* letter);
  // The common end of a demonstration, whether it showed a word or found none to show.
  void EndDemonstration(const std::function<void()>& onComplete, bool typed);

  engine::Subscription winPanel_;
  int handFadeId_ = 0;
};

}  // namespace tg
