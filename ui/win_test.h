// A test scene's window that opens a second window from its template.
#pragma once

#include <string>

#include "ui/win_basic.h"

namespace tg {

class Win_Test final : public Win_Basic {
 public:
  Win_Test() { scaleFactor = 1.1f; }
  // The template of the second window.
  std::string test2;

  void NewWindow();
};

}  // namespace tg
