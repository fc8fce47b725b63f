// One page of the level-result window.
#pragma once

#include <string>

namespace tg {

class IMiniWindow {
 public:
  virtual ~IMiniWindow() = default;
  // Before the page slides in.
  virtual void Prepare() = 0;
  // Once the page is on screen.
  virtual void Run() = 0;
  // The page to show next; empty lets the result-page controller take the next name from its stack.
  virtual std::string GetNameOfNext() = 0;
};

}  // namespace tg
