// The crossword's script steps:
//   swipe-word WORD   swipe the wheel letters of WORD in order, as a player would
//   swipe-hold WORD   the same, but the finger stays down on the last letter (to look at a swipe under way)
//   release           lifts the finger where it is
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "crossword/input_letter.h"
#include "crossword/input_letters.h"
#include "crossword/player_input.h"
#include "crossword/temp_flags.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace tg {

namespace {
using engine::Vector2;

InputLetters* FindWheel() {
  for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects())
    for (InputLetters* wheel : root->GetComponentsInChildren<InputLetters>())
      if (wheel->isActiveAndEnabled() && !wheel->GetLettersList().empty()) return wheel;
  return nullptr;
}

PlayerInput* InputOf(InputLetters* wheel) {
  if (PlayerInput* input = wheel->playerInput.get()) return input;
  return wheel->GetComponent<PlayerInput>();
}

// The wheel takes a swipe now: filled, not shuffling, no word being checked, the input in word mode.
bool Ready(InputLetters* wheel, PlayerInput* input) {
  return wheel && input && input->isActiveAndEnabled() && !wheel->blocked && !TempFlags::wordWriting() &&
         input->inputMode == PlayerInput::InputMode::wordInput && !input->inputing;
}

Vector2 ScreenOf(const engine::RectTransform& t) {
  return engine::Camera::WorldToScreenPoint(t.position());
}

class SwipeWordStep final : public ScriptStep {
 public:
  SwipeWordStep(std::string word, bool hold) : word_(engine::ToUpperUtf8(word)), hold_(hold) {}

  StepStatus Tick(StepContext& c) override {
    if (!swipe_) {
      InputLetters* wheel = FindWheel();
      PlayerInput* input = wheel ? InputOf(wheel) : nullptr;
      // The wheel grows in at level start and spins on a shuffle: a finger can only pick letters once
      // they have their size and stay put.
      const bool settled = wheel && Settled(*wheel);
      if (!Ready(wheel, input) || !settled) {
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = !wheel    ? "no letter wheel in the running scene"
                  : settled ? "the wheel takes no swipe (a word is being checked or the input is busy)"
                            : "the wheel stays covered or its letters never come to rest";
        return StepStatus::Failed;
      }
      std::optional<std::vector<Vector2>> path = Plan(*wheel, c.error);
      if (!path) return StepStatus::Failed;
      auto typed = std::make_shared<std::optional<std::string>>();
      typed_ = typed;
      input_ = input;
      onWord_ = input->onInputWord.Subscribe([typed](const std::string& w) { *typed = w; });
      swipe_ = MakeFrameSequence(SwipeThrough(*path, hold_));
    }
    StepStatus status = swipe_->Tick(c);
    if (status != StepStatus::Done) return status;
    onWord_.reset();
    // A held swipe has typed the word so far and not handed it on.
    if (hold_ && !*typed_) {
      PlayerInput* input = input_.get();
      if (input && input->inputing) *typed_ = input->currentInput;
    }
    if (!*typed_) {
      c.error = "the wheel took no word from the swipe of " + word_;
      return StepStatus::Failed;
    }
    if (**typed_ != word_) {
      c.error = "swiped " + word_ + " but the wheel typed " + **typed_;
      return StepStatus::Failed;
    }
    return StepStatus::Done;
  }

 private:
  // True when every letter has a pick radius, is the first thing a touch on it meets (no panel over the
  // wheel, as while the tutorial demonstrates) and none moved or resized since the previous check.
  bool Settled(InputLetters& wheel) {
    std::vector<float> layout;
    for (InputLetter* l : wheel.GetLettersList()) {
      const Vector2 p = ScreenOf(l->transform());
      std::vector<engine::RaycastResult> hits = engine::EventSystem::Current().RaycastAll(p);
      engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
      if (!top ||
          (top->GetComponentInParent<InputLetter>() != l && top->GetComponentInChildren<InputLetter>() != l))
        return false;
      const float radius = l->ComputeRadius();
      if (radius <= 0) return false;
      layout.insert(layout.end(), {p.x, p.y, radius});
    }
    const bool same = layout == lastLayout_;
    lastLayout_ = std::move(layout);
    return same;
  }

  // The screen points of the swipe: each letter's centre in order, by way of the wheel's centre wherever
  // the straight way would cross another letter.
  std::optional<std::vector<Vector2>> Plan(InputLetters& wheel, std::string& error) const {
    std::vector<InputLetter*> all = wheel.GetLettersList();
    std::vector<InputLetter*> free;
    for (InputLetter* l : all)
      if (!l->used) free.push_back(l);
    std::vector<InputLetter*> chosen;
    for (char32_t ch : engine::Utf8ToU32(word_)) {
      const std::string letter = engine::U32ToUtf8(ch);
      auto it = std::find_if(free.begin(), free.end(), [&](InputLetter* l) { return l->letter == letter; });
      if (it == free.end()) {
        std::string onWheel;
        for (InputLetter* l : all) onWheel += l->letter;
        error = "letter '" + letter + "' of " + word_ + " is not free on the wheel (" + onWheel + ")";
        return std::nullopt;
      }
      chosen.push_back(*it);
      free.erase(it);
    }
    engine::GameObject* centre = wheel.letterCenter.get();
    std::vector<Vector2> points{ScreenOf(chosen.front()->transform())};
    for (size_t i = 1; i < chosen.size(); ++i) {
      Vector2 from = points.back(), to = ScreenOf(chosen[i]->transform());
      bool crosses = std::any_of(all.begin(), all.end(), [&](InputLetter* l) {
        if (l == chosen[i] || l == chosen[i - 1]) return false;
        return DistanceToSegment(ScreenOf(l->transform()), from, to) < l->ComputeRadius() * 1.2f;
      });
      if (crosses && centre) points.push_back(ScreenOf(centre->transform()));
      points.push_back(to);
    }
    return points;
  }

  std::string word_;
  bool hold_;
  engine::Ref<PlayerInput> input_;
  std::vector<float> lastLayout_;
  std::unique_ptr<ScriptStep> swipe_;
  std::shared_ptr<std::optional<std::string>> typed_;
  engine::Subscription onWord_;
};

std::unique_ptr<ScriptStep> SwipeWord(const StepArgs& a, std::string& error, bool hold) {
  if (a.words.size() != 1) {
    error = "expected one word";
    return nullptr;
  }
  return std::make_unique<SwipeWordStep>(a.words[0], hold);
}

std::unique_ptr<ScriptStep> Release(const StepArgs& a, std::string& error) {
  if (!a.words.empty()) {
    error = "takes no arguments";
    return nullptr;
  }
  return MakeFrameSequence(
      {[](StepContext& c) { c.engine.input().QueuePointer(c.engine.input().pointerPosition(), false); }});
}
}  // namespace

void RegisterCrosswordSteps(StepRegistry& r) {
  r.Register("swipe-word", "swipe-word WORD",
             [](const StepArgs& a, std::string& error) { return SwipeWord(a, error, false); });
  r.Register("swipe-hold", "swipe-hold WORD",
             [](const StepArgs& a, std::string& error) { return SwipeWord(a, error, true); });
  r.Register("release", "release", Release);
}

}  // namespace tg
