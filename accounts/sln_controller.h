// Local notifications. The least the core needs: started when the core is ready, rescheduled when the
// application loses focus.
#pragma once

namespace tg {

class ISLNController {
 public:
  virtual ~ISLNController() = default;
  virtual void Init() = 0;
  virtual void SendNotifications() = 0;
  virtual bool IsInited() const = 0;
};

class SLNController final : public ISLNController {
 public:
  void Init() override;
  void SendNotifications() override;
  bool IsInited() const override { return inited_; }

 private:
  bool inited_ = false;
};

}  // namespace tg
