/*
 * Writes the application version into the label on Awake, if one is set.
 */
#include "ui/version_ui.h"

#include "engine/core/application.h"
#include "engine/ui/text.h"

namespace tg {

void VersionUI::Awake() {
  if (versionText) versionText->SetText(engine::Application::version());
}

}  // namespace tg
