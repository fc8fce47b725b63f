// The in-scene dictionary panel beside the crossword controller: the words found in this level with
// their definitions.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class DictionaryWindow final : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> window;

  // The first time on this installation the dictionary overlay explains the panel.
  void OpenDictionary();
  void CloseDictionary();
};

}  // namespace tg
