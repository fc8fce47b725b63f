// The level map's scene ("MapScene", room map): four recycled sheets in a vertical scroll view over the
// sea floor, dressed from the layout assets under assets/map/.
#pragma once

namespace tg {

inline constexpr float kMapSheetHeight = 1500;

void RegisterMapScene();
// The art of the map's decorations and level buttons.
void RegisterMapArt();

}  // namespace tg
