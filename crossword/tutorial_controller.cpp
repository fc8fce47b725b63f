#include "crossword/tutorial_controller.h"

#include "crossword/cross_controller.h"
#include "crossword/tutorial_hand.h"
#include "engine/core/engine.h"

namespace tg {

void TutorialController::OnEnable() {
  if (subscribed_) return;
  subscribed_ = true;
  if (CrossController* level = crossController.get())
    levelStart_ = level->onStart.Subscribe(this, [this] { OnLevelStart(); });
}

void TutorialController::OnLevelStart() {
  // Decided once per scene: later levels played in it change nothing.
  levelStart_.reset();
  CrossController* level = crossController.get();
  active = level && level->GetLevelId() == 1;
  if (!active) return;
  if (TutorHand* hand = tutorHand.get()) hand->TurnTutorPanel(true);
}

void TutorialController::Update() {
  if (!active) return;
  timer += static_cast<float>(engine::Time::deltaTime());
  if (timer <= timeBetweenHintInSec) return;
  timer = 0;
  active = false;
  // A hand that is no longer shown never calls back, and the showings end there.
  if (TutorHand* hand = tutorHand.get()) {
    hand->InputWord([self = engine::MakeRef(this)] {
      if (TutorialController* c = self.get()) c->active = true;
    });
  }
}

}  // namespace tg
