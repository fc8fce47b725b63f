// Scene changes and the room each one enters. Every scene change of the game goes through LoadScene.
#pragma once

#include <functional>
#include <string>

#include "core/room_type.h"
#include "engine/core/event.h"

namespace tg {

// Abstract interface for asking for a scene by name together with the room it enters, with or
// without a visual transition. The load calls return nothing, so a caller follows a change by
// subscribing to the events. The scene events carry a RoomType; the curtain events carry no value.
class ILoader {
 public:
  virtual ~ILoader() = default;
  virtual engine::Event<RoomType>& OnStartNewLoadingProcess() = 0;
  virtual engine::Event<RoomType>& OnLoaded() = 0;
  virtual engine::Event<>& OnCurtainsOpened() = 0;
  virtual engine::Event<>& OnCurtainsClosed() = 0;
  virtual engine::Event<RoomType>& OnSceneChanged() = 0;
  virtual void LoadSceneWithBlackScreen(const std::string& sceneName, RoomType newRoom, float fadeInTime,
                                        float fadeOutTime, std::function<void()> onMaxBlack) = 0;
  virtual void LoadSceneWithCurtains(const std::string& sceneName, RoomType newRoom) = 0;
  virtual void ShowCurtains(std::function<void()> onCurtainsClosed, std::function<void()> onEnd) = 0;
  virtual void LoadScene(const std::string& sceneName, RoomType newRoom) = 0;
  virtual bool IsCurtainsActive() const = 0;
};

}  // namespace tg
