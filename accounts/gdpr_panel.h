// The privacy-consent window "gdprPanel": its accept button "AcceptButton" stores the answer and closes
// the window.
#pragma once

namespace tg {

// Registers the window template "Windows/Wins/gdprPanel".
void RegisterGdprPanel();
// What the accept button does: gdprShown is stored, then the window closes.
void AcceptGdpr();

}  // namespace tg
