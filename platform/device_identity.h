// The device's identity as the device-information SDK gives it: a lasting id, the device's name and its
// model. On the desktop the id is a GUID made on first use and kept in the preference store
// ("DeviceUniqueIdentifier"); the environment TG_DEVICE_ID overrides it. Tests may make the read fail.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct DeviceIdentity {
  std::string id;
  std::string name;
  std::string model;
};

// Nothing, with `error` set, when the id cannot be read.
std::optional<DeviceIdentity> ReadDeviceIdentity(std::string* error = nullptr);
// Tests: the next reads in this context fail with this text (empty: they succeed again).
void SetDeviceIdentityFailure(const std::string& error);

}  // namespace platform
