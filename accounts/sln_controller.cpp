#include "accounts/sln_controller.h"

#include "engine/core/log.h"

namespace tg {

void SLNController::Init() {
  inited_ = true;
  engine::Log::Info("SLNController: инициализирован");
}

void SLNController::SendNotifications() {
  if (inited_) engine::Log::Info("SLNController: нотификации перепланированы");
}

}  // namespace tg
