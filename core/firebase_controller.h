// The one connection to the cloud backend (the game's server, through the backend SDK). Once the hub has
// built its game objects it probes the server's status address; when that answers it connects and sets
// the three handles that every backend user reads, then raises OnConnected. A failed probe leaves the
// backend unavailable for the run.
//
// isAvailable() is true only once the handles are set: a probe that passed, followed by a connection that
// did not, leaves the backend unavailable rather than "available" with no handles to use.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "platform/backend_sdk.h"

namespace tg {

class FirebaseController final : public engine::Component {
 public:
  // The first controller that woke up in this context; none before.
  static FirebaseController* Instance();
  static bool isAvailable();
  // The backend can be used and a user is signed in to it.
  static bool HasSignedInUser();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The probe, once a run (TempVariables::checkedFirebaseStatus); its success path runs Connect.
  void CheckFirebaseFunctionsStatus();
  void Connect();

  // Set together when the connection is made; none before.
  platform::BackendSdk* app = nullptr;
  platform::BackendSdk* Auth = nullptr;
  platform::BackendSdk* Functions = nullptr;
  platform::BackendSdk* DB = nullptr;
  platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
  bool probePassed = false;
  engine::Event<> OnConnected;

 private:
  engine::Subscription setupDone_;
};

}  // namespace tg
