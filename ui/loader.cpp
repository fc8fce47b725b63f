#include "ui/loader.h"

#include "core/canvas_wins.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

void Loader::LoadScene(const std::string& sceneName, RoomType newRoom) {
  loadedRoom_ = newRoom;
  sceneChange_ =
      engine::Scenes().activeSceneChanged.Subscribe(this, [this](const std::string&, const std::string&) {
        sceneChange_.reset();
        onSceneChanged_(loadedRoom_);
      });
  if (!engine::Scenes().LoadScene(sceneName)) sceneChange_.reset();
}

// The covering window is only as rich as the window layer beneath it: it is shown, the load runs behind
// it, and it closes once the new scene is active.
void Loader::LoadSceneWithBlackScreen(const std::string& sceneName, RoomType newRoom, float, float,
                                      std::function<void()> onMaxBlack) {
  StartCoveredLoad(sceneName, newRoom, CanvasWins::blackScreen, std::move(onMaxBlack));
}

void Loader::LoadSceneWithCurtains(const std::string& sceneName, RoomType newRoom) {
  curtainsIsActive_ = true;
  StartCoveredLoad(sceneName, newRoom, CanvasWins::loadingPanel, {});
}

void Loader::StartCoveredLoad(const std::string& sceneName, RoomType newRoom, CanvasWins cover,
                              std::function<void()> onMaxBlack) {
  loadedRoom_ = newRoom;
  onStartNewLoadingProcess_(newRoom);
  WindowContainer& win = WindowsManager::instance().CreateWindow(WinStorage::GetWindowByName(cover));
  loadingWin_ = &win;
  win.SetKeepAcrossScenes(true);
  engine::Ref<Loader> self(this);
  win.SetOnShowWindow([self, scene = sceneName, onMaxBlack] {
    Loader* l = self.get();
    if (!l) return;
    if (onMaxBlack) onMaxBlack();
    WindowsManager::instance().Clean();
    l->onCurtainsClosed_();
    l->StartRoutine(l->LoadCovered(scene));
  });
  win.SetOnHideWindow([self] {
    Loader* l = self.get();
    if (!l) return;
    l->onCurtainsOpened_();
    l->curtainsIsActive_ = false;
  });
  win.Show();
}

void Loader::ShowCurtains(std::function<void()> onCurtainsClosed, std::function<void()> onEnd) {
  WindowContainer& win =
      WindowsManager::instance().CreateWindow(WinStorage::GetWindowByName(CanvasWins::loadingPanel));
  WindowContainer* w = &win;
  win.SetOnShowWindow([w, onCurtainsClosed, onEnd] {
    if (onCurtainsClosed) onCurtainsClosed();
    w->Close(onEnd);
  });
  win.Show();
}

engine::Routine Loader::LoadCovered(std::string sceneName) {
  auto op = engine::Scenes().LoadSceneAsync(sceneName);
  if (!op) co_return;
  op->allowSceneActivation = false;
  sceneChange_ = engine::Scenes().activeSceneChanged.Subscribe(
      this, [this](const std::string&, const std::string&) { OnCoveredSceneChanged(); });
  while (op->progress() < 0.9f) co_await engine::NextFrame();
  op->allowSceneActivation = true;
}

void Loader::OnCoveredSceneChanged() {
  sceneChange_.reset();
  if (WindowContainer* win = loadingWin_.get()) {
    loadingWin_.reset();
    win->Close();
  }
  onSceneChanged_(loadedRoom_);
}

}  // namespace tg
