/*
 * Builds the game's services one step a frame, then starts those that depend on remote answers.
 * Create runs the CreateBasicObjects routine, whose end begins the settings update; its answer or
 * a three-second fallback leads to InitRemoteServices, which adds the analytics providers.
 * WaitForAnalytics holds until they answer or five seconds pass, then purchases start and the
 * set-up event is raised. remoteServiceInited_ keeps the answer and the fallback from both
 * starting the services, and waitForAnalytics_ carries the providers' answer to the waiting
 * routine. The build order matters, since later steps use what earlier ones made.
 */
#include "core/game_manager.h"

#include "core/amplitude_provider_controller.h"
#include "core/analytics_controller.h"
#include "core/check_internet.h"
#include "core/d2d_analytics_provider.h"
#include "core/develop_mode.h"
#include "core/engine_analytics_provider.h"
#include "core/facebook_analytics_provider.h"
#include "core/firebase_analytics_provider.h"
#include "core/game_state_tools.h"
#include "core/i_ad_controller.h"
#include "core/i_game_objects.h"
#include "core/i_iap_controller.h"
#include "core/i_sln_controller.h"
#include "core/main_thread_queue.h"
#include "core/options.h"
#include "core/proxy.h"
#include "core/remote_command_settings.h"
#include "core/room_controller.h"
#include "core/service_settings.h"
#include "core/settings_controller.h"
#include "core/stat_controller.h"
#include "core/temp_variables.h"
#include "core/tenjin_provider.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/core/application.h"
#include "engine/core/context_slot.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace tg {

namespace {
constexpr double kSettingsFallbackSeconds = 3;
constexpr double kAnalyticsWaitSeconds = 5;

}  // namespace

// Defined here, where the service types are complete: the header only forward-declares most of
// what the unique_ptr members own, and destroying them needs the full types.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

IGameManager& GameManager::Instance() {
  if (GameManager* hub = Find()) return *hub;
  engine::GameObject* go = engine::GameObject::Create("GameManager");
  engine::DontDestroyOnLoad(go);
  auto* hub = go->AddComponent<GameManager>();
  engine::PerContext<engine::Ref<GameManager>>() = hub;
  return *hub;
}

GameManager* GameManager::Find() {
  engine::Ref<GameManager>* hub = engine::FindPerContext<engine::Ref<GameManager>>();
  return hub ? hub->get() : nullptr;
}

namespace {
struct InstalledParts {
  std::unique_ptr<IHubParts> parts;
};
}  // namespace

// The parts have their own slot in the context, apart from the hub, so they can be installed
// before the hub exists. Installing again destroys the previous parts, and a reference that
// Parts() gave out earlier dies with them.
void GameManager::InstallParts(std::unique_ptr<IHubParts> parts) {
  engine::PerContext<InstalledParts>().parts = std::move(parts);
}

// Without an install, the first call fills the slot with a plain IHubParts, so callers need no
// null check on the parts themselves, only on what the parts make.
IHubParts& GameManager::Parts() {
  InstalledParts& installed = engine::PerContext<InstalledParts>();
  if (!installed.parts) installed.parts = std::make_unique<IHubParts>();
  return *installed.parts;
}

void GameManager::Awake() {
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetNeverSleep(true);
  gameLanguage_ = tg::GameLanguage::Russian;
  gameObject()->AddComponent<MainThreadQueue>();
}

void GameManager::Start() {
  DevelopMode::CallCurrentDevelopMode();
}

// Sets settings_, which StartGameSettingsUpdate uses without a null check, so this has to run
// before the build gets that far. options_ doubles as the mark that it has run: CreateBasicObjects
// calls it when options_ is still null.
void GameManager::CreateAdController() {
  options_ = std::make_unique<tg::Options>();
  settings_ = &SettingsController::Current();
  adController_ = Parts().MakeAdController();
  if (adController_) adController_->Init();
}

void GameManager::Create(std::function<void()> callback) {
  StartRoutine(CreateBasicObjects(std::move(callback)));
}

void GameManager::Initiliaze() {
  engine::Log::Error("GameManager.Initiliaze: не реализовано");
}

IOptions* GameManager::Options() {
  return options_.get();
}
ILoader* GameManager::Loader() {
  return loader_;
}
IWallet* GameManager::Wallet() {
  return wallet_.get();
}
ITimerManager* GameManager::TimerManager() {
  return timerManager_;
}
IAnalyticsController* GameManager::AnalyticsController() {
  return analyticsController_.get();
}
IRoomController* GameManager::RoomController() {
  return roomController_;
}
IGameObjects* GameManager::GameObjects() {
  return gameObjects_.get();
}

engine::Routine GameManager::CreateBasicObjects(std::function<void()> callback) {
  // Step 0 runs inside Create; every later step on the next frame.
  engine::Log::Info(engine::Format("Develop mode:{0}", DevelopMode::IsDevelopMode()));
  engine::Log::Info("Tideglass [" + engine::Application::version() + "]");
  engine::Log::Info(ServiceSettings::GetUserGUID());
  engine::Log::Info("Создаём базовые объекты игры...");
  if (!options_) CreateAdController();  // a hub started without the first scene
  co_await engine::NextFrame();

  tempVariables_ = std::make_unique<tg::TempVariables>();
  statController_ = std::make_unique<tg::StatController>();
  // The purchase source is passed as a function because iapController_ is built some frames later;
  // a pointer taken now would be null. The three events are members of the hub and exist from its
  // construction.
  statController_->Init(onSetupCompleted_, onApplicationPaused_, onApplicationExit_,
                        [this]() -> IPurchaseEvents* { return iapController_.get(); });
  loader_ = Parts().AddLoader(*gameObject());
  roomController_ = gameObject()->AddComponent<tg::RoomController>();
  roomController_->SetLoader(loader_);
  co_await engine::NextFrame();

  proxy_ = std::make_unique<tg::Proxy>();
  timerManager_ = gameObject()->AddComponent<tg::TimerManager>();
  wallet_ = std::make_unique<tg::Wallet>();
  gameStateTools_ = std::make_unique<tg::GameStateTools>();
  // When the parts make no ad rules, the NoAdRules that GameStateTools starts with stay in place.
  if (std::unique_ptr<IAdRules> rules = Parts().MakeAdRules()) gameStateTools_->SetAdRules(std::move(rules));
  co_await engine::NextFrame();

  slnController_ = Parts().MakeSLNController();
  co_await engine::NextFrame();

  iapController_ = Parts().MakeIAPController();
  co_await engine::NextFrame();

  // Both functions look the hub up when they are called, so a later SetGameLanguage is seen. The
  // ad listener goes to the rules set two steps of construction earlier in this routine, not to
  // the NoAdRules they replaced.
  analyticsController_ = std::make_unique<tg::AnalyticsController>(
      [] { return std::string(ToString(GameManager::Instance().GameLanguage())); },
      [](AdEventListener listener) {
        if (tg::GameStateTools* tools = GameManager::Instance().GameStateTools())
          tools->ListenToAdEvents(std::move(listener));
      });
  proxy_->SetupLanguage();
  Parts().AddStorageNotice(*gameObject());  // the first step that can translate its message
  Parts().AddDeveloperConsole(*gameObject());
  co_await engine::NextFrame();

  gameObjects_ = Parts().MakeGameObjects();
  if (gameObjects_) gameObjects_->Setup();
  co_await engine::NextFrame();

  // IsOldUser looks at the player's progress, which Setup built in an earlier step. Asked before
  // that, it would see level 0 and could go only by the stored option.
  tempVariables_->oldUser = gameStateTools_->IsOldUser();
  if (gameObjects_) Parts().LoadAquariumUnits(*gameObjects_);
  co_await engine::NextFrame();

  Parts().AddRegionLookup(*gameObject());
  Parts().AddBackend(*gameObject());  // its components start before the event below
  co_await engine::NextFrame();

  engine::Log::Info("Объекты игры созданы и готовы к инициализации");
  Parts().LoadSoundOptions(*gameObject());
  onGameObjectsSetupCompleted_();
  co_await engine::RealSeconds(1);

  StartGameSettingsUpdate();
  if (callback) callback();
}

void GameManager::StartGameSettingsUpdate() {
  engine::Log::Info("Запускаем обновление настроек...");
  // Subscribed before Init, so an answer given inside Init is not missed.
  settingsUpdate_ = settings_->onUpdateCompleted.Subscribe(
      this, [this](bool success) { OnGameSettingsUpdateCompleted(success); });
  settings_->Init();
  // Unscaled time keeps a stopped game clock from holding start-up back. If the answer came after
  // 2 seconds, remoteServiceInited_ is set and this call does nothing; with no answer by 3
  // seconds, the services start here.
  engine::Tween::DelayedCall(
      kSettingsFallbackSeconds,
      [this] {
        if (remoteServiceInited_) return;
        engine::Log::Info("Слишком долгое ожидаение обновления RеmoteConfig, начинаем без него...");
        InitRemoteServices();
      },
      /*unscaled=*/true, this);
}

// Takes one answer and unsubscribes. The answer may come after the fallback, say at 4 seconds:
// remote commands are still checked, but the services are not started again. A failed update
// continues the same way as a successful one.
void GameManager::OnGameSettingsUpdateCompleted(bool success) {
  settingsUpdate_.reset();
  engine::Log::Info(engine::Format("Настройки игры обновлены:{0}", success));
  engine::Log::Info("Environment:" + settings_->GetByName(SettName::settingsType));
  RemoteCommandSettings::GetSettings().CheckNewRemoteCommands();
  if (!remoteServiceInited_) InitRemoteServices();
}

void GameManager::InitRemoteServices() {
  if (remoteServiceInited_) return;
  // Set before the work below, so that a settings answer arriving during it cannot add the
  // providers a second time.
  remoteServiceInited_ = true;
  engine::Log::Info("Запускаем установку сервисов игры...");
  // Null when the parts made no purchase controller. The hub keeps ownership; the providers get a
  // plain pointer.
  IPurchaseEvents* purchases = iapController_.get();
  analyticsController_->AddProvider(std::make_unique<FacebookAnalyticsProvider>());
  analyticsController_->AddProvider(std::make_unique<EngineAnalyticsProvider>());
  analyticsController_->AddProvider(std::make_unique<AmplitudeProviderController>(purchases));
  analyticsController_->AddProvider(std::make_unique<FirebaseAnalyticsProvider>(purchases));
  analyticsController_->AddProvider(std::make_unique<D2dAnalyticsProvider>(purchases));
  analyticsController_->AddProvider(std::make_unique<TenjinProvider>(purchases, &onApplicationPaused_));
  // The answer may come after the hub is gone, so the callback holds a Ref and checks it instead
  // of capturing this.
  engine::Ref<GameManager> self(this);
  analyticsController_->InitProviders(true, [self] {
    if (GameManager* hub = self.get()) hub->waitForAnalytics_ = false;
  });
  StartRoutine(WaitForAnalytics());
}

// waitForAnalytics is set from construction, not here: providers that answer inside InitProviders have
// already cleared it, and setting it again would make the hub wait the full time for nothing.
engine::Routine GameManager::WaitForAnalytics() {
  engine::Log::Info("Ожидаем завершения инициализации сервисов аналитики...");
  double waited = 0;
  while (waitForAnalytics_) {
    // At a steady 60 frames a second each pass adds about 0.0167, so the wait ends after about 300
    // frames. Start-up then goes on without the providers' answer.
    waited += engine::Time::deltaTime();
    if (waited >= kAnalyticsWaitSeconds) break;
    co_await engine::NextFrame();
  }
  // Yields even when the providers answered at once, so purchases start on a later frame and not
  // inside InitRemoteServices.
  co_await engine::NextFrame();
  InitIAP();
  OnCoreSetupCompleted();
}

// Starts the store without waiting for it: the result is only logged, and OnCoreSetupCompleted
// follows directly. The subscription is made before Init to catch a result given inside it, and
// ends with the first result. Without a purchase controller the set-up still completes.
void GameManager::InitIAP() {
  engine::Log::Info("Инициализируем сервис покупок...");
  if (!iapController_) return;
  Parts().AddIAPProviders(*iapController_);
  iapInit_ = iapController_->OnInitializeCompleted().Subscribe(this, [this](bool result) {
    engine::Log::Info(engine::Format("Сервис игровых покупок инициализирован с результатом:{0}", result));
    iapInit_.reset();
  });
  iapController_->Init();
}

void GameManager::OnCoreSetupCompleted() {
  // Set before the event is raised, so a listener that asks IsInitiliazed() gets true.
  inited_ = true;
  onSetupCompleted_();
  engine::Log::Info("Завершаем настройку, инициализируем нотификации...");
  if (slnController_) slnController_->Init();
}

void GameManager::CheckInternetConnection(int timeOut, std::function<void(bool)> callback) {
  CheckInternet::Create(timeOut, [callback](bool ok) {
    engine::Log::Info(engine::Format("CheckConnection:{0}", ok));
    if (callback) callback(ok);
  });
}

void GameManager::Update() {
  if (engine::Input::GetBackKeyDown()) onBackButton_();
  HandleDeveloperKeys();
}

// Every desktop player has a keyboard, so these act only in developer mode.
void GameManager::HandleDeveloperKeys() {
  if (DevelopMode::IsDevelopMode()) Parts().HandleDeveloperKeys();
}

void GameManager::OnApplicationPause(bool paused) {
  onApplicationPaused_(paused);
}

// Losing focus sends the notifications; gaining it does nothing. The controller is null until its
// build step, and focus can be lost before then.
void GameManager::OnApplicationFocus(bool focused) {
  if (!focused && slnController_) slnController_->SendNotifications();
}

void GameManager::OnApplicationQuit() {
  onApplicationExit_();
}

}  // namespace tg
