/*
 * Finds out whether the multiplayer backend can be used in this run and connects to it. When the
 * hub reports its objects set up, one short request probes the service. Success leads to Connect,
 * which checks the SDK's dependencies and then fills the Auth, Functions and DB pointers; failure
 * changes the shared battle settings instead. The asynchronous callbacks hold a Ref to the
 * controller and stop if it has been destroyed.
 */
#include "core/firebase_controller.h"

#include "core/battle_settings.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/my_debug.h"
#include "core/service_settings.h"
#include "core/temp_variables.h"
#include "engine/core/context_instance.h"
#include "engine/format/format.h"

namespace tg {

namespace {
// A server that needs longer than this counts as unreachable, which sets the battle mode off.
constexpr int kProbeSeconds = 2;
}

FirebaseController* FirebaseController::Instance() {
  return engine::ContextInstance<FirebaseController>::Find();
}

bool FirebaseController::isAvailable() {
  FirebaseController* c = Instance();
  // The passed probe is not enough: the pointers are filled later, when the dependency check
  // replies, and until then this is false.
  return c && c->probePassed && c->Auth && c->DB && c->Functions;
}

bool FirebaseController::HasSignedInUser() {
  // isAvailable comes first because it also proves that Instance() and Auth are not null.
  return isAvailable() && Instance()->Auth->currentUser().has_value();
}

void FirebaseController::Awake() {
  engine::ContextInstance<FirebaseController>::Claim(this);
}

void FirebaseController::Start() {
  setupDone_ = GameManager::Instance().OnGameObjectsSetupCompleted().Subscribe(this, [this] {
    // One-shot: the subscription is dropped at the first event, so a repeated one does not come
    // back here.
    setupDone_.reset();
    CheckFirebaseFunctionsStatus();
  });
}

void FirebaseController::OnDestroy() {
  engine::ContextInstance<FirebaseController>::Clear(this);
}

void FirebaseController::CheckFirebaseFunctionsStatus() {
  TempVariables* run = GameManager::Instance().TempVariables();
  ServiceSettings settings = ServiceSettings::GetSettings();
  // Leaving here starts no probe and does not touch the battle settings.
  if (!settings.checkFirebaseStatus || !run || run->checkedFirebaseStatus) return;
  // Set before the request starts, so another call while the answer is pending does not send a
  // second one.
  run->checkedFirebaseStatus = true;
  engine::Ref<FirebaseController> self(this);
  // An installation pointed at a server of its own probes that server.
  const std::string& pointed = platform::BackendSdk::Current().settings().statusUrl;
  const std::string url = pointed.empty() ? settings.firebaseCheckUrl : pointed;
  StartRoutine(GameStateTools::CheckInternetConnection(url, kProbeSeconds, [self](bool ok) {
    FirebaseController* c = self.get();
    if (!c) return;
    MyDebug::Log(engine::Format("Firebase check connection:{0}", ok), MyDebug::LogType::multiplayer);
    if (ok) {
      // Set before Connect, so the probe part of isAvailable already holds when the connection
      // completes.
      c->probePassed = true;
      c->Connect();
    } else {
      // Without the backend the battle mode plays against the computer only.
      BattleSettings& battle = BattleSettings::GetSettings();
      // GetSettings returns a reference to the run's object, so later readers of it see both
      // changes; nothing is stored here.
      battle.off = true;
      battle.onlyCrabBattle = true;
      MyDebug::Log("Battle is set off", MyDebug::LogType::multiplayer);
    }
  }));
}

void FirebaseController::Connect() {
  engine::Ref<FirebaseController> self(this);
  platform::BackendSdk& sdk = platform::BackendSdk::Current();
  sdk.CheckDependencies([self, &sdk](platform::DependencyStatus status) {
    FirebaseController* c = self.get();
    if (!c) return;
    // Kept for failures too, before the check below returns.
    c->dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
      MyDebug::Log(std::string("Could not resolve all Firebase dependencies: ") +
                       platform::DependencyStatusName(status),
                   MyDebug::LogType::multiplayer);
      // The pointers are not filled on this path, so a passed probe alone does not make the
      // backend available.
      return;
    }
    // All four pointers refer to the one SDK object.
    c->app = &sdk;
    MyDebug::Log("Firebase инициализирован!", MyDebug::LogType::multiplayer);
    c->Auth = &sdk;
    c->Functions = &sdk;
    c->DB = &sdk;
    // Last, so that whatever it runs finds the pointers already set.
    c->OnConnected();
  });
}

}  // namespace tg
