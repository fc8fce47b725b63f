// The first-level tutorial of the game scene, built under a full-screen parent above the wheel.
#pragma once

namespace engine {
class GameObject;
}

namespace tg {

class CrossController;
class InputLetters;
class TutorialController;

// Builds the tutorial object tree under `parent` (stretched over it, drawn above what is already there):
// the controller that decides at the first level start, and the hidden tutorial panel with the hand, its
// input blocker, the welcome and the hand button. The player input is the controller's (else the
// wheel's). The player's own swipe on the wheel, or a found word, ends the tutorial.
TutorialController* BuildTutorial(engine::GameObject* parent, CrossController* controller,
                                  InputLetters* wheel);

}  // namespace tg
