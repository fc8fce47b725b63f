// The plain window that shows one text (window id messageWindow), closed by its Ok button.
#pragma once

#include <string>

#include "ui/win_basic.h"

namespace engine {
class Text;
}

namespace tg {

class MessageWindow final : public Win_Basic {
 public:
  engine::Text* messageText = nullptr;

  void SetMessage(const std::string& message);
};

// Registers the window template "Windows/Wins/messageWindow".
void RegisterMessageWindow();
// Registers "Windows/Wins/inputWindow", the developer panel's plain window: a title and a close button.
void RegisterInputWindow();

}  // namespace tg
