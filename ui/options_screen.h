// The options screen of the main menu, built from engine UI pieces: a panel whose first child holds the
// two tabs (settings: language, vibration, rating, support, privacy, purchases; user: name, sign-in) and
// a close button. Buttons are named after the handlers they call, so scripts find them.
#pragma once

namespace engine {
class GameObject;
}

namespace tg {

class OptionsPanel;

inline constexpr const char* kOptionsPanelTemplate = "Options/OptionsPanel";

// Builds the screen under `parent` (a canvas object); the panel starts closed.
OptionsPanel* BuildOptionsScreen(engine::GameObject* parent);
// Registers the template kOptionsPanelTemplate with the resources of the current context.
void RegisterOptionsScreen();

}  // namespace tg
