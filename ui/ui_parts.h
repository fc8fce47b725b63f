// The hub's parts that the window layer has: the scene loader with its covers, the effects player, the
// storage notice and window opening by id. The game's parts (hub/game_parts.h) build on these; tests of
// ui/ and of the subsystems install them (or their own parts derived from them).
#pragma once

#include "core/hub_parts.h"

namespace tg {

class UiParts : public IHubParts {
 public:
  ILoader* AddLoader(engine::GameObject& hub) override;
  void LoadSoundOptions(engine::GameObject& hub) override;
  void AddStorageNotice(engine::GameObject& hub) override;
  void AddDeveloperConsole(engine::GameObject& hub) override;
  bool OpenWindow(CanvasWins id) override;
  bool ShowEntityInfoWindow(GameEntityType type) override;
};

}  // namespace tg
