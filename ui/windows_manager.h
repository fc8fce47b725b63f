// The least window layer that opening a window by id needs: a container per window, shown one frame
// after Show() so that setters called after it still apply, closed by Close(). Windows not kept across
// scenes are dropped when the scene changes. Motors, sorting and the rest of the window manager come
// with the full window layer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class WindowContainer final : public engine::Component {
 public:
  // Shows the content on the next frame.
  WindowContainer& Show();
  // Hides and destroys the window (also one not shown yet); onClosed runs after the hidden event.
  void Close(std::function<void()> onClosed = {});
  WindowContainer& OnShown(std::function<void()> fn);
  WindowContainer& OnHidden(std::function<void()> fn);
  // For listeners that leave before the window does.
  engine::Event<>& shownEvent() { return onShown_; }
  engine::Event<>& hiddenEvent() { return onHidden_; }
  WindowContainer& SetKeepAcrossScenes(bool keep);

  engine::GameObject* content() const { return content_; }
  const std::string& winName() const { return winName_; }
  bool isShown() const { return shown_; }
  bool keepAcrossScenes() const { return keep_; }

 private:
  friend class WindowsManager;
  engine::Routine ShowNextFrame();

  engine::GameObject* content_ = nullptr;
  std::string winName_;
  bool shown_ = false;
  bool closing_ = false;
  bool keep_ = false;
  engine::Event<> onShown_;
  engine::Event<> onHidden_;
};

class WindowsManager final : public engine::Component {
 public:
  // The manager of the current context, created on first use on an object kept across scenes.
  static WindowsManager& instance();

  // Takes the content (a window template instance) under a new container; the container is hidden
  // until Show(). A null content gives an empty window and an error in the log.
  WindowContainer& CreateWindow(engine::GameObject* content);
  WindowContainer* FindWindowContainerByWinName(std::string_view winName) const;
  // Closes every window except `keep`.
  void Clean(WindowContainer* keep = nullptr);
  std::vector<WindowContainer*> windows() const;

  void Awake() override;

 private:
  void OnSceneChanged();
  engine::Subscription sceneChanged_;
};

}  // namespace tg
