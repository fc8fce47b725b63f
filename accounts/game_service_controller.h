// The Play Games facade that the sign-in and the cloud save call; it forwards to the Play Games
// controller of its own object.
#pragma once

#include <functional>
#include <string>

#include "core/i_game_service.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tg {

class GooglePlayGamesController;

class GameServiceController final : public engine::Component, public IGameService {
 public:
  engine::Ref<GooglePlayGamesController> googlePlayGamesController;

  void Awake() override;
  void JustAuth();
  void Init();
  void Logout();
  void Auth(std::function<void(bool)> onResult);
  bool IsLogined() const override;
  void SaveToCloud(const std::string& json) override;
  void LoadFromCloud(std::function<void(const std::string&)> afterLoad) override;
  void TakeLoadedPlayedTime() override;
};

}  // namespace tg
