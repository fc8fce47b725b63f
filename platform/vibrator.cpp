/*
 * Turns vibration requests into log lines, with the duration in milliseconds, and drives no
 * hardware.
 */
#include "platform/vibrator.h"

#include <string>

#include "engine/core/log.h"

namespace platform {

void LoggingVibrator::Vibrate(long milliseconds) {
  engine::Log::Info("Vibrate: " + std::to_string(milliseconds) + " ms");
}

void LoggingVibrator::Cancel() {
  engine::Log::Info("Vibrate: cancel");
}

}  // namespace platform
