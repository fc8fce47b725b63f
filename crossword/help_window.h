// The hint panel beside the crossword controller: opens a random letter, every cell of a wheel letter or a
// chosen cell, for coins or for a rewarded advertisement. The panel always shows the full prices.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class CrossController;

class HelpWindow final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> helpWindow;
  engine::Ref<engine::Text> openLetterText;
  engine::Ref<engine::Text> openAnyLetterText;
  engine::Ref<engine::Text> openSpecificLetterText;
  // Shown in the panel when no advertisement could be shown; hidden again when the panel opens.
  engine::Ref<engine::GameObject> noAdMessage;
  // Taken from its own object when first enabled, unless set.
  engine::Ref<CrossController> crossController;

  void OpenHelpWindow();
  void CloseHelpWindow();

  void OpenRandomLetter();
  void OpenAnyLetter();
  void OpenSpecificLetter();
  void OpenRandomLetterByReward();
  void OpenAnyLetterByReward();
  void OpenSpecificLetterByReward();

  void OnEnable() override;

  enum class Hint { randomLetter, anyLetter, specificLetter };

 private:
  void Buy(Hint hint);
  void Reward(Hint hint);
  // Closes the panel and has the controller open the letters.
  void Give(Hint hint);
};

// The panel (hidden) on `canvas`, its component on the controller's object, every button bound.
HelpWindow* BuildHelpWindow(engine::GameObject* controllerObject, engine::GameObject* canvas);

}  // namespace tg
