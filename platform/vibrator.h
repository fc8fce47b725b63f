// Vibration. A desktop has no vibrator: the request is logged.
#pragma once

namespace platform {

class IVibrator {
 public:
  virtual ~IVibrator() = default;
  virtual bool HasVibrator() const = 0;
  virtual void Vibrate(long milliseconds) = 0;
  virtual void Cancel() = 0;
};

class LoggingVibrator final : public IVibrator {
 public:
  bool HasVibrator() const override { return false; }
  void Vibrate(long milliseconds) override;
  void Cancel() override;
};

}  // namespace platform
