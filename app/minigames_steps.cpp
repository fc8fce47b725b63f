// Script steps of the minigames.
//
// The pirate battle:
//   swipe-circle WORD      swipe the letters of WORD on the event-based letter circle, as a player would;
//                          fails unless the circle hands on exactly that word
//
// The timer word:
//   wait-timer-word        until the board's timer word is chosen and its countdown runs
//   swipe-timer-word       swipe the running timer word on the wheel, as swipe-word does
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "crossword/letter_circle.h"
#include "crossword/letter_circle_letters.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "minigames/timer_word_controller.h"

namespace tg {

namespace {

// ---- the pirate battle ----

using engine::Vector2;

Vector2 ScreenOf(const engine::RectTransform& t) {
  return engine::Camera::WorldToScreenPoint(t.position());
}

// The topmost active circle with letters: windows lie above the scene, so the last one found wins.
InputCircleManager* FindCircle() {
  InputCircleManager* found = nullptr;
  auto look = [&found](engine::GameObject* root) {
    for (InputCircleManager* circle : root->GetComponentsInChildren<InputCircleManager>()) {
      InputLettersController* letters = circle->lettersController.get();
      // An empty letter array is passed over here, which Settled relies on: with no letters its
      // layout would equal the empty one it starts with and pass on the first check.
      if (circle->isActiveAndEnabled() && letters && !letters->lettersArray.empty()) found = circle;
    }
  };
  // The kept scene is searched second, so a circle there beats one in the active scene.
  for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects()) look(root);
  for (engine::GameObject* root : engine::Scenes().keptScene().rootObjects()) look(root);
  return found;
}

// A circle without a blockAll object is held back by IsBusy alone; with one, the object blocks
// only while it and its parents are active.
bool Blocked(const InputCircleManager& circle) {
  engine::GameObject* block = circle.blockAll.get();
  return circle.IsBusy() || (block && block->activeInHierarchy());
}

// Works in two phases told apart by swipe_. While it is null, each tick looks the circle up afresh
// and waits for it to be unblocked and settled. The tick that finds it ready plans the path,
// subscribes to the circle's word event and builds the frame sequence; from then on ticks only
// drive that sequence, and its end brings the check of the typed word.
class SwipeCircleStep final : public ScriptStep {
 public:
  // Upper case is forced because the word is later compared exactly, with the letters on the
  // circle and with what the circle types, so a script may write it in either case.
  explicit SwipeCircleStep(std::string word) : word_(engine::ToUpperUtf8(word)) {}

  StepStatus Tick(StepContext& c) override {
    if (!swipe_) {
      InputCircleManager* circle = FindCircle();
      // The order matters: Settled is asked only about an unblocked circle, so layouts seen while
      // it is blocked are never recorded.
      const bool settled = circle && !Blocked(*circle) && Settled(*circle);
      if (!settled) {
        // The timeout bounds only the wait for a ready circle; once the swipe has started it runs
        // to its last action.
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = !circle ? "no letter circle with letters is shown"
                          : "the circle stays blocked, covered or its letters never come to rest";
        return StepStatus::Failed;
      }
      std::optional<std::vector<Vector2>> path = Plan(*circle, c.error);
      if (!path) return StepStatus::Failed;
      // The callback shares ownership of the result instead of pointing into the step. The empty
      // optional keeps "no word came" apart from a word that is wrong, and a second event would
      // overwrite the first.
      typed_ = std::make_shared<std::optional<std::string>>();
      onWord_ = circle->onInputWord.Subscribe([typed = typed_](const std::string& w) { *typed = w; });
      swipe_ = MakeFrameSequence(SwipeThrough(*path, false));
    }
    // The sequence reports Done one tick after its last action, so the frame that handles the
    // queued release has already run when the word is checked below.
    StepStatus status = swipe_->Tick(c);
    if (status != StepStatus::Done) return status;
    onWord_.reset();
    if (!*typed_) {
      c.error = "the circle took no word from the swipe of " + word_;
      return StepStatus::Failed;
    }
    if (**typed_ != word_) {
      c.error = "swiped " + word_ + " but the circle typed " + **typed_;
      return StepStatus::Failed;
    }
    return StepStatus::Done;
  }

 private:
  // Every letter is the first thing a touch on it meets and none moved since the previous check.
  bool Settled(InputCircleManager& circle) {
    // Holds three floats per letter: screen x, screen y and horizontal scale. The scale is there
    // so that a letter still growing in place does not count as at rest.
    std::vector<float> layout;
    for (const auto& ref : circle.lettersController->lettersArray) {
      InputLetterObject* l = ref.get();
      if (!l || !l->isActiveAndEnabled() || l->radius <= 0) return false;
      const Vector2 p = ScreenOf(l->transform());
      // The hit object may be the letter itself, something inside it or an object that holds it,
      // hence the search both up and down the hierarchy. Any other object on top means the letter
      // is covered.
      std::vector<engine::RaycastResult> hits = engine::EventSystem::Current().RaycastAll(p);
      engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
      if (!top || (top->GetComponentInParent<InputLetterObject>() != l &&
                   top->GetComponentInChildren<InputLetterObject>() != l))
        return false;
      layout.insert(layout.end(), {p.x, p.y, l->transform().lossyScale().x});
    }
    // The comparison is exact, and the first complete check has nothing to match, so at least two
    // checks are needed. An early return above leaves the earlier layout in place for the next
    // comparison.
    const bool same = layout == lastLayout_;
    lastLayout_ = std::move(layout);
    return same;
  }

  // Maps the word to letter objects, then to screen points, with a detour by the centre where a
  // straight line would brush a third letter. Gives nullopt and sets the error when a letter is
  // missing.
  std::optional<std::vector<Vector2>> Plan(InputCircleManager& circle, std::string& error) const {
    std::vector<InputLetterObject*> all;
    for (const auto& ref : circle.lettersController->lettersArray)
      if (InputLetterObject* l = ref.get()) all.push_back(l);
    // Each letter object serves once: a chosen one leaves this list, so a word with two A's needs
    // two A's on the circle. The full list stays for the error text and the crossing test.
    std::vector<InputLetterObject*> free = all;
    std::vector<InputLetterObject*> chosen;
    for (char32_t ch : engine::Utf8ToU32(word_)) {
      const std::string letter = engine::U32ToUtf8(ch);
      auto it =
          std::find_if(free.begin(), free.end(), [&](InputLetterObject* l) { return l->letter == letter; });
      if (it == free.end()) {
        std::string onCircle;
        for (InputLetterObject* l : all) onCircle += l->letter;
        error = "letter '" + letter + "' of " + word_ + " is not free on the circle (" + onCircle + ")";
        return std::nullopt;
      }
      chosen.push_back(*it);
      free.erase(it);
    }
    engine::GameObject* centre = circle.lettersController->letterCenter.get();
    // Past another letter, the way goes through the circle's centre.
    const float clearance = [&] {
      // Spacing is taken from the first two letters of the array: 100 pixels apart gives a
      // clearance of 45. A lone letter has nothing to pass, so zero will do.
      if (all.size() < 2) return 0.f;
      return Vector2::Distance(ScreenOf(all[0]->transform()), ScreenOf(all[1]->transform())) * 0.45f;
    }();
    std::vector<Vector2> points{ScreenOf(chosen.front()->transform())};
    for (size_t i = 1; i < chosen.size(); ++i) {
      const Vector2 from = points.back(), to = ScreenOf(chosen[i]->transform());
      // The two ends of the stretch are left out, being zero pixels from it. For example, with
      // eight letters evenly on a ring of radius 100 and the first two adjacent, the clearance is
      // about 34; going from one letter to the next but one passes about 29 from the letter
      // between, so the way bends through the centre.
      const bool crosses = std::any_of(all.begin(), all.end(), [&](InputLetterObject* l) {
        if (l == chosen[i] || l == chosen[i - 1]) return false;
        return DistanceToSegment(ScreenOf(l->transform()), from, to) < clearance;
      });
      // Without a centre object the straight line is kept. The letter's own point is always added
      // last, so points.back() is the previous letter on the next round.
      if (crosses && centre) points.push_back(ScreenOf(centre->transform()));
      points.push_back(to);
    }
    return points;
  }

  std::string word_;
  std::vector<float> lastLayout_;
  std::unique_ptr<ScriptStep> swipe_;
  std::shared_ptr<std::optional<std::string>> typed_;
  engine::Subscription onWord_;
};

// ---- the timer word ----

TimerWordController* RunningTimerWord() {
  // Searches the active scene only and returns the first match, unlike FindCircle. The checks also
  // promise callers a timerWord that is not null.
  for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects())
    for (TimerWordController* timer : root->GetComponentsInChildren<TimerWordController>())
      if (timer->isActiveAndEnabled() && timer->isTimerActive && timer->timerWord) return timer;
  return nullptr;
}

// The word is unknown when the script is parsed, so the real swipe step is made during the run,
// once a timer word counts down, and then takes over every tick.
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
      // Filled as ParseScript would for a line "swipe-word WORD", so the factory cannot tell the
      // difference.
      StepArgs args;
      args.words = {timer->timerWord->text};
      args.rest = timer->timerWord->text;
      // The factory writes its refusal straight into the context's error, which the runner then
      // reports for this line.
      swipe_ = swipeWord_(args, c.error);
      if (!swipe_) return StepStatus::Failed;
    }
    // The inner step shares this step's context, so the elapsed time it sees includes the wait for
    // the timer word.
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
  // The factory is copied, so the step keeps working on its own and a later registration under the
  // same name does not change it. An empty one marks the missing step.
  StepFactory swipe = swipeWord ? swipeWord->make : StepFactory();
  r.Register("swipe-timer-word", "swipe-timer-word", [swipe](const StepArgs& a, std::string& error) {
    if (!a.words.empty()) {
      error = "expected no arguments";
      return std::unique_ptr<ScriptStep>();
    }
    // Refusing here turns a missing swipe-word into a parse error on the script's line, before
    // anything runs.
    if (!swipe) {
      error = "swipe-word is not registered";
      return std::unique_ptr<ScriptStep>();
    }
    return std::unique_ptr<ScriptStep>(std::make_unique<SwipeTimerWordStep>(swipe));
  });
}

}  // namespace

void RegisterMinigamesSteps(StepRegistry& r) {
  // Looks up swipe-word at once, so the registry must already hold it when this function is
  // called.
  RegisterTimerWordSteps(r);
  r.Register("swipe-circle", "swipe-circle WORD",
             [](const StepArgs& a, std::string& error) -> std::unique_ptr<ScriptStep> {
               if (a.words.size() != 1) {
                 error = "expected one word";
                 return nullptr;
               }
               return std::make_unique<SwipeCircleStep>(a.words[0]);
             });
}

}  // namespace tg
