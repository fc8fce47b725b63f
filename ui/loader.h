// The scene loader of the hub, with the covering windows of a covered load.
#pragma once

#include <functional>
#include <string>

#include "core/canvas_wins.h"
#include "core/i_loader.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class WindowContainer;

// Serves as both a scene component and the ILoader that other code calls; its events are handed
// out by reference, so subscriptions end up on the private members below.
class Loader final : public engine::Component, public ILoader {
 public:
  engine::Event<RoomType>& OnStartNewLoadingProcess() override { return onStartNewLoadingProcess_; }
  engine::Event<RoomType>& OnLoaded() override { return onLoaded_; }
  engine::Event<>& OnCurtainsOpened() override { return onCurtainsOpened_; }
  engine::Event<>& OnCurtainsClosed() override { return onCurtainsClosed_; }
  engine::Event<RoomType>& OnSceneChanged() override { return onSceneChanged_; }
  void LoadSceneWithBlackScreen(const std::string& sceneName, RoomType newRoom, float fadeInTime,
                                float fadeOutTime, std::function<void()> onMaxBlack) override;
  void LoadSceneWithCurtains(const std::string& sceneName, RoomType newRoom) override;
  void ShowCurtains(std::function<void()> onCurtainsClosed, std::function<void()> onEnd) override;
  void LoadScene(const std::string& sceneName, RoomType newRoom) override;
  bool IsCurtainsActive() const override { return curtainsIsActive_; }

  // Set when a load is requested, so during a covered load it already names the room to come.
  RoomType loadedRoom() const { return loadedRoom_; }

 private:
  // Common path of both covered loads; onMaxBlack may be empty and is then skipped.
  void StartCoveredLoad(const std::string& sceneName, RoomType newRoom, engine::GameObject* cover,
                        std::function<void()> onMaxBlack);
  // Takes the name by value because the routine goes on over several frames, after the caller's
  // string may be gone.
  engine::Routine LoadCovered(std::string sceneName);
  void OnCoveredSceneChanged();

  RoomType loadedRoom_ = RoomType::none;
  bool curtainsIsActive_ = false;
  // The cover of the running load, empty again once the scene has changed.
  engine::Ref<WindowContainer> loadingWin_;
  // Held only while a scene change is awaited; resetting it stops the listening.
  engine::Subscription sceneChange_;
  engine::Event<RoomType> onStartNewLoadingProcess_;
  engine::Event<RoomType> onLoaded_;  // never raised; kept for the interface's listeners
  engine::Event<> onCurtainsOpened_;
  engine::Event<> onCurtainsClosed_;
  engine::Event<RoomType> onSceneChanged_;
};

}  // namespace tg
