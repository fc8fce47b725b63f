/*
 * Registers builders for two plain windows, each of which fills the root object it is given with a
 * card, a window component and a close button.
 */
#include "ui/message_window.h"

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

void MessageWindow::SetMessage(const std::string& message) {
  // A window without its label ignores the message.
  if (messageText) messageText->SetText(message);
}

void RegisterMessageWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/messageWindow", [](engine::GameObject& root) {
    engine::GameObject* card = BuildWindowCard(&root, {900, 700});
    // The component sits on the root, while scaledRoot points to the card below it.
    auto* window = root.AddComponent<MessageWindow>();
    window->scaledRoot = card;
    window->destroyAfterClose = true;
    window->messageText = WrappedText(card, "Message", 100, 48, {800, 360});
    CloseButtonOf(window, card, "Ok", "ok", -220);
  });
}

void RegisterInputWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/inputWindow", [](engine::GameObject& root) {
    engine::GameObject* card = BuildWindowCard(&root, {900, 560});
    // The base window is enough here: its title is fixed when it is built.
    auto* window = root.AddComponent<Win_Basic>();
    window->scaledRoot = card;
    window->destroyAfterClose = true;
    ui_build::Label("Title", card, "inputWindowTitle", 140, 64);
    CloseButtonOf(window, card, "CloseButton", "close", -140);
  });
}

}  // namespace tg
