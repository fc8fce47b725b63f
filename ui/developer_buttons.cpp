/*
 * Lays buttons out from top downwards, lowering y by step after each: top 300 and step 130 give
 * 300, 170, 40. A step under the 110 height makes neighbours overlap.
 */
#include "ui/developer_buttons.h"

#include "engine/art/palette.h"
#include "ui/ui_build.h"

namespace tg {

void DeveloperButtons(engine::GameObject* panel, const std::vector<DeveloperButton>& buttons, float top,
                      float step) {
  namespace pal = engine::palette;
  using namespace ui_build;
  float y = top;
  for (const DeveloperButton& b : buttons) {
    engine::GameObject* button =
        PictureButton(b.name, panel, {0.5f, 0.5f}, {0, y}, {560, 110}, "rounded:0.4", pal::teal, b.onClick);
    Write(Cover("Label", button, 8), b.label, 40, pal::pearl);
    y -= step;
  }
}

}  // namespace tg
