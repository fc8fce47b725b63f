// The pirate game's screens: the offer window (piratesWindow), the battle window (sharkGameWindow) that
// holds the battle, and the main-menu button with the cooldown label.
#pragma once

#include <string>
#include <vector>

#include "core/timer_manager.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/scene_canvases.h"
#include "ui/win_basic.h"

namespace engine {
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class PiratesWindow final : public Win_Basic {
 public:
  engine::Ref<engine::GameObject> firstPanel, timePanel, battlePanel;
  engine::Ref<engine::Text> timeText;  // the cooldown left, on the time panel
  bool timesUp = false;                // read by nothing

  void OnEnable() override;
  void Update() override;
  void UpdateWindowState();
  void StartBattle();
  void VideoAdForTime();

 private:
  bool enabledOnce_ = false;
  bool adRunning_ = false;
};

class SharkGameWindow final : public Win_Basic {
 public:
  void Show(Action onComplete) override;
  void Hide(Action onComplete) override;
  // The canvases of the scene under the full-screen window are not drawn while it is shown.
  void TurnSceneCanvas(bool turn);

 private:
  SceneCanvases sceneCanvases_;
};

class PiratesButton final : public engine::Component, public ITickerListener {
 public:
  engine::Ref<engine::Text> label;

  std::string GetId() const override { return "PiratesTimer"; }
  void UpdateListener() override;
  void RemoveListener(const std::string&) override {}

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void UpdateButton();
  void PressButton();

 private:
  void Setup();
  void Unregister();
  engine::Subscription newTimer_, setupCompleted_, settingsUpdated_;
  bool listening_ = false;
  bool started_ = false;
};

// The templates "Windows/Wins/piratesWindow" and "Windows/Wins/sharkGameWindow", their parts and the
// pirate art; calling it again changes nothing.
void RegisterPiratesWindows();
// The main menu's pirates button, in the top-left corner of `canvas`.
PiratesButton* BuildPiratesButton(engine::GameObject* canvas);

}  // namespace tg
