// The typed row of the event-based letter circle, and the strip behind it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace tg {

class InputWordController final : public engine::Component {
 public:
  std::string letterPoolId = "crossLetter";
  engine::Ref<engine::GameObject> wordGrid;  // the row (a grid layout group)
  std::string currentInput;
  // A letter was added or removed.
  engine::Event<> OnLetterAdd;
  engine::Event<> OnStartClear;
  engine::Event<> OnClear;

  void SetLetterToWordGrid(const std::string& letter);
  void RemoveLastLetter();
  // The letters fall away one by one, then go back to their pool.
  void ClearWordGrid();
  void ClearWordGridFast();
  void AnimatedClearGrid(engine::GameObject* grid, std::function<void()> onComplete);
  // The typed letters, the last typed first.
  std::vector<engine::GameObject*> GetInputLetters() const;
};

class InputWordStripController final : public engine::Component {
 public:
  engine::Ref<InputWordController> wordController;
  engine::Ref<engine::GameObject> strip;
  engine::Ref<engine::CanvasGroup> stripCanvasGroup;
  int tweenId = 0;

  void Awake() override;

 private:
  void OnLetterAdd();
  void FadeOut();

  engine::Subscription added_, clearing_;
};

}  // namespace tg
