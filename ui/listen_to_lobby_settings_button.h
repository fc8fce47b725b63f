// The lobby switch of the options screen: whether the player hears of a rival waiting for a battle.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class OnOffButton;
class IOptions;

// Flips the option "ListenToLobby", which the lobby listener reads before it announces a waiting game.
class ListenToLobbySettingsButton final : public engine::Component {
 public:
  OnOffButton* onOffButton = nullptr;
  IOptions* options = nullptr;  // none: the hub's options

  void OnEnable() override { UpdateIcons(); }
  void UpdateIcons();
  void Switch();

 private:
  IOptions* Options() const;
};

}  // namespace tg
