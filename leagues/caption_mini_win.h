// A result page that only shows its caption and hands on: the stand-in for the league points and
// progress bar pages until their subsystems arrive.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "leagues/i_mini_window.h"

namespace tg {

class CaptionMiniWin final : public engine::Component, public IMiniWindow {
 public:
  void Prepare() override {}
  void Run() override {}
  std::string GetNameOfNext() override { return {}; }
};

}  // namespace tg
