// Windows open through containers: pooled objects with their own canvas, a dimming background and a
// canvas group. The manager places every window above all earlier ones, keeps the history of shown
// windows (the last one is on top), drops the windows not kept across scenes when the scene changes and
// destroys every container once the last window has closed.
//
// Opening: WinStorage::GetWindowByName(id) -> WindowsManager::instance().CreateWindow(content) -> Show(),
// then optional setters; the show runs a frame later, so setters called after Show() still apply. How the
// content shows and hides is its motor's business (IWindowMotor, ui/window_motor.h). A content without a
// motor (or a missing content) shows and hides at once.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace tg {

class IWindowMotor;
class WindowsManager;

class WindowContainer final : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Set by the container template.
  engine::Canvas* canvas = nullptr;
  engine::GameObject* rootPanel = nullptr;
  // Its object also carries the background image.
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Image* background = nullptr;
  engine::Color defaultCanvasColor{0, 0, 0, 0.7f};

  // Returns at once; the content shows on the next frame (refused while the window is closing).
  WindowContainer& Show();
  // The motor hides the content; then the container goes inactive and leaves the history, then
  // onHideWindow, then onComplete. Ignored while a close is running.
  WindowContainer& Close(Action onComplete = {});

  WindowContainer& SetOnShowWindow(Action fn);
  WindowContainer& SetOnHideWindow(Action fn);
  WindowContainer& SetOnConfirmButton(Action fn);
  WindowContainer& SetOnCloseButton(Action fn);
  // false: no dimming, no background fade (the loader's covers).
  WindowContainer& SetUseCanvasAlpha(bool use);
  // With dimming on: the group tweens to `alpha` over 0.5 unscaled seconds, from 0 when `turn`.
  WindowContainer& TurnCanvasAlpha(float alpha, bool turn);
  // For a content without a motor; a motor's own flag keeps its window as well. Cleared on close.
  WindowContainer& SetKeepAcrossScenes(bool keep);

  WindowContainer& SetContent(engine::GameObject* panel);
  // Deactivates the container; destroys the content when its motor says so.
  WindowContainer& RemoveContent();
  void UpdateContainer();

  // Null once the content is destroyed.
  engine::GameObject* GetContent() const;
  IWindowMotor* GetWindowMotor() const;
  engine::Canvas* GetCanvas() const { return canvas; }
  void SetCanvasLayer(int order);
  void SetCanvasAlpha(float alpha);
  int sortingOrder() const;
  bool keepAcrossScenes() const;
  // From the start of the show to the end of the hide.
  bool isShown() const { return shown_; }
  bool isClosing() const { return closing_; }

  // Raised with onShowWindow / onHideWindow, for listeners that may leave before the window does.
  engine::Event<>& shownEvent() { return shownEvent_; }
  engine::Event<>& hiddenEvent() { return hiddenEvent_; }

 private:
  friend class WindowsManager;
  void RunShow();
  void OnMotorHidden(const Action& onComplete);

  engine::Ref<engine::GameObject> content_;
  std::function<void(WindowContainer*)> onShowProcessStart_;
  std::function<void(WindowContainer*)> onHideProcessEnd_;
  Action onShowWindow_;
  Action onHideWindow_;
  bool useCanvasAlfa_ = true;
  bool keep_ = false;
  bool shown_ = false;
  bool closing_ = false;
  bool showPending_ = false;
  engine::Tween pendingShow_;
  engine::Tween alphaTween_;
  engine::Event<> shownEvent_;
  engine::Event<> hiddenEvent_;
};

class WindowsManager final : public engine::Component {
 public:
  // The manager of the current context, created on first use on an object kept across scenes.
  static WindowsManager& instance();

  static constexpr int minLayer = 100;

  // Places the content in a container above every other window; hidden until Show(). A content named
  // like one already held is that window: the held one is raised and returned, the new object destroyed.
  // A null content gives an empty window and an error in the log.
  WindowContainer& CreateWindow(engine::GameObject* content);
  // Closes the window holding a content of the panel's name; an error in the log when none does.
  void CloseWindow(engine::GameObject* panel, WindowContainer::Action onComplete = {});
  void CloseWindow(WindowContainer& win, WindowContainer::Action onComplete = {});
  // Drops, without hiding them, the windows that are not kept across scenes.
  void Clean();

  // The history entry below the top one, or null.
  WindowContainer* GetPreviousWindow() const;
  // Matches the window id exactly: "leagueCoreScoreWindow" must not find "leagueCoreScoreWindowSide".
  WindowContainer* FindWindowContainerByWinName(std::string_view winName) const;
  WindowContainer* FindWindowContainerByContent(const engine::GameObject* content) const;
  // A container with no content that is neither shown nor about to show.
  WindowContainer* FindFreeWindowContainer() const;
  WindowContainer& CreateWindowContainer();
  void AddContainerToHistory(WindowContainer* container);
  void RemoveContainerFromHistory(WindowContainer* container);
  void UpdatePrevContainer();
  // Destroys every container at once; sorting starts over.
  void ResetWindows();
  void OnHistoryClear();
  int GetNewHighestLayer();

  // The shown windows in the order their show started; the last is the top window.
  std::vector<WindowContainer*> history() const;
  // Every container made since the last reset, closed ones included.
  std::vector<WindowContainer*> pool() const;
  int highestLayer() const { return highestLayer_; }
  engine::Event<>& onHistoryClear() { return onHistoryClear_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int IndexInHistory(const WindowContainer* container) const;

  std::vector<engine::Ref<WindowContainer>> history_;
  std::vector<engine::Ref<WindowContainer>> pool_;
  int highestLayer_ = 0;
  engine::Event<> onHistoryClear_;
  engine::Subscription sceneChanged_;
};

// Registers the container template "Windows/Window" (the manager does so on first use).
void RegisterWindowContainer();

}  // namespace tg
