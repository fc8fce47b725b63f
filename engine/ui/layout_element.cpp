/*
 * Stores one object's layout wishes and answers what its enabled components ask for together. The
 * setters go through LayoutRebuilder::SetInput, so setting an equal value costs no rebuild. The
 * LayoutUtility queries pick a getter by axis, 0 for width and otherwise height, and hand it to
 * Property, which settles priorities.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>
#include <climits>

#include "engine/scene/game_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool v) {
  LayoutRebuilder::SetInput(ignoreLayout_, v);
}
void LayoutElement::SetMinWidth(float v) {
  LayoutRebuilder::SetInput(minWidth_, v);
}
void LayoutElement::SetPreferredWidth(float v) {
  LayoutRebuilder::SetInput(preferredWidth_, v);
}
void LayoutElement::SetFlexibleWidth(float v) {
  LayoutRebuilder::SetInput(flexibleWidth_, v);
}
void LayoutElement::SetMinHeight(float v) {
  LayoutRebuilder::SetInput(minHeight_, v);
}
void LayoutElement::SetPreferredHeight(float v) {
  LayoutRebuilder::SetInput(preferredHeight_, v);
}
void LayoutElement::SetFlexibleHeight(float v) {
  LayoutRebuilder::SetInput(flexibleHeight_, v);
}
void LayoutElement::SetLayoutPriority(int v) {
  LayoutRebuilder::SetInput(layoutPriority_, v);
}

// Enabling or disabling changes what Property and TakesPartInLayout count without touching a
// field, so no setter would mark the layout dirty.
void LayoutElement::OnEnable() {
  LayoutRebuilder::MarkLayoutForRebuild();
}
void LayoutElement::OnDisable() {
  LayoutRebuilder::MarkLayoutForRebuild();
}

namespace LayoutUtility {

namespace {
using Getter = float (ILayoutElement::*)() const;

float Property(const RectTransform& rect, Getter get) {
  int best = INT_MIN;
  float value = 0;
  for (const auto& c : rect.gameObject().components()) {
    if (!c->isActiveAndEnabled()) continue;
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e) continue;
    int priority = e->layoutPriority();
    if (priority < best) continue;
    float v = (e->*get)();
    // Skipping before best is raised lets an unset value fall through to a lower priority: -1 at
    // priority 1 and 80 at priority 0 give 80, in either component order.
    if (v < 0) continue;
    if (priority > best) {
      best = priority;
      value = v;
    } else {
      value = std::max(value, v);
    }
  }
  return value;
}
}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
  return Property(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
  float preferred =
      Property(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight);
  // The two values may come from different components, so preferred can be the smaller: min 50 and
  // preferred 30 give 50.
  return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
  return Property(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight);
}

bool TakesPartInLayout(const RectTransform& rect) {
  const GameObject& g = rect.gameObject();
  if (!g.activeInHierarchy()) return false;
  for (const auto& c : g.components()) {
    if (!c->isActiveAndEnabled()) continue;
    // One enabled ignorer that says yes is enough, whatever its priority or the other components
    // say.
    if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get()); i && i->ignoreLayout()) return false;
  }
  return true;
}

}  // namespace LayoutUtility

}  // namespace engine
