// The developer logger. The log type marks multiplayer messages; the output is the same.
#pragma once

#include <string_view>

#include "engine/core/log.h"

namespace tg::MyDebug {
enum class LogType { none, multiplayer };
inline void Log(std::string_view text, LogType = LogType::none) {
  engine::Log::Info(text);
}
}  // namespace tg::MyDebug
