// A result page that only shows its caption (or nothing) and hands on: the stand-in for the league
// points page until the leagues arrive. onRun, when set, runs once the page is on screen.
#pragma once

#include <functional>
#include <string>

#include "core/i_mini_window.h"
#include "engine/scene/component.h"

namespace tg {

class CaptionMiniWin final : public engine::Component, public IMiniWindow {
 public:
  std::function<void()> onRun;

  void Prepare() override {}
  void Run() override {
    if (onRun) onRun();
  }
  std::string GetNameOfNext() override { return {}; }
};

}  // namespace tg
