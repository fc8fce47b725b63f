#include "monetisation/ad_controller.h"

#include "engine/core/log.h"

namespace tg {

void AdController::Init() {
  inited_ = true;
  engine::Log::Info("AdController: инициализирован");
}

}  // namespace tg
