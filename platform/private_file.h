// Small documents that hold a device's session secrets: written whole (a temporary file renamed over the
// old one) and readable by this user only.
#pragma once

#include <optional>
#include <string>

#include "engine/json/json.h"

namespace platform {

// False when the file could not be written; the old one then stays.
bool WritePrivateJson(const std::string& path, const engine::Json& doc);
// The file's JSON object; none when it is absent, and none (with an error line naming it) when it is
// not an object.
std::optional<engine::Json> ReadPrivateJson(const std::string& path);

}  // namespace platform
