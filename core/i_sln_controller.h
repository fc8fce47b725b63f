// Local notifications as the hub sees them: started when the core is ready, rescheduled when the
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

}  // namespace tg
