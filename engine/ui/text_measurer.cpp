/*
 * Estimates text size from the code point count and font size, and picks which measurer the rest
 * of the UI sees.
 */
#include "engine/ui/text_measurer.h"

#include "engine/core/engine.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_system.h"

namespace engine {

float ApproxTextMeasurer::Width(std::string_view utf8, float fontSize, bool bold) const {
  return static_cast<float>(Utf8Length(utf8)) * fontSize * (bold ? 0.6f : 0.55f);
}

float ApproxTextMeasurer::LineHeight(float fontSize) const {
  return fontSize * 1.15f;
}

const TextMeasurer& CurrentTextMeasurer() {
  static const ApproxTextMeasurer fallback;
  // Without an engine there is no UiSystem to ask, so text can still be measured.
  if (!Engine::Find()) return fallback;
  return UiSystem::Current().measurer();
}

void InstallTextMeasurer(const TextMeasurer* measurer) {
  UiSystem::Current().SetMeasurer(measurer);
}

}  // namespace engine
