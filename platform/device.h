// The device services of the current engine context; tests replace them with doubles.
#pragma once

#include <memory>

#include "platform/install_referrer.h"
#include "platform/local_notifications.h"
#include "platform/url_opener.h"
#include "platform/vibrator.h"

namespace engine {
class Engine;
}

namespace platform {

struct Device {
  explicit Device(engine::Engine& engine);
  std::unique_ptr<IVibrator> vibrator;
  std::unique_ptr<IUrlOpener> urlOpener;
  std::unique_ptr<IInstallReferrer> installReferrer;
  std::unique_ptr<ILocalNotifications> localNotifications;
};

Device& CurrentDevice();

}  // namespace platform
