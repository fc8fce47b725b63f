// The start-up scenes: the logo scene creates the hub and loads "Init"; "Init" builds the services,
// records the first-run facts, asks for privacy consent and loads the main menu "AquariumScene".
#pragma once

#include <memory>

#include "core/scene_names.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace tg {

class SkeletonGraphic;

// Registers the three scenes and the window templates they open; the game starts with kLogoScene.
void RegisterStartupScenes();

class StartupController final : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  engine::Ref<SkeletonGraphic> spine;            // the logo: "static1" loops, "animation1" plays once
  engine::Ref<engine::CanvasGroup> canvasGroup;  // the curtain that closes when "animation1" is over
  engine::Ref<engine::Text> title;
  float loadingProgress = 0;
  double timer = 0;
  float loadingFill = 0;  // the fill of the loading image

 private:
  engine::Routine LoadInit();
  void PlayIntro();
  engine::Subscription introDone_;
};

class InitSceneController final : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  void AllowMainMenu() { setupCompleted = true; }
  void FadeToBlack();
  void SetBlackAlpha(float alpha);

  // The facts of this run: first run (grants and dates), first run after an update, or neither.
  static void RecordFirstRunFacts();

  double minTimeForLogo = 2;  // seconds
  bool setupCompleted = false;
  bool blackReady = false;
  float blackPanelAlpha = 1;

 private:
  void OnFadedIn();
  void OnFirstSetup();
  void OnCoreReady();
  void HandlePrivacy();
  engine::Routine LoadMainMenu();

  engine::Ref<engine::CanvasGroup> blackPanel_;
  engine::Subscription firstSetup_;
  engine::Subscription coreReady_;
};

class MainMenuSceneController final : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  // Bound to the play button.
  void PlayButton();
  void TurnBlockPanel(bool on);

  bool isStartSession = false;
  bool startSession = false;
  bool setUp = false;

 private:
  void Setup();
  engine::Subscription setupCompleted_;
  engine::GameObject* blockPanel_ = nullptr;
};

}  // namespace tg
