// The dictionary panel of the letter-circle modes (duel, pirate game): the words the mode's controller
// accepted in this scene, with their definitions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class IGameController;

class InputDictionaryWindow final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gameControllerObject;
  IGameController* gameController = nullptr;  // taken from gameControllerObject at the first enable
  engine::Ref<engine::GameObject> dictWindow;
  engine::Ref<engine::Text> text;
  std::vector<std::string> foundWords;

  void OnEnable() override;
  void OpenDictionary();

 private:
  engine::Subscription onNewWord_;
};

}  // namespace tg
