/*
 * Keeps the colours of the element kinds and pushes them to the graphics. Instance builds the
 * manager from the theme document when none exists; StyleElement subscribes to onChangeStyle and
 * asks GetStyleForElement for the colour of each live graphic. Loading, exporting and designer
 * edits work on currentStyle, while refStyle keeps the unshifted colours that OnValidate starts
 * from.
 */
#include "ui/style_manager.h"

#include <algorithm>

#include "engine/core/context_instance.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphic.h"

namespace tg {

namespace {

constexpr const char* kTemplate = "StyleManager/StyleManager";
constexpr const char* kThemeDocument = "StyleManager/theme";

int Channel(float value) {
  // 0.5 x 255 = 127.5 becomes 128, the even neighbour; 1.2 would give 306 and is held to 255.
  return std::clamp(engine::mathf::RoundToInt(static_cast<double>(value) * 255), 0, 255);
}

void BuildTemplate(engine::GameObject& root) {
  auto* manager = root.AddComponent<StyleManager>();
  manager->loadStyle = engine::Resources::LoadText(kThemeDocument).value_or("");
  // A document that does not parse leaves currentStyle empty, and themed graphics then turn
  // transparent.
  if (auto theme = ParseStyle(manager->loadStyle)) manager->currentStyle = std::move(*theme);
}

}  // namespace

HexColor::HexColor(engine::Color color)
    : r(Channel(color.r)), g(Channel(color.g)), b(Channel(color.b)), a(Channel(color.a)) {}

engine::Color HexColor::ToColor() const {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
          static_cast<float>(a) / 255};
}

std::optional<std::vector<Style2>> ParseStyle(std::string_view document) {
  std::optional<StyleData> data = engine::FromJson<StyleData>(document);
  if (!data) return std::nullopt;
  std::vector<Style2> style;
  for (const StyleHex& item : data->style) style.push_back({item.element, item.color.ToColor()});
  return style;
}

StyleManager& StyleManager::Instance() {
  if (StyleManager* m = engine::ContextInstance<StyleManager>::Find()) return *m;
  engine::Resources::RegisterTemplate(kTemplate, BuildTemplate);
  engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
  engine::DontDestroyOnLoad(go);
  return *go->GetComponent<StyleManager>();
}

void StyleManager::Awake() {
  // Instance finds the manager through this claim, so later calls do not build a second one.
  engine::ContextInstance<StyleManager>::Claim(this);
}

void StyleManager::OnDestroy() {
  engine::ContextInstance<StyleManager>::Clear(this);
}

Style2 StyleManager::GetStyleForElement(StyleElement::Element element) const {
  for (const Style2& style : currentStyle)
    if (style.element == element) return style;
  return {StyleElement::Element::none, engine::Color::clear()};
}

void StyleManager::ExportStyle() const {
  StyleData data{"exampleName", {}};
  for (const Style2& style : currentStyle) data.style.push_back({style.element, HexColor(style.color)});
  engine::Log::Info(engine::ToJson(data));
}

void StyleManager::LoadStyle() {
  std::optional<std::vector<Style2>> theme = ParseStyle(loadStyle);
  if (!theme) {
    engine::Log::Error("StyleManager: the theme document does not read");
    return;
  }
  currentStyle = std::move(*theme);
  // Moves along with the theme, or the next OnValidate would shift the colours of the old one.
  refStyle = currentStyle;
  onChangeStyle.Invoke();
}

void StyleManager::OnValidate() {
  // Starting from refStyle keeps repeated calls from adding up: a channel of 0.5 with an
  // adjustment of 0.2 and k = 0.5 gives 0.6 each time. Entries beyond the shorter list stay as
  // they are.
  const size_t n = std::min(refStyle.size(), currentStyle.size());
  for (size_t i = 0; i < n; ++i) {
    const engine::Color& ref = refStyle[i].color;
    currentStyle[i].color = {ref.r + adjustColor.r * k, ref.g + adjustColor.g * k, ref.b + adjustColor.b * k,
                             ref.a};
  }
  onChangeStyle.Invoke();
}

void StyleManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
    onChangeStyle.Invoke();
    ExportStyle();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) LoadStyle();
}

// --- StyleElement ------------------------------------------------------------------------------------

void StyleElement::Awake() {
  styleChanged_ = StyleManager::Instance().onChangeStyle.Subscribe(this, [this] { OnStyleChange(); });
}

void StyleElement::OnStyleChange() {
  StyleManager& manager = StyleManager::Instance();
  // A graphic that is gone is skipped; a kind without a theme entry gets transparent black and so
  // disappears.
  for (const StyleElements& e : elements)
    if (engine::Graphic* graphic = e.graphic.get())
      graphic->color = manager.GetStyleForElement(e.element).color;
}

}  // namespace tg
