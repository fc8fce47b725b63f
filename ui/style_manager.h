// The colour theme: one colour per themed element kind, exported to and loaded from a small JSON document
//   {"name":"...","style":[{"element":1,"color":{"r":255,"g":51,"b":0,"a":255}}, ...]}
// Designers press S to log the theme in force and L to load the template's document.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/json/record.h"
#include "engine/scene/component.h"
#include "ui/style_element.h"

namespace tg {

struct Style2 {
  StyleElement::Element element = StyleElement::Element::none;
  engine::Color color;
};

// A colour in whole channels 0..255.
struct HexColor {
  int r = 0, g = 0, b = 0, a = 0;

  HexColor() = default;
  // Each channel x 255, halves rounded to the even neighbour.
  explicit HexColor(engine::Color color);
  engine::Color ToColor() const;

  TG_RECORD(r, g, b, a)
};

struct StyleHex {
  StyleElement::Element element = StyleElement::Element::none;
  HexColor color;
  TG_RECORD(element, color)
};

// The theme document.
struct StyleData {
  std::string name;
  std::vector<StyleHex> style;
  TG_RECORD(name, style)
};

class StyleManager : public engine::Component {
 public:
  engine::Color adjustColor = engine::Color::clear();
  float k = 0;
  std::vector<Style2> refStyle;      // the reference theme
  std::vector<Style2> currentStyle;  // the theme in force
  engine::Event<> onChangeStyle;
  std::string loadStyle;  // a theme document to load

  // Made from its template ("StyleManager/StyleManager") on first use and kept for the run.
  static StyleManager& Instance();

  // The first entry of the element kind; transparent black of kind `none` when there is none.
  Style2 GetStyleForElement(StyleElement::Element element) const;
  void UpdateStyle() { onChangeStyle.Invoke(); }
  // Logs the theme in force as a document named "exampleName".
  void ExportStyle() const;
  // Makes loadStyle the theme in force and the reference; invalid text is logged and changes nothing.
  void LoadStyle();
  // A designer changed a value: the whole reference theme shifted by adjustColor x k (alpha kept).
  void OnValidate();

  void Awake() override;
  void Start() override { refStyle = currentStyle; }
  void Update() override;
  void OnDestroy() override;
};

// The theme of a document; nothing for invalid text.
std::optional<std::vector<Style2>> ParseStyle(std::string_view document);

}  // namespace tg
