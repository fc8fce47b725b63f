// Log lines at three levels to stderr, to the data folder's log file, and to sinks that tests and the
// on-screen console read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

enum class LogLevel { Log, Warning, Error };
const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
  int frame;
};

namespace Log {
// <data folder>/logs/tideglass.log holds this run's lines, tideglass.log.1 the run's before (or this
// run's older lines): a file that reaches the limit becomes the older one and a new file starts.
constexpr uintmax_t kFileLimit = 4 * 1024 * 1024;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Receives every line written in the current context.
[[nodiscard]] Subscription AddSink(std::function<void(const LogEntry&)> sink);
// The last lines, oldest first (kept for the console and for tests).
const std::vector<LogEntry>& Recent();
bool Contains(std::string_view fragment);
}  // namespace Log

}  // namespace engine
