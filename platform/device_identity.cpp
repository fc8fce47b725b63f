/*
 * Answers the identity from the environment, then the preference store, then a new GUID that is
 * stored for later reads. A failure text held per engine context overrides them all.
 */
#include "platform/device_identity.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/context_slot.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/guid.h"

namespace platform {
namespace {

constexpr const char* kIdKey = "DeviceUniqueIdentifier";

struct Failure {
  std::string error;
};

}  // namespace

std::optional<DeviceIdentity> ReadDeviceIdentity(std::string* error) {
  if (const std::string& failure = engine::PerContext<Failure>().error; !failure.empty()) {
    if (error) *error = failure;
    return std::nullopt;
  }
  DeviceIdentity identity;
  // An empty variable counts as unset. The override is not stored, so the kept id returns without
  // it.
  if (const char* env = std::getenv("TG_DEVICE_ID"); env && *env) {
    identity.id = env;
  } else {
    identity.id = engine::PlayerPrefs::GetString(kIdKey, "");
    if (identity.id.empty()) {
      identity.id = engine::NewGuid();
      engine::PlayerPrefs::SetString(kIdKey, identity.id);
    }
  }
  // Zeroed, with the last byte held back, so even a truncated name ends in a null.
  char host[256] = {};
  identity.name = gethostname(host, sizeof host - 1) == 0 && *host ? host : "desktop";
  identity.model = "Linux desktop";
  return identity;
}

void SetDeviceIdentityFailure(const std::string& error) {
  engine::PerContext<Failure>().error = error;
}

}  // namespace platform
