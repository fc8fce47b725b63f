// Where the install came from and the links that opened the app. A desktop install has neither.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace platform {

class IInstallReferrer {
 public:
  virtual ~IInstallReferrer() = default;
  // Answers with the referrer text, "none" when there is none.
  virtual void GetInstallReferrer(std::function<void(const std::string&)> onResult) = 0;
  // Raised with the link when the app is opened through one.
  virtual engine::Event<const std::string&>& onDeepLink() = 0;
};

class DesktopInstallReferrer final : public IInstallReferrer {
 public:
  void GetInstallReferrer(std::function<void(const std::string&)> onResult) override {
    if (onResult) onResult("none");
  }
  engine::Event<const std::string&>& onDeepLink() override { return onDeepLink_; }

 private:
  engine::Event<const std::string&> onDeepLink_;
};

}  // namespace platform
