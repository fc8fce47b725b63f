#include "ui/windows_manager.h"

#include "core/context_slot.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace tg {

WindowContainer& WindowContainer::Show() {
  if (!closing_) StartRoutine(ShowNextFrame());
  return *this;
}

engine::Routine WindowContainer::ShowNextFrame() {
  co_await engine::NextFrame();
  if (closing_ || shown_) co_return;
  if (content_) content_->SetActive(true);
  shown_ = true;
  onShown_();
}

void WindowContainer::Close(std::function<void()> onClosed) {
  if (closing_) return;
  closing_ = true;
  if (content_) content_->SetActive(false);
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

WindowContainer& WindowsManager::CreateWindow(engine::GameObject* content) {
  // The content of an open window (WinStorage hands it out again) keeps its one container.
  if (content && content->parent())
    if (auto* open = content->parent()->GetComponent<WindowContainer>(); open && !open->closing_)
      return *open;
  engine::GameObject* go = engine::GameObject::Create("WindowContainer", gameObject());
  auto* win = go->AddComponent<WindowContainer>();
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
    if (w->winName() == winName) return w;
  return nullptr;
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
