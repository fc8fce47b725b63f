// How wide text is: the renderer's business, behind a small interface so that layout, wrapping and best
// fit work the same headless and on screen. Sizes and results are in canvas units; a measurer that scales
// linearly with the size is fine.
#pragma once

#include <string_view>

namespace engine {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width of a single-line UTF-8 run.
  virtual float Width(std::string_view utf8, float fontSize, bool bold) const = 0;
  // Distance between two baselines at line spacing 1.
  virtual float LineHeight(float fontSize) const = 0;
};

// The headless default: 0.55 em per code point (0.6 em bold), lines of 1.15 em.
class ApproxTextMeasurer final : public TextMeasurer {
 public:
  float Width(std::string_view utf8, float fontSize, bool bold) const override;
  float LineHeight(float fontSize) const override;
};

// The current context's measurer: the installed one, else the approximation.
const TextMeasurer& CurrentTextMeasurer();
// Not owned: the backend keeps it alive while installed and installs null before it goes.
void InstallTextMeasurer(const TextMeasurer* measurer);

}  // namespace engine
