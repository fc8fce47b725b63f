// Themed graphics: each element kind (board letters, wheel letters, buttons) takes its colour from the
// theme in force and follows every change of it.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Graphic;
}

namespace tg {

struct StyleElements;

class StyleElement : public engine::Component {
 public:
  enum class Element {
    none = 0,
    crossLetterColor = 1,
    crossLetterBackground = 2,
    crossLetterBorder = 3,
    UIButtonLetterColor = 4,
    UIButtonLetterBackground = 5,
    inputCircleColor = 6,
    inputLetterColor = 7,
    inputLetterBackground = 8,
    nextButtonBackground = 9,
    nextButtonLetter = 10,
    nextButtonBorder = 11,
  };

  std::vector<StyleElements> elements;

  // Every graphic gets the colour of its element kind.
  void OnStyleChange();

  void Awake() override;
  void Start() override { OnStyleChange(); }
  void OnDestroy() override { styleChanged_ = {}; }

 private:
  engine::Subscription styleChanged_;
};

struct StyleElements {
  engine::Ref<engine::Graphic> graphic;  // an image or a text
  StyleElement::Element element = StyleElement::Element::none;
};

}  // namespace tg
