#include "ui/windows_manager.h"

#include <algorithm>
#include <climits>

#include "core/context_slot.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"

namespace tg {
namespace {

WindowsManager* Owner(const WindowContainer& win) {
  engine::GameObject* parent = win.gameObject()->parent();
  return parent ? parent->GetComponent<WindowsManager>() : nullptr;
}

}  // namespace

WindowContainer& WindowContainer::Show() {
  if (closing_ || showPending_) return *this;
  showPending_ = true;
  StartRoutine(ShowNextFrame());
  return *this;
}

engine::Routine WindowContainer::ShowNextFrame() {
  co_await engine::NextFrame();
  showPending_ = false;
  // Showing an open window again runs its show again and brings it to the top of the history.
  if (closing_) co_return;
  if (content_) content_->SetActive(true);
  shown_ = true;
  auto* manager = Owner(*this);
  if (manager) {
    manager->AddToHistory(this);
    if (hidePrevious_)
      if (WindowContainer* below = manager->GetPreviousWindow(); below && below->canvas_)
        below->canvas_->SetEnabled(false);
  }
  onShown_();
}

void WindowContainer::Close(std::function<void()> onClosed) {
  if (closing_) return;
  closing_ = true;
  if (content_) content_->SetActive(false);
  if (auto* manager = Owner(*this))
    manager->RemoveFromHistory(this);
  // A window closed before it showed is hidden all the same: whoever waits for it must hear so.
  shown_ = false;
  onHidden_();
  if (onClosed) onClosed();
  engine::Destroy(gameObject());
}

WindowContainer& WindowContainer::OnShown(std::function<void()> fn) {
  onShown_.Add(std::move(fn));
  return *this;
}

WindowContainer& WindowContainer::OnHidden(std::function<void()> fn) {
  onHidden_.Add(std::move(fn));
  return *this;
}

WindowContainer& WindowContainer::SetKeepAcrossScenes(bool keep) {
  keep_ = keep;
  return *this;
}

WindowContainer& WindowContainer::SetHidePreviousWindow(bool hide) {
  hidePrevious_ = hide;
  return *this;
}

int WindowContainer::sortingOrder() const { return canvas_ ? canvas_->sortingOrder : 0; }

WindowsManager& WindowsManager::instance() {
  engine::Ref<WindowsManager>& slot = PerContext<engine::Ref<WindowsManager>>();
  if (WindowsManager* m = slot.get()) return *m;
  engine::GameObject* go = engine::GameObject::Create("WindowsManager");
  engine::DontDestroyOnLoad(go);
  WindowsManager* m = go->AddComponent<WindowsManager>();
  slot = m;
  return *m;
}

void WindowsManager::Awake() {
  sceneChanged_ = engine::Scenes().activeSceneChanged.Subscribe(
      this, [this](const std::string&, const std::string&) { OnSceneChanged(); });
}

int WindowsManager::NextLayer() {
  highestLayer_ = std::clamp(highestLayer_ == INT_MAX ? INT_MAX : highestLayer_ + 1, minLayer, INT_MAX);
  return highestLayer_;
}

WindowContainer& WindowsManager::CreateWindow(engine::GameObject* content) {
  // The content of an open window (WinStorage hands it out again) keeps its one container; a second
  // object of the same name would be a duplicate window, so it goes and the held one is raised.
  if (content)
    if (WindowContainer* held = FindWindowContainerByWinName(content->name())) {
      if (held->content_ != content) engine::Destroy(content);
      held->canvas_->sortingOrder = NextLayer();
      return *held;
    }
  engine::GameObject* go = engine::GameObject::Create("WindowContainer", gameObject());
  auto* win = go->AddComponent<WindowContainer>();
  win->canvas_ = go->AddComponent<engine::Canvas>();
  win->canvas_->overrideSorting = true;
  win->canvas_->sortingOrder = NextLayer();
  if (content) {
    win->winName_ = content->name();
    content->SetParent(go, false);
    content->SetActive(false);
    go->SetName("WindowContainer:" + content->name());
  } else {
    engine::Log::Error("CreateWindow: окно без содержимого");
  }
  win->content_ = content;
  return *win;
}

WindowContainer* WindowsManager::FindWindowContainerByWinName(std::string_view winName) const {
  for (WindowContainer* w : windows())
    if (w->content() && w->winName() == winName) return w;
  return nullptr;
}

std::vector<WindowContainer*> WindowsManager::history() const {
  std::vector<WindowContainer*> out;
  for (const engine::Ref<WindowContainer>& r : history_)
    if (WindowContainer* w = r.get()) out.push_back(w);
  return out;
}

WindowContainer* WindowsManager::GetPreviousWindow() const {
  std::vector<WindowContainer*> shown = history();
  return shown.size() < 2 ? nullptr : shown[shown.size() - 2];
}

void WindowsManager::AddToHistory(WindowContainer* win) {
  RemoveFromHistory(win);
  history_.emplace_back(win);
}

void WindowsManager::RemoveFromHistory(WindowContainer* win) {
  auto it = std::find_if(history_.begin(), history_.end(),
                         [win](const engine::Ref<WindowContainer>& r) { return r.get() == win; });
  if (it == history_.end()) return;
  // The window below comes back on show when the closing one had switched it off.
  if (win->hidePrevious_ && it != history_.begin())
    if (WindowContainer* below = std::prev(it)->get(); below && below->canvas_)
      below->canvas_->SetEnabled(true);
  history_.erase(it);
  // Sorting starts over only when nothing is left that a new window must sort above.
  if (history_.empty() && windows().empty()) highestLayer_ = minLayer;
}

std::vector<WindowContainer*> WindowsManager::windows() const {
  std::vector<WindowContainer*> out;
  for (engine::GameObject* child : gameObject()->children()) {
    auto* w = child->GetComponent<WindowContainer>();
    if (w && !w->closing_ && !child->destroyPending()) out.push_back(w);
  }
  return out;
}

void WindowsManager::Clean(WindowContainer* keep) {
  for (WindowContainer* w : windows())
    if (w != keep) w->Close();
}

void WindowsManager::OnSceneChanged() {
  for (WindowContainer* w : windows())
    if (!w->keepAcrossScenes()) w->Close();
}

}  // namespace tg
