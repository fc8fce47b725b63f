/*
 * Changes scenes either directly or behind a covering window. A covered load announces itself,
 * shows the cover, and begins the asynchronous load from the cover's show callback. The change of
 * active scene then closes the cover and raises the scene-changed event with loadedRoom_. Both
 * ways share loadedRoom_ and the single sceneChange_ subscription, so a later load overwrites what
 * an earlier one left there.
 */
#include "ui/loader.h"

#include "core/canvas_wins.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "ui/win_black_screen.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
// Handed to the black screen with its fade times; the motor keeps it and waits for nothing.
constexpr float kCoverDelay = 1;
}  // namespace

void Loader::LoadScene(const std::string& sceneName, RoomType newRoom) {
  loadedRoom_ = newRoom;
  sceneChange_ =
      engine::Scenes().activeSceneChanged.Subscribe(this, [this](const std::string&, const std::string&) {
        // One change is answered per load; later scene changes must not be reported with this
        // room.
        sceneChange_.reset();
        onSceneChanged_(loadedRoom_);
      });
  // A refused load drops the subscription, or the next unrelated change would be announced as this
  // one.
  if (!engine::Scenes().LoadScene(sceneName)) sceneChange_.reset();
}

// The cover is shown, the load runs behind it, and it closes once the new scene is active.
void Loader::LoadSceneWithBlackScreen(const std::string& sceneName, RoomType newRoom, float fadeInTime,
                                      float fadeOutTime, std::function<void()> onMaxBlack) {
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::blackScreen);
  if (auto* black = content ? content->GetComponent<Win_BlackScreen>() : nullptr)
    black->Setup(fadeInTime, fadeOutTime, kCoverDelay);
  StartCoveredLoad(sceneName, newRoom, content, std::move(onMaxBlack));
}

void Loader::LoadSceneWithCurtains(const std::string& sceneName, RoomType newRoom) {
  // Set for the curtain load alone, not for the black screen; the hide callback in
  // StartCoveredLoad clears it.
  curtainsIsActive_ = true;
  StartCoveredLoad(sceneName, newRoom, WinStorage::GetWindowByName(CanvasWins::loadingPanel), {});
}

void Loader::StartCoveredLoad(const std::string& sceneName, RoomType newRoom, engine::GameObject* cover,
                              std::function<void()> onMaxBlack) {
  loadedRoom_ = newRoom;
  onStartNewLoadingProcess_(newRoom);
  WindowContainer& win = WindowsManager::instance().CreateWindow(cover);
  loadingWin_ = &win;
  // The cover is its own backdrop: no dimming under it.
  win.SetUseCanvasAlpha(false);
  win.SetKeepAcrossScenes(true);
  // The window's callbacks hold a Ref instead of a bare pointer, so they do nothing once the
  // loader is gone.
  engine::Ref<Loader> self(this);
  win.SetOnShowWindow([self, scene = sceneName, onMaxBlack] {
    Loader* l = self.get();
    if (!l) return;
    // Runs before the windows are cleaned and the load starts, while the old scene is still
    // active.
    if (onMaxBlack) onMaxBlack();
    WindowsManager::instance().Clean();
    l->onCurtainsClosed_();
    l->StartRoutine(l->LoadCovered(scene));
  });
  win.SetOnHideWindow([self] {
    Loader* l = self.get();
    if (!l) return;
    // Raised before the flag drops, so listeners still see IsCurtainsActive as true after a
    // curtain load.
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
  // Activation is held back until progress reaches 0.9 and the change handler is in place.
  op->allowSceneActivation = false;
  sceneChange_ = engine::Scenes().activeSceneChanged.Subscribe(
      this, [this](const std::string&, const std::string&) { OnCoveredSceneChanged(); });
  while (op->progress() < 0.9f) co_await engine::NextFrame();
  op->allowSceneActivation = true;
}

void Loader::OnCoveredSceneChanged() {
  sceneChange_.reset();
  if (WindowContainer* win = loadingWin_.get()) {
    // The reference is dropped before closing, so the finished cover is no longer held as the
    // loading window.
    loadingWin_.reset();
    win->Close();
  }
  onSceneChanged_(loadedRoom_);
}

}  // namespace tg
