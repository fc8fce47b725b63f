// Script steps that look at what the screen shows and pick the crossword's own targets:
//   expect-text NAME TEXT   until the active object NAME (or its first text below it) reads TEXT
//   wait-shown NAME         until NAME is active and fully opaque through its canvas groups
//   wait-hidden NAME        until NAME is inactive, gone or fully transparent
//   wait-on-wheel NAME LETTER  until the object NAME lies on the wheel's (first) letter LETTER
//   tap-wheel LETTER        once the wheel waits for a letter choice, tap its free letter LETTER
//   tap-closed-cell         once the board waits for a cell choice, tap its first closed cell
#include <memory>
#include <string>
#include <vector>

#include "app/game_script_host.h"
#include "app/script_driver.h"
#include "crossword/cross_controller.h"
#include "crossword/find_in_scene.h"
#include "crossword/input_letter.h"
#include "crossword/input_letters.h"
#include "crossword/letter.h"
#include "crossword/player_input.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/letter_case.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace tg {

namespace {
using engine::GameObject;
using engine::Vector2;

void Collect(GameObject* go, std::string_view nameOrPath, GameObject*& last) {
  if (!go->activeInHierarchy()) return;
  if (MatchesNameOrPath(*go, nameOrPath)) last = go;
  for (GameObject* child : go->children()) Collect(child, nameOrPath, last);
}

// The active object of that name or path that is drawn last (so on top), as a tap finds it.
GameObject* FindShown(std::string_view nameOrPath) {
  GameObject* last = nullptr;
  for (GameObject* root : engine::Scenes().activeScene().rootObjects()) Collect(root, nameOrPath, last);
  // Kept objects (the ad panel, the banner, the spinner) lie above the scene's.
  for (GameObject* root : engine::Scenes().keptScene().rootObjects()) Collect(root, nameOrPath, last);
  return last;
}

engine::Text* TextOf(GameObject* go) {
  if (auto* text = go->GetComponent<engine::Text>()) return text;
  return go->GetComponentInChildren<engine::Text>();
}

// How opaque the object is drawn: its canvas groups' alphas multiplied up the tree.
float Opacity(const GameObject* go) {
  float alpha = 1;
  for (; go; go = go->parent())
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
  return alpha;
}

std::unique_ptr<ScriptStep> ExpectText(const StepArgs& a, std::string& error) {
  if (a.words.size() < 2) {
    error = "expected an object name and a text";
    return nullptr;
  }
  const std::string name = a.words[0];
  const std::string text = a.rest.substr(a.rest.find_first_not_of(" \t", name.size()));
  return MakeWaitStep(
      [name, text](StepContext&) {
        GameObject* go = FindShown(name);
        engine::Text* shown = go ? TextOf(go) : nullptr;
        return shown && shown->text() == text;
      },
      "'" + name + "' does not read \"" + text + "\"");
}

// Waits until the object is drawn fully opaque (shown) or not at all (hidden).
std::unique_ptr<ScriptStep> WaitOpacity(const StepArgs& a, std::string& error, bool shown) {
  if (a.rest.empty()) {
    error = "expected an object name or path";
    return nullptr;
  }
  const std::string name = a.rest;
  return MakeWaitStep(
      [name, shown](StepContext&) {
        GameObject* go = FindShown(name);
        const float opacity = go ? Opacity(go) : 0.f;
        return shown ? opacity > 0.99f : opacity < 0.01f;
      },
      "'" + name + (shown ? "' is not shown" : "' is still shown"));
}

InputLetters* ActiveWheel() {
  InputLetters* wheel = FindInActiveScene<InputLetters>();
  return wheel && wheel->isActiveAndEnabled() ? wheel : nullptr;
}

std::unique_ptr<ScriptStep> WaitOnWheel(const StepArgs& a, std::string& error) {
  if (a.words.size() != 2) {
    error = "expected an object name and a letter";
    return nullptr;
  }
  const std::string name = a.words[0];
  const std::string letter = engine::ToUpperUtf8(a.words[1]);
  return MakeWaitStep(
      [name, letter](StepContext&) {
        GameObject* go = FindShown(name);
        InputLetters* wheel = ActiveWheel();
        if (!go || !wheel) return false;
        for (InputLetter* l : wheel->GetLettersList())
          if (l->letter == letter)
            return engine::Vector3::Distance(go->transform().position(), l->transform().position()) <
                   l->ComputeRadius();
        return false;
      },
      "'" + name + "' does not come onto the wheel letter " + letter);
}

// Presses and releases at the object's centre once `pick` finds it (within the time-out).
class TapPickedStep final : public ScriptStep {
 public:
  TapPickedStep(std::function<GameObject*()> pick, std::string what) : pick_(std::move(pick)), what_(what) {}

  StepStatus Tick(StepContext& c) override {
    if (!press_) {
      GameObject* go = pick_();
      if (!go) {
        if (c.elapsed < c.timeout) return StepStatus::Running;
        c.error = what_;
        return StepStatus::Failed;
      }
      engine::Canvas::ForceUpdateCanvases();
      const Vector2 at = engine::Camera::WorldToScreenPoint(go->transform().position());
      press_ = MakeFrameSequence({[at](StepContext& s) {
                                    s.engine.input().QueuePointerMove(at);
                                    s.engine.input().QueuePointer(at, true);
                                  },
                                  [at](StepContext& s) { s.engine.input().QueuePointer(at, false); }});
    }
    return press_->Tick(c);
  }

 private:
  std::function<GameObject*()> pick_;
  std::string what_;
  std::unique_ptr<ScriptStep> press_;
};

std::unique_ptr<ScriptStep> TapWheel(const StepArgs& a, std::string& error) {
  if (a.words.size() != 1) {
    error = "expected one letter";
    return nullptr;
  }
  const std::string letter = engine::ToUpperUtf8(a.words[0]);
  return std::make_unique<TapPickedStep>(
      [letter]() -> GameObject* {
        InputLetters* wheel = ActiveWheel();
        if (!wheel) return nullptr;
        for (InputLetter* l : wheel->GetLettersList())
          if (l->choosingMode && !l->used && l->letter == letter) return l->gameObject();
        return nullptr;
      },
      "no free wheel letter " + letter + " to choose");
}

std::unique_ptr<ScriptStep> TapClosedCell(const StepArgs& a, std::string& error) {
  if (!a.words.empty()) {
    error = "takes no arguments";
    return nullptr;
  }
  return std::make_unique<TapPickedStep>(
      []() -> GameObject* {
        CrossController* cross = FindInActiveScene<CrossController>();
        PlayerInput* input = cross ? cross->playerInput.get() : nullptr;
        if (!input || input->inputMode != PlayerInput::InputMode::chooseLetterOnField) return nullptr;
        for (Letter* l : cross->GetAllLetters())
          if (l->state == LetterState::close) return l->gameObject();
        return nullptr;
      },
      "no closed cell to choose on the board");
}
}  // namespace

void RegisterHintSteps(StepRegistry& r) {
  r.Register("expect-text", "expect-text NAME TEXT", ExpectText);
  r.Register("wait-shown", "wait-shown NAME",
             [](const StepArgs& a, std::string& error) { return WaitOpacity(a, error, true); });
  r.Register("wait-hidden", "wait-hidden NAME",
             [](const StepArgs& a, std::string& error) { return WaitOpacity(a, error, false); });
  r.Register("wait-on-wheel", "wait-on-wheel NAME LETTER", WaitOnWheel);
  r.Register("tap-wheel", "tap-wheel LETTER", TapWheel);
  r.Register("tap-closed-cell", "tap-closed-cell", TapClosedCell);
}

}  // namespace tg
