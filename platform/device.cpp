/*
 * Fills each device service with its desktop implementation; CurrentDevice() gives the Device that
 * belongs to the current engine context and owns them.
 */
#include "platform/device.h"

#include "engine/core/engine.h"

namespace platform {

Device::Device(engine::Engine&)
    : vibrator(std::make_unique<LoggingVibrator>()),
      urlOpener(std::make_unique<XdgUrlOpener>()),
      installReferrer(std::make_unique<DesktopInstallReferrer>()),
      localNotifications(std::make_unique<RecordingLocalNotifications>()) {}

Device& CurrentDevice() {
  return engine::Engine::Current().Service<Device>();
}

}  // namespace platform
