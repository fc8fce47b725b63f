// A note for the designers beside a field of the scene editor; nothing reads it at run time.
#pragma once

#include <string>

namespace tg {

enum class HelpBoxMessageType { None = 0, Info = 1, Warning = 2, Error = 3 };

struct HelpBoxAttribute {
  std::string text;
  HelpBoxMessageType messageType = HelpBoxMessageType::None;
};

}  // namespace tg
