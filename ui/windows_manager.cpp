/*
 * Takes a window from creation to teardown. CreateWindow puts the content in a pooled container on
 * a new top layer, Show queues RunShow, and RunShow enters the container into the history before
 * its motor shows the content. A close runs the motor's hide and ends in OnMotorHidden, which
 * takes the container out of the history; when that leaves the history empty, the pool is
 * destroyed and the layers start over. Containers report to the manager through two callbacks set
 * in CreateWindowContainer. References that read null after destruction guard the delayed steps,
 * since a container can go before they run.
 */
#include "ui/windows_manager.h"

#include <algorithm>
#include <climits>

#include "engine/core/context_slot.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "ui/ui_build.h"
#include "ui/window_motor.h"

namespace tg {
namespace {

constexpr const char* kContainerTemplate = "Windows/Window";

// Runs a copy: the action may replace itself while it runs.
void Raise(const WindowContainer::Action& fn) {
  if (WindowContainer::Action copy = fn) copy();
}

}  // namespace

void RegisterWindowContainer() {
  engine::Resources::RegisterTemplate(kContainerTemplate, [](engine::GameObject& root) {
    auto* win = root.AddComponent<WindowContainer>();
    win->canvas = root.AddComponent<engine::Canvas>();
    win->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    // The dimming also catches the touches meant for the windows below.
    win->background = root.AddComponent<engine::Image>();
    win->background->color = win->defaultCanvasColor;
    win->rootPanel = ui_build::Cover("RootPanel", &root);
  });
}

// ---- WindowContainer ----

WindowContainer& WindowContainer::Show() {
  if (gameObject()->destroyPending()) return *this;
  if (closing_) {
    engine::Log::Warning("WindowContainer: Show while closing " + gameObject()->name());
    return *this;
  }
  // Calls to Show made before the delayed call fires share that one pending show.
  if (showPending_) return *this;
  showPending_ = true;
  // One frame's game time counted in real time: the next frame, also when the time scale is 0.
  engine::Ref<WindowContainer> self(this);
  pendingShow_ = engine::Tween::DelayedCall(
      engine::Time::deltaTime(),
      [self] {
        if (WindowContainer* w = self.get()) w->RunShow();
      },
      /*unscaled=*/true, gameObject());
  return *this;
}

void WindowContainer::RunShow() {
  showPending_ = false;
  if (gameObject()->destroyPending()) return;
  if (background) {
    // Written at each show because a reused container may still carry the clear backdrop of an
    // earlier window. With dimming on, alpha is the default colour's, 0.7 unless changed; with it
    // off, the colour stays and alpha becomes 0.
    engine::Color c = useCanvasAlfa_ ? defaultCanvasColor : background->color;
    if (!useCanvasAlfa_) c.a = 0;
    background->color = c;
  }
  // The window goes on top: a window above that switched this canvas off may have left without a hide.
  if (canvas) canvas->SetEnabled(true);
  if (engine::GameObject* content = GetContent()) content->SetActive(true);
  gameObject()->SetActive(true);
  shown_ = true;
  // Enters the history before the motor runs, so a motor that switches off the canvas below finds
  // this window on top and the right one under it.
  if (onShowProcessStart_) onShowProcessStart_(this);
  engine::Ref<WindowContainer> self(this);
  auto shown = [self] {
    WindowContainer* w = self.get();
    if (!w) return;
    // Listeners first: the opener's action may close the window at once.
    w->shownEvent_();
    // Looked up again because a listener may have destroyed the container.
    if ((w = self.get())) Raise(w->onShowWindow_);
  };
  if (IWindowMotor* motor = GetWindowMotor())
    motor->Show(shown);
  else
    shown();
}

WindowContainer& WindowContainer::Close(Action onComplete) {
  if (closing_ || gameObject()->destroyPending()) return *this;
  // Stays true until OnMotorHidden clears it, so the motor has to call its completion; until then
  // both Show and Close are refused, and the onComplete of a refused Close is dropped.
  closing_ = true;
  // A window closed before its show ran must not show afterwards.
  if (showPending_) {
    pendingShow_.Kill();
    showPending_ = false;
  }
  engine::Ref<WindowContainer> self(this);
  auto hidden = [self, onComplete = std::move(onComplete)] {
    if (WindowContainer* w = self.get()) w->OnMotorHidden(onComplete);
  };
  if (IWindowMotor* motor = GetWindowMotor())
    motor->Hide(hidden);
  else
    hidden();
  return *this;
}

void WindowContainer::OnMotorHidden(const Action& onComplete) {
  // Cleared before the callbacks, so that a handler which opens this window again is not turned
  // away by the closing check in Show.
  closing_ = false;
  shown_ = false;
  gameObject()->SetActive(false);
  // Leaving the history may reset the whole pool; the container then dies at the end of the frame, so
  // the rest of this close still runs on it.
  if (onHideProcessEnd_) onHideProcessEnd_(this);
  hiddenEvent_();
  Raise(onHideWindow_);
  Raise(onComplete);
}

WindowContainer& WindowContainer::SetOnShowWindow(Action fn) {
  onShowWindow_ = std::move(fn);
  return *this;
}

WindowContainer& WindowContainer::SetOnHideWindow(Action fn) {
  onHideWindow_ = std::move(fn);
  return *this;
}

// The action is stored on the motor, not on the container, so call this after SetContent. Without
// a motor it is dropped silently. The same holds for SetOnCloseButton.
WindowContainer& WindowContainer::SetOnConfirmButton(Action fn) {
  if (IWindowMotor* motor = GetWindowMotor()) motor->SetOnConfirmButton(std::move(fn));
  return *this;
}

WindowContainer& WindowContainer::SetOnCloseButton(Action fn) {
  if (IWindowMotor* motor = GetWindowMotor()) motor->SetOnCloseButton(std::move(fn));
  return *this;
}

WindowContainer& WindowContainer::SetUseCanvasAlpha(bool use) {
  useCanvasAlfa_ = use;
  return *this;
}

WindowContainer& WindowContainer::TurnCanvasAlpha(float alpha, bool turn) {
  if (!useCanvasAlfa_ || !canvasGroup) return *this;
  if (turn) canvasGroup->alpha = 0;
  // Ends the earlier fade so that two tweens do not write the same alpha. Without `turn` the new
  // one starts from the current alpha, as the fade-out in CloseWindow does.
  alphaTween_.Kill();
  alphaTween_ = engine::Fade(canvasGroup, alpha, 0.5).SetUpdate(true);
  return *this;
}

WindowContainer& WindowContainer::SetKeepAcrossScenes(bool keep) {
  keep_ = keep;
  return *this;
}

// Run this before SetOnShowWindow and SetOnHideWindow: both actions are cleared here, even for a
// null panel.
WindowContainer& WindowContainer::SetContent(engine::GameObject* panel) {
  content_ = panel;
  // A reused container starts without the handlers of its previous window's opener.
  onShowWindow_ = nullptr;
  onHideWindow_ = nullptr;
  if (!panel) {
    engine::Log::Error("CreateWindow: окно без содержимого");
    return *this;
  }
  panel->SetParent(rootPanel ? rootPanel : gameObject(), /*keepWorld=*/false);
  // Whatever rect the template came with (a canvas of its own places itself over the screen), a window
  // covers its container.
  ui_build::Stretch(panel);
  panel->transform().SetLocalScale(engine::Vector3::one());
  panel->transform().SetLocalEulerAngles({0, 0, 0});
  return *this;
}

WindowContainer& WindowContainer::RemoveContent() {
  gameObject()->SetActive(false);
  IWindowMotor* motor = GetWindowMotor();
  // Content that is not destroyed here stays in the inactive container. The container then does
  // not count as free, and the next CreateWindow with content of that name finds it and reuses
  // what it holds.
  if (motor && motor->IsDestroyAfterClose()) {
    // Deferred: the motor may still be on the stack, finishing its hide.
    engine::Destroy(GetContent());
    // Emptied now rather than when the deferred destruction happens, so that
    // FindFreeWindowContainer can hand out this container in the same frame.
    content_.reset();
  }
  // Options set for one window go back to their defaults, so the next user of the container does
  // not inherit them.
  useCanvasAlfa_ = true;
  keep_ = false;
  return *this;
}

void WindowContainer::UpdateContainer() {
  if (IWindowMotor* motor = GetWindowMotor()) motor->UpdateWindow();
}

engine::GameObject* WindowContainer::GetContent() const {
  return content_.get();
}

IWindowMotor* WindowContainer::GetWindowMotor() const {
  engine::GameObject* content = GetContent();
  return content ? content->GetComponent<IWindowMotor>() : nullptr;
}

void WindowContainer::SetCanvasLayer(int order) {
  if (canvas) canvas->sortingOrder = order;
}

void WindowContainer::SetCanvasAlpha(float alpha) {
  // The fade to 0 begun by CloseWindow lasts 0.5 seconds and can outlast a quick hide. Left
  // running, it would go on fading out a container that has just been reopened.
  alphaTween_.Kill();
  if (canvasGroup) canvasGroup->alpha = alpha;
}

int WindowContainer::sortingOrder() const {
  return canvas ? canvas->sortingOrder : 0;
}

bool WindowContainer::keepAcrossScenes() const {
  IWindowMotor* motor = GetWindowMotor();
  return keep_ || (motor && motor->DontDestoyOnLoadNewScene());
}

// ---- WindowsManager ----

WindowsManager& WindowsManager::instance() {
  // The slot reads null once the manager's object is destroyed, and the next call then builds a
  // new manager.
  engine::Ref<WindowsManager>& slot = engine::PerContext<engine::Ref<WindowsManager>>();
  if (WindowsManager* m = slot.get()) return *m;
  engine::GameObject* go = engine::GameObject::Create("WindowsManager");
  engine::DontDestroyOnLoad(go);
  WindowsManager* m = go->AddComponent<WindowsManager>();
  slot = m;
  return *m;
}

void WindowsManager::OnEnable() {
  sceneChanged_ = engine::Scenes().activeSceneChanged.Subscribe(
      this, [this](const std::string&, const std::string&) { Clean(); });
}

void WindowsManager::OnDisable() {
  sceneChanged_.reset();
}

WindowContainer& WindowsManager::CreateWindow(engine::GameObject* content) {
  WindowContainer* container = content ? FindWindowContainerByContent(content) : nullptr;
  if (container) {
    // A second object of a held window's name would be a duplicate window: it goes.
    if (container->GetContent() != content) engine::Destroy(content);
  } else {
    container = FindFreeWindowContainer();
    if (!container) container = &CreateWindowContainer();
    container->SetContent(content);
  }
  // A held window gets a new layer too, so opening it again lifts it above windows created since.
  container->SetCanvasLayer(GetNewHighestLayer());
  // This also hides a held window that is on screen. It keeps its history entry, and the next
  // RunShow moves that entry to the top.
  container->gameObject()->SetActive(false);
  container->SetCanvasAlpha(1);
  return *container;
}

void WindowsManager::CloseWindow(engine::GameObject* panel, WindowContainer::Action onComplete) {
  WindowContainer* container = panel ? FindWindowContainerByContent(panel) : nullptr;
  if (!container) {
    engine::Log::Error("Error on CloseWindow: " + (panel ? panel->name() : std::string()));
    return;
  }
  CloseWindow(*container, std::move(onComplete));
}

void WindowsManager::CloseWindow(WindowContainer& win, WindowContainer::Action onComplete) {
  if (win.isClosing()) return;
  // Comes before Close because a motor that hides at once removes this window from the history
  // inside Close, and GetPreviousWindow would then look one entry too low.
  UpdatePrevContainer();
  win.TurnCanvasAlpha(0, false);
  win.Close(std::move(onComplete));
}

void WindowsManager::Clean() {
  // Works on a copy, from the top down, because each removal changes history_ and the last one may
  // reset the pool. Destruction is deferred, so the copied pointers outlive that reset.
  std::vector<WindowContainer*> shown = history();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (!(*it)->keepAcrossScenes()) RemoveContainerFromHistory(*it);
}

WindowContainer* WindowsManager::GetPreviousWindow() const {
  std::vector<WindowContainer*> shown = history();
  return shown.size() < 2 ? nullptr : shown[shown.size() - 2];
}

WindowContainer* WindowsManager::FindWindowContainerByWinName(std::string_view winName) const {
  for (WindowContainer* w : pool())
    if (engine::GameObject* c = w->GetContent(); c && c->name() == winName) return w;
  return nullptr;
}

WindowContainer* WindowsManager::FindWindowContainerByContent(const engine::GameObject* content) const {
  return content ? FindWindowContainerByWinName(content->name()) : nullptr;
}

// The pending and history checks matter for windows made with null content: they look empty, yet
// must not be given to another opener while they are about to show or are shown.
WindowContainer* WindowsManager::FindFreeWindowContainer() const {
  for (WindowContainer* w : pool())
    if (!w->GetContent() && !w->showPending_ && IndexInHistory(w) < 0) return w;
  return nullptr;
}

WindowContainer& WindowsManager::CreateWindowContainer() {
  if (!engine::Resources::Registry().templates.count(kContainerTemplate)) RegisterWindowContainer();
  engine::GameObject* go = engine::Resources::Instantiate(kContainerTemplate, gameObject());
  auto* win = go->GetComponent<WindowContainer>();
  pool_.emplace_back(win);
  win->onShowProcessStart_ = [this](WindowContainer* c) { AddContainerToHistory(c); };
  win->onHideProcessEnd_ = [this](WindowContainer* c) { RemoveContainerFromHistory(c); };
  return *win;
}

int WindowsManager::IndexInHistory(const WindowContainer* container) const {
  for (size_t i = 0; i < history_.size(); ++i)
    if (history_[i].get() == container) return static_cast<int>(i);
  return -1;
}

void WindowsManager::AddContainerToHistory(WindowContainer* container) {
  // Moves a window that is already listed instead of listing it twice: with A, B, C in the
  // history, showing A again gives B, C, A.
  if (int i = IndexInHistory(container); i >= 0) history_.erase(history_.begin() + i);
  history_.emplace_back(container);
}

void WindowsManager::RemoveContainerFromHistory(WindowContainer* container) {
  int index = IndexInHistory(container);
  if (index < 0) {
    engine::Log::Error(engine::Format("Ошибка при удалении из истории! lastIndex={0}, index={1}",
                                      static_cast<int>(history_.size()) - 1, index));
    return;
  }
  history_.erase(history_.begin() + index);
  container->RemoveContent();
  // The reset also destroys closed containers that kept their content, so kept content is reused
  // only while some other window remains in the history.
  if (history_.empty()) OnHistoryClear();
}

void WindowsManager::UpdatePrevContainer() {
  if (WindowContainer* below = GetPreviousWindow()) below->UpdateContainer();
}

void WindowsManager::ResetWindows() {
  // Deferred to the end of the frame: the window whose close emptied the history is still finishing it.
  for (auto it = pool_.rbegin(); it != pool_.rend(); ++it)
    if (WindowContainer* w = it->get()) {
      w->pendingShow_.Kill();
      w->showPending_ = false;
      w->gameObject()->SetActive(false);
      engine::Destroy(w->gameObject());
    }
  // The lists are emptied at once although the objects live until the end of the frame, so a
  // lookup by name cannot return a container that is about to go.
  pool_.clear();
  history_.clear();
  highestLayer_ = minLayer;
}

void WindowsManager::OnHistoryClear() {
  // Resets before raising the event, so a listener that opens a window gets a new container and
  // that container is not swept away by this reset.
  ResetWindows();
  onHistoryClear_();
}

int WindowsManager::GetNewHighestLayer() {
  // The first call takes 0 to 1 and the clamp lifts it to 100; the next gives 101. After a reset
  // the value is already 100, so numbering resumes at 101. At INT_MAX the value stays put, because
  // adding 1 would overflow, and later windows share that layer.
  highestLayer_ = std::clamp(highestLayer_ == INT_MAX ? INT_MAX : highestLayer_ + 1, minLayer, INT_MAX);
  return highestLayer_;
}

// Skips containers that have been destroyed, so a position in this list can differ from the one
// IndexInHistory gives; use the latter for erasing from history_.
std::vector<WindowContainer*> WindowsManager::history() const {
  std::vector<WindowContainer*> out;
  for (const engine::Ref<WindowContainer>& r : history_)
    if (WindowContainer* w = r.get()) out.push_back(w);
  return out;
}

std::vector<WindowContainer*> WindowsManager::pool() const {
  std::vector<WindowContainer*> out;
  for (const engine::Ref<WindowContainer>& r : pool_)
    if (WindowContainer* w = r.get()) out.push_back(w);
  return out;
}

}  // namespace tg
