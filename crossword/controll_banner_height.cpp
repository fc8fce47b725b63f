/*
 * Raises the panel's bottom edge by the part of the banner that the free space under the wheel
 * cannot take.
 */
#include "crossword/controll_banner_height.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/i_ad_controller.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"

namespace tg {

float ControllBannerHeight::Lift(float bannerHeight, float wheelBottom) {
  if (bannerHeight <= 0) return 0;
  // With wheelBottom 40, a banner of 100 lifts by 100 + 16 - 40 = 76; one of 20 gives -4, cut to
  // 0.
  return std::max(0.f, bannerHeight + kGap - wheelBottom);
}

void ControllBannerHeight::Setup() {
  engine::GameObject* panel = generalPanel.get();
  if (!panel) return;
  GameManager* hub = GameManager::Find();
  IAdController* ads = hub ? hub->AdController() : nullptr;
  const float lift = Lift(ads ? ads->BannerHeight() : 0, wheelBottom);
  // Setup runs every frame, so an unchanged lift must end here, before the transform is written
  // and a line logged.
  if (lift == applied_) return;
  applied_ = lift;
  engine::Vector2 min = panel->transform().offsetMin();
  min.y = lift;
  panel->transform().SetOffsetMin(min);
  if (lift > 0) engine::Log::Info(engine::Format("Banner up: {0}", static_cast<int>(lift)));
}

}  // namespace tg
