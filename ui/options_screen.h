// The options screen of the main menu and the game scene: a card over the dimmed screen whose pages are the
// two tabs (settings: language, the sound, music, vibration and lobby switches, rating, support, privacy,
// purchases; user: name, sign-in), with the tab button and the close button in its upper corners. A button
// whose window or service is not there yet stays hidden. Buttons are named after the handlers they call,
// so scripts find them.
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
// The icons of the screen and of the gear that opens it ("icon-gear", "icon-close", "icon-profile",
// "icon-sound-on", "icon-sound-off", "icon-music-on", "icon-music-off", "icon-vibro-on", "icon-vibro-off",
// "icon-lobby-on", "icon-lobby-off").
void RegisterOptionsArt();

}  // namespace tg
