// Local notifications. The least the core needs: started when the core is ready, rescheduled when the
// application loses focus.
#pragma once

#include "core/i_sln_controller.h"

namespace tg {

class SLNController final : public ISLNController {
 public:
  void Init() override;
  void SendNotifications() override;
  bool IsInited() const override { return inited_; }

 private:
  bool inited_ = false;
};

}  // namespace tg
