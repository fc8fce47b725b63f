// The service hub: one component on a kept scene object that builds every service of the game one step
// per frame, owns them for the whole run, hands them out through IGameManager and raises the
// application-wide events. It builds core's own services itself and asks IHubParts (core/hub_parts.h)
// for those of the layers above; a getter gives null for a service not (yet) built.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/game_language.h"
#include "core/hub_parts.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class IOptions;
class Options;
class ILoader;
class IWallet;
class Wallet;
class ITimerManager;
class TimerManager;
class IAdController;
class SettingsController;
class GameStateTools;
class IIAPController;
class ISLNController;
class Proxy;
class IAnalyticsController;
class IRoomController;
class RoomController;
class IHubParts;
class IGameObjects;
class StatController;
struct TempVariables;

class IGameManager {
 public:
  virtual ~IGameManager() = default;
  // Starts the build routine; `callback` runs after its last step.
  virtual void Create(std::function<void()> callback) = 0;
  // A placeholder: logs an error.
  virtual void Initiliaze() = 0;
  virtual bool IsInitiliazed() const = 0;

  virtual IOptions* Options() = 0;
  virtual ILoader* Loader() = 0;
  virtual IWallet* Wallet() = 0;
  virtual ITimerManager* TimerManager() = 0;
  virtual IAdController* AdController() = 0;
  virtual tg::TempVariables* TempVariables() = 0;
  virtual SettingsController* GameSettings() = 0;
  virtual tg::GameStateTools* GameStateTools() = 0;
  virtual IIAPController* IAPController() = 0;
  virtual ISLNController* SmartNotificationController() = 0;
  virtual tg::Proxy* Proxy() = 0;
  virtual IAnalyticsController* AnalyticsController() = 0;
  virtual IRoomController* RoomController() = 0;
  virtual IGameObjects* GameObjects() = 0;

  virtual engine::Event<>& OnGameObjectsSetupCompleted() = 0;
  virtual engine::Event<>& OnSetupCompleted() = 0;

  virtual tg::GameLanguage GameLanguage() const = 0;
  virtual void SetGameLanguage(tg::GameLanguage language) = 0;

  // Does nothing; touching the hub through it makes sure the hub exists.
  virtual void EmptyCall() = 0;

  virtual engine::Event<>& OnBackButton() = 0;
  virtual engine::Event<bool>& OnApplicationPaused() = 0;
  virtual engine::Event<>& OnApplicationExit() = 0;

  virtual engine::GameObject* GetTransform() = 0;
  virtual tg::StatController* StatController() = 0;
  virtual void CheckInternetConnection(int timeOut, std::function<void(bool)> callback) = 0;
};

class GameManager final : public engine::Component, public IGameManager {
 public:
  GameManager();
  ~GameManager() override;

  // The hub of the current engine context, created on first access on a kept object "GameManager".
  static IGameManager& Instance();
  // The hub if one exists; creates nothing.
  static GameManager* Find();
  // What this context's hub builds from the layers above core; set before the hub builds them.
  static void InstallParts(std::unique_ptr<IHubParts> parts);
  // The installed parts, or parts that leave everything out.
  static IHubParts& Parts();

  // The first scene's part of the set-up: options, the settings template and the ad controller.
  void CreateAdController();

  void Create(std::function<void()> callback) override;
  void Initiliaze() override;
  bool IsInitiliazed() const override { return inited_; }

  IOptions* Options() override;
  ILoader* Loader() override;
  IWallet* Wallet() override;
  ITimerManager* TimerManager() override;
  IAdController* AdController() override { return adController_.get(); }
  tg::TempVariables* TempVariables() override { return tempVariables_.get(); }
  SettingsController* GameSettings() override { return settings_; }
  tg::GameStateTools* GameStateTools() override { return gameStateTools_.get(); }
  IIAPController* IAPController() override { return iapController_.get(); }
  ISLNController* SmartNotificationController() override { return slnController_.get(); }
  tg::Proxy* Proxy() override { return proxy_.get(); }
  IAnalyticsController* AnalyticsController() override;
  IRoomController* RoomController() override;
  IGameObjects* GameObjects() override;

  engine::Event<>& OnGameObjectsSetupCompleted() override { return onGameObjectsSetupCompleted_; }
  engine::Event<>& OnSetupCompleted() override { return onSetupCompleted_; }
  tg::GameLanguage GameLanguage() const override { return gameLanguage_; }
  void SetGameLanguage(tg::GameLanguage language) override { gameLanguage_ = language; }
  void EmptyCall() override {}
  engine::Event<>& OnBackButton() override { return onBackButton_; }
  engine::Event<bool>& OnApplicationPaused() override { return onApplicationPaused_; }
  engine::Event<>& OnApplicationExit() override { return onApplicationExit_; }
  engine::GameObject* GetTransform() override { return gameObject(); }
  tg::StatController* StatController() override { return statController_.get(); }
  void CheckInternetConnection(int timeOut, std::function<void(bool)> callback) override;

  bool remoteServiceInited() const { return remoteServiceInited_; }
  bool waitForAnalytics() const { return waitForAnalytics_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine CreateBasicObjects(std::function<void()> callback);
  void StartGameSettingsUpdate();
  void OnGameSettingsUpdateCompleted(bool success);
  void InitRemoteServices();
  engine::Routine WaitForAnalytics();
  void InitIAP();
  void OnCoreSetupCompleted();
  void HandleDeveloperKeys();

  std::unique_ptr<tg::TempVariables> tempVariables_;
  std::unique_ptr<tg::StatController> statController_;
  std::unique_ptr<tg::Options> options_;
  std::unique_ptr<tg::Wallet> wallet_;
  std::unique_ptr<tg::Proxy> proxy_;
  std::unique_ptr<tg::GameStateTools> gameStateTools_;
  std::unique_ptr<ISLNController> slnController_;
  std::unique_ptr<IIAPController> iapController_;
  std::unique_ptr<IAdController> adController_;
  std::unique_ptr<IAnalyticsController> analyticsController_;
  std::unique_ptr<IGameObjects> gameObjects_;
  ILoader* loader_ = nullptr;
  tg::RoomController* roomController_ = nullptr;
  tg::TimerManager* timerManager_ = nullptr;
  SettingsController* settings_ = nullptr;

  engine::Event<> onGameObjectsSetupCompleted_;
  engine::Event<> onSetupCompleted_;
  engine::Event<> onBackButton_;
  engine::Event<bool> onApplicationPaused_;
  engine::Event<> onApplicationExit_;
  engine::Subscription settingsUpdate_;
  engine::Subscription iapInit_;

  tg::GameLanguage gameLanguage_ = tg::GameLanguage::Russian;
  bool inited_ = false;
  bool remoteServiceInited_ = false;
  bool waitForAnalytics_ = true;
};

}  // namespace tg
