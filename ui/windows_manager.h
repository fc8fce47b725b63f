// Windows open through containers: a container per window, with its own canvas sorted above every
// window placed before it, shown one frame after Show() so that setters called after it still apply,
// closed by Close(). The manager keeps the history of shown windows (the last one is on top); windows
// not kept across scenes are dropped when the scene changes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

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
  // While this window is shown, the window below it is not drawn.
  WindowContainer& SetHidePreviousWindow(bool hide);

  engine::GameObject* content() const { return content_; }
  const std::string& winName() const { return winName_; }
  bool isShown() const { return shown_; }
  bool keepAcrossScenes() const { return keep_; }
  engine::Canvas* canvas() const { return canvas_; }
  int sortingOrder() const;

 private:
  friend class WindowsManager;
  engine::Routine ShowNextFrame();

  engine::GameObject* content_ = nullptr;
  std::string winName_;
  bool shown_ = false;
  bool closing_ = false;
  bool keep_ = false;
  bool hidePrevious_ = false;
  bool showPending_ = false;
  engine::Canvas* canvas_ = nullptr;
  engine::Event<> onShown_;
  engine::Event<> onHidden_;
};

class WindowsManager final : public engine::Component {
 public:
  // The manager of the current context, created on first use on an object kept across scenes.
  static WindowsManager& instance();

  // Takes the content (a window template instance) under a new container; the container is hidden
  // until Show(). A null content gives an empty window and an error in the log.
  // A content named like one already held is that window: the held one is raised and returned, and
  // the new object is destroyed.
  WindowContainer& CreateWindow(engine::GameObject* content);
  // Matches the window id exactly: "leagueCoreScoreWindow" must not find "leagueCoreScoreWindowSide".
  WindowContainer* FindWindowContainerByWinName(std::string_view winName) const;
  // Closes every window except `keep`.
  void Clean(WindowContainer* keep = nullptr);
  std::vector<WindowContainer*> windows() const;
  // The shown windows in the order their show started; the last is the top window.
  std::vector<WindowContainer*> history() const;
  // The window below the top one, or null.
  WindowContainer* GetPreviousWindow() const;
  int highestLayer() const { return highestLayer_; }
  static constexpr int minLayer = 100;

  void Awake() override;

 private:
  friend class WindowContainer;
  void OnSceneChanged();
  void AddToHistory(WindowContainer* win);
  void RemoveFromHistory(WindowContainer* win);
  int NextLayer();

  std::vector<engine::Ref<WindowContainer>> history_;
  int highestLayer_ = 0;
  engine::Subscription sceneChanged_;
};

}  // namespace tg
