// The developers' test panel of the crossword scene; its opener shows only in developer mode.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class SettingsPanel final : public engine::Component {
 public:
  static constexpr int kAddedCoins = 50;

  engine::Ref<engine::GameObject> mainPanel;

  void OpenSettings();
  // Credits the coins with the change event, so every counter follows.
  void AddCoins();
  // The level map, which no shipped screen opens.
  void OpenMap();
};

}  // namespace tg
