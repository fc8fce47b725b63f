// Script steps of the minigames.
//
// The timer word:
//   wait-timer-word        until the board's timer word is chosen and its countdown runs
//   swipe-timer-word       swipe the running timer word on the wheel, as swipe-word does
#include <memory>
#include <string>

#include "app/script_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "minigames/timer_word_controller.h"

namespace tg {

namespace {

// ---- the timer word ----

TimerWordController* RunningTimerWord() {
  for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects())
    for (TimerWordController* timer : root->GetComponentsInChildren<TimerWordController>())
      if (timer->isActiveAndEnabled() && timer->isTimerActive && timer->timerWord) return timer;
  return nullptr;
}

class SwipeTimerWordStep final : public ScriptStep {
 public:
  explicit SwipeTimerWordStep(StepFactory swipeWord) : swipeWord_(std::move(swipeWord)) {}

  StepStatus Tick(StepContext& c) override {
    if (!swipe_) {
      TimerWordController* timer = RunningTimerWord();
      if (!timer) {
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = "no timer word counts down on the board";
        return StepStatus::Failed;
      }
      StepArgs args;
      args.words = {timer->timerWord->text};
      args.rest = timer->timerWord->text;
      swipe_ = swipeWord_(args, c.error);
      if (!swipe_) return StepStatus::Failed;
    }
    return swipe_->Tick(c);
  }

 private:
  StepFactory swipeWord_;
  std::unique_ptr<ScriptStep> swipe_;
};

void RegisterTimerWordSteps(StepRegistry& r) {
  r.Register("wait-timer-word", "wait-timer-word", [](const StepArgs& a, std::string& error) {
    if (!a.words.empty()) {
      error = "expected no arguments";
      return std::unique_ptr<ScriptStep>();
    }
    return MakeWaitStep([](StepContext&) { return RunningTimerWord() != nullptr; },
                        "no timer word counts down on the board");
  });
  // The crossword's swipe-word does the swiping: it is registered before the minigames' steps.
  const StepRegistry::Entry* swipeWord = r.Find("swipe-word");
  StepFactory swipe = swipeWord ? swipeWord->make : StepFactory();
  r.Register("swipe-timer-word", "swipe-timer-word", [swipe](const StepArgs& a, std::string& error) {
    if (!a.words.empty()) {
      error = "expected no arguments";
      return std::unique_ptr<ScriptStep>();
    }
    if (!swipe) {
      error = "swipe-word is not registered";
      return std::unique_ptr<ScriptStep>();
    }
    return std::unique_ptr<ScriptStep>(std::make_unique<SwipeTimerWordStep>(swipe));
  });
}

}  // namespace

void RegisterMinigamesSteps(StepRegistry& r) {
  RegisterTimerWordSteps(r);
}

}  // namespace tg
