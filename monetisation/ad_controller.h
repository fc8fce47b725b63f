// Advertisements. The least the core needs: a controller the first scene creates and initialises.
#pragma once

#include "core/i_ad_controller.h"

namespace tg {

class AdController final : public IAdController {
 public:
  void Init() override;
  bool IsInited() const override { return inited_; }

 private:
  bool inited_ = false;
};

}  // namespace tg
