/*
 * Shows the player's current name for editing and writes the edited text back to the profile. The
 * registered template builds the card and connects the field and the save button to the window
 * component.
 */
#include "accounts/change_name_window.h"

#include "core/player_profile.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

void ChangeNameWindow::Show(Action onComplete) {
  // The field is filled before the base class shows the window, so no old text appears, and it
  // takes the focus only afterwards.
  if (inputField) inputField->SetText(PlayerProfile::Get().username);
  Win_Basic::Show(std::move(onComplete));
  if (inputField) inputField->ActivateInputField();
}

void ChangeNameWindow::ChangeNameButton() {
  PlayerProfile::Get().SetUsername(inputField ? inputField->text() : "");
  Close();
}

void RegisterChangeNameWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/changeNameWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    engine::GameObject* card = BuildWindowCard(&root, {900, 640});
    auto* window = root.AddComponent<ChangeNameWindow>();
    // The base window is given the card, not the template's root, as its scaledRoot.
    window->scaledRoot = card;
    window->destroyAfterClose = true;
    Label("Title", card, "changeName", 200, 64);
    window->inputField = BuildNameField(card, 30);
    Button("ChangeNameButton", card, "save", -170, Call(window, &ChangeNameWindow::ChangeNameButton));
    CornerCloseButton(window, card, "CloseButton");
  });
}

}  // namespace tg
