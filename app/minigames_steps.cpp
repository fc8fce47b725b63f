// Script steps of the minigames.
//
// The pirate battle:
//   swipe-circle WORD      swipe the letters of WORD on the event-based letter circle, as a player would;
//                          fails unless the circle hands on exactly that word
//
// The timer word:
//   wait-timer-word        until the board's timer word is chosen and its countdown runs
//   swipe-timer-word       swipe the running timer word on the wheel, as swipe-word does
//
// The drag word:
//   drag-tile FROM TO      press the tile in slot FROM (0-based, left to right), carry it sideways to the
//                          home point of slot TO and release it there, as a finger would
//   drag-solve             drags tiles one at a time until the row spells the hidden word
//   wait-timer NAME [S]    until the timer NAME of the timer manager has started and is then up or gone,
//                          at most its time left plus S seconds (5) of the clock it runs on

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "core/game_manager.h"
#include "core/timer.h"
#include "core/timer_manager.h"
#include "crossword/letter_circle.h"
#include "crossword/letter_circle_letters.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "minigames/drag_word_window.h"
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
      if (circle->isActiveAndEnabled() && letters && !letters->lettersArray.empty()) found = circle;
    }
  };
  for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects()) look(root);
  for (engine::GameObject* root : engine::Scenes().keptScene().rootObjects()) look(root);
  return found;
}

bool Blocked(const InputCircleManager& circle) {
  engine::GameObject* block = circle.blockAll.get();
  return circle.IsBusy() || (block && block->activeInHierarchy());
}

class SwipeCircleStep final : public ScriptStep {
 public:
  explicit SwipeCircleStep(std::string word) : word_(engine::ToUpperUtf8(word)) {}

  StepStatus Tick(StepContext& c) override {
    if (!swipe_) {
      InputCircleManager* circle = FindCircle();
      const bool settled = circle && !Blocked(*circle) && Settled(*circle);
      if (!settled) {
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = !circle ? "no letter circle with letters is shown"
                          : "the circle stays blocked, covered or its letters never come to rest";
        return StepStatus::Failed;
      }
      std::optional<std::vector<Vector2>> path = Plan(*circle, c.error);
      if (!path) return StepStatus::Failed;
      typed_ = std::make_shared<std::optional<std::string>>();
      onWord_ = circle->onInputWord.Subscribe([typed = typed_](const std::string& w) { *typed = w; });
      swipe_ = MakeFrameSequence(SwipeThrough(*path, false));
    }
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
    std::vector<float> layout;
    for (const auto& ref : circle.lettersController->lettersArray) {
      InputLetterObject* l = ref.get();
      if (!l || !l->isActiveAndEnabled() || l->radius <= 0) return false;
      const Vector2 p = ScreenOf(l->transform());
      std::vector<engine::RaycastResult> hits = engine::EventSystem::Current().RaycastAll(p);
      engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
      if (!top || (top->GetComponentInParent<InputLetterObject>() != l &&
                   top->GetComponentInChildren<InputLetterObject>() != l))
        return false;
      layout.insert(layout.end(), {p.x, p.y, l->transform().lossyScale().x});
    }
    const bool same = layout == lastLayout_;
    lastLayout_ = std::move(layout);
    return same;
  }

  std::optional<std::vector<Vector2>> Plan(InputCircleManager& circle, std::string& error) const {
    std::vector<InputLetterObject*> all;
    for (const auto& ref : circle.lettersController->lettersArray)
      if (InputLetterObject* l = ref.get()) all.push_back(l);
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
      if (all.size() < 2) return 0.f;
      return Vector2::Distance(ScreenOf(all[0]->transform()), ScreenOf(all[1]->transform())) * 0.45f;
    }();
    std::vector<Vector2> points{ScreenOf(chosen.front()->transform())};
    for (size_t i = 1; i < chosen.size(); ++i) {
      const Vector2 from = points.back(), to = ScreenOf(chosen[i]->transform());
      const bool crosses = std::any_of(all.begin(), all.end(), [&](InputLetterObject* l) {
        if (l == chosen[i] || l == chosen[i - 1]) return false;
        return DistanceToSegment(ScreenOf(l->transform()), from, to) < clearance;
      });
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

// ---- the drag word ----

using engine::Vector2;
using Action = std::function<void(StepContext&)>;

// Pointer moves of a tile drag are at most this many screen pixels apart.
constexpr float kDragStridePixels = 12;

DragWordWindow* FindDragWord() {
  engine::GameObject* root = engine::GameObject::Find("dragWordWindow");
  if (!root) return nullptr;
  DragWordWindow* w = root->GetComponent<DragWordWindow>();
  return w ? w : root->GetComponentInChildren<DragWordWindow>();
}

Vector2 ScreenOfLocal(engine::GameObject* parent, engine::Vector3 local) {
  return engine::Camera::WorldToScreenPoint(parent->transform().TransformPoint(local));
}

// The window takes a drag now: its tiles are set up, unlocked, at rest at full size, none dragged.
bool DragReady(DragWordWindow* w) {
  if (!w || !w->grid || w->drag || w->won() || w->timeUp() || w->draggedObjects.empty()) return false;
  if (std::fabs(w->grid->transform().localScale().x - 1) > 1e-3f) return false;
  for (DraggedObject* t : w->draggedObjects) {
    if (!t->inited || t->locked) return false;
    const engine::Vector3 d = t->GetCurrentPoint() - t->myPoint;
    if (std::fabs(d.x) > 1 || std::fabs(d.y) > 1) return false;
  }
  return true;
}

std::vector<Action> DragActions(Vector2 from, Vector2 to) {
  std::vector<Action> actions;
  actions.push_back([from](StepContext& c) {
    c.engine.input().QueuePointerMove(from);
    c.engine.input().QueuePointer(from, true);
  });
  const int moves = std::max(3, static_cast<int>(std::ceil(Vector2::Distance(from, to) / kDragStridePixels)));
  for (int k = 1; k <= moves; ++k) {
    const Vector2 p = Vector2::Lerp(from, to, static_cast<float>(k) / moves);
    actions.push_back([p](StepContext& c) { c.engine.input().QueuePointerMove(p); });
  }
  // A few frames held at the goal, so that the last exchange is made before the release.
  for (int k = 0; k < 3; ++k)
    actions.push_back([to](StepContext& c) { c.engine.input().QueuePointerMove(to); });
  actions.push_back([to](StepContext& c) { c.engine.input().QueuePointer(to, false); });
  return actions;
}

class DragTileStep final : public ScriptStep {
 public:
  DragTileStep(int from, int to) : from_(from), to_(to) {}

  StepStatus Tick(StepContext& c) override {
    if (!drag_) {
      DragWordWindow* w = FindDragWord();
      if (!DragReady(w)) {
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = w ? "the drag-word tiles take no drag (not set up, locked, moving or the game is over)"
                    : "no drag-word window is open";
        return StepStatus::Failed;
      }
      const int n = static_cast<int>(w->draggedObjects.size());
      if (from_ >= n || to_ >= n) {
        c.error =
            "the row has " + std::to_string(n) + " tiles, no slot " + std::to_string(std::max(from_, to_));
        return StepStatus::Failed;
      }
      DraggedObject* tile = w->draggedObjects[from_];
      const Vector2 start = ScreenOfLocal(w->grid, tile->myPoint);
      Vector2 goal = ScreenOfLocal(w->grid, w->SlotPoint(to_));
      goal.y = start.y;
      drag_ = MakeFrameSequence(DragActions(start, goal));
    }
    return drag_->Tick(c);
  }

 private:
  int from_, to_;
  std::unique_ptr<ScriptStep> drag_;
};

class DragSolveStep final : public ScriptStep {
 public:
  StepStatus Tick(StepContext& c) override {
    if (move_) {
      StepStatus s = move_->Tick(c);
      if (s == StepStatus::Failed) return s;
      if (s == StepStatus::Running) return s;
      move_.reset();
      ++moves_;
    }
    DragWordWindow* w = FindDragWord();
    if (w && w->won()) return StepStatus::Done;
    if (!DragReady(w)) {
      if (c.elapsed < c.timeout) return StepStatus::Running;
      c.error = w ? "the drag-word tiles take no drag" : "no drag-word window is open";
      return StepStatus::Failed;
    }
    const std::u32string word = engine::Utf8ToU32(w->word);
    std::vector<std::u32string> order;
    for (DraggedObject* t : w->draggedObjects) order.push_back(engine::Utf8ToU32(t->GetLetter()));
    if (order.size() != word.size() || moves_ > static_cast<int>(word.size()) * 2) {
      c.error = "the tiles cannot spell " + w->word;
      return StepStatus::Failed;
    }
    for (size_t i = 0; i < word.size(); ++i) {
      if (order[i] == std::u32string(1, word[i])) continue;
      for (size_t j = i + 1; j < order.size(); ++j)
        if (order[j] == std::u32string(1, word[i])) {
          move_ = std::make_unique<DragTileStep>(static_cast<int>(j), static_cast<int>(i));
          return StepStatus::Running;
        }
      c.error = "no tile left for letter " + std::to_string(i) + " of " + w->word;
      return StepStatus::Failed;
    }
    // In order but not yet won: the release check runs on the next frame.
    if (c.elapsed < c.timeout) return StepStatus::Running;
    c.error = "the tiles spell " + w->word + " but the game was not won";
    return StepStatus::Failed;
  }

 private:
  std::unique_ptr<ScriptStep> move_;
  int moves_ = 0;
};

class WaitTimerStep final : public ScriptStep {
 public:
  WaitTimerStep(std::string name, double slack) : name_(std::move(name)), slack_(slack) {}

  StepStatus Tick(StepContext& c) override {
    ITimerManager* timers = GameManager::Instance().TimerManager();
    Timer* timer = timers ? timers->GetTimerOrNull(name_) : nullptr;
    if (!bound_) {
      // The countdown starts a moment after its window opens: first the timer must be there.
      if (!timer) {
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = "no timer " + name_ + " was started";
        return StepStatus::Failed;
      }
      bound_ = timer->GetLeftTime() + slack_;
      startFrames_ = c.elapsed;
      startReal_ = std::chrono::steady_clock::now();
    }
    if (!timer || timer->IsTimeUp()) return StepStatus::Done;
    // Timers read the wall clock: the real one, or the frames' with --frame-clock. The wait ends in
    // failure only once both have gone past the time the timer had left.
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - startReal_).count();
    if (c.elapsed - startFrames_ < *bound_ || real < *bound_) return StepStatus::Running;
    c.error = "the timer " + name_ + " is still running";
    return StepStatus::Failed;
  }

 private:
  std::string name_;
  double slack_;
  std::optional<double> bound_;
  double startFrames_ = 0;
  std::chrono::steady_clock::time_point startReal_;
};

std::optional<int> Slot(const std::string& s) {
  std::optional<double> n = ParseNumber(s);
  if (!n || *n < 0 || *n != std::floor(*n)) return std::nullopt;
  return static_cast<int>(*n);
}

void RegisterDragWordSteps(StepRegistry& r) {
  r.Register("drag-tile", "drag-tile FROM TO",
             [](const StepArgs& a, std::string& error) -> std::unique_ptr<ScriptStep> {
               std::optional<int> from = a.words.size() == 2 ? Slot(a.words[0]) : std::nullopt;
               std::optional<int> to = a.words.size() == 2 ? Slot(a.words[1]) : std::nullopt;
               if (!from || !to) {
                 error = "expected two slot numbers, FROM and TO (0 is the leftmost tile)";
                 return nullptr;
               }
               return std::make_unique<DragTileStep>(*from, *to);
             });
  r.Register("drag-solve", "drag-solve",
             [](const StepArgs& a, std::string& error) -> std::unique_ptr<ScriptStep> {
               if (!a.words.empty()) {
                 error = "takes no arguments";
                 return nullptr;
               }
               return std::make_unique<DragSolveStep>();
             });
  r.Register("wait-timer", "wait-timer NAME [SECONDS]",
             [](const StepArgs& a, std::string& error) -> std::unique_ptr<ScriptStep> {
               std::optional<double> slack = a.words.size() == 2 ? ParseNumber(a.words[1]) : 5.0;
               if (a.words.empty() || a.words.size() > 2 || !slack || *slack < 0) {
                 error = "expected a timer name and, optionally, the seconds to wait past its end";
                 return nullptr;
               }
               return std::make_unique<WaitTimerStep>(a.words[0], *slack);
             });
}

}  // namespace

void RegisterMinigamesSteps(StepRegistry& r) {
  RegisterTimerWordSteps(r);
  r.Register("swipe-circle", "swipe-circle WORD",
             [](const StepArgs& a, std::string& error) -> std::unique_ptr<ScriptStep> {
               if (a.words.size() != 1) {
                 error = "expected one word";
                 return nullptr;
               }
               return std::make_unique<SwipeCircleStep>(a.words[0]);
             });
  RegisterDragWordSteps(r);
}

}  // namespace tg
