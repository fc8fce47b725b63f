/*
 * Flattens a subtree into one list with parents before children, then runs each pass over it:
 * backwards to measure, forwards to place. The list is collected once per rebuild, while the
 * components of each object are looked up again in each pass.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace LayoutRebuilder {

namespace {
void Collect(GameObject* g, std::vector<GameObject*>& out) {
  // An inactive object ends the walk here, so its whole subtree is left out.
  if (!g->activeInHierarchy()) return;
  out.push_back(g);
  for (size_t i = 0; i < g->childCount(); ++i) Collect(g->GetChild(i), out);
}

template <class T>
std::vector<T*> Enabled(const GameObject* g) {
  std::vector<T*> out;
  for (const auto& c : g->components())
    if (c->isActiveAndEnabled())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

void Calculate(const std::vector<GameObject*>& nodes, bool horizontal) {
  // Backwards, the list reaches each child before its parent, so a group adds up sizes its
  // children have already worked out.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    for (ILayoutElement* e : Enabled<ILayoutElement>(*it))
      horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

void Control(const std::vector<GameObject*>& nodes, bool horizontal) {
  for (GameObject* g : nodes) {
    // The partition is stable, so within the self controllers and within the rest the component
    // order still decides who runs first.
    std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(g);
    // Self controllers first: a fitter sizes the rect its group then fills.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
      return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    });
    for (ILayoutController* c : controllers) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
  }
}
}  // namespace

void ForceRebuildLayoutImmediate(RectTransform& rect) {
  std::vector<GameObject*> nodes;
  Collect(&rect.gameObject(), nodes);
  // Happens when the object of the given rect is itself inactive; its rects then stay as they
  // were.
  if (nodes.empty()) return;
  Calculate(nodes, true);
  Control(nodes, true);
  Calculate(nodes, false);
  Control(nodes, false);
}

void MarkLayoutForRebuild() {
  // Without a UI system yet there is nothing built to invalidate.
  if (Engine* e = Engine::Find())
    if (UiSystem* ui = e->FindService<UiSystem>()) ui->MarkLayoutDirty();
}

}  // namespace LayoutRebuilder

}  // namespace engine
