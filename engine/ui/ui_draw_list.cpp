/*
 * Turns the active canvases into a flat, back-to-front stream of draw items. Visit brings layouts
 * up to date, gathers the canvases that sort on their own, orders them and walks each one's
 * hierarchy. On the way down Walk carries the canvas-group effect and the clip box, and Emit
 * combines them with a graphic's rect, transform and colours into one item. The item is a local
 * passed by reference, so a visitor that keeps it must copy it, as Collect does.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Maps the origin and the two unit points, then subtracts the origin to get the axes. With scale 2
// and origin (100, 50), the x point lands on (102, 50), giving a = 2 and b = 0.
Affine2 Affine2::LocalToWorld(const RectTransform& rect) {
  Vector3 o = rect.TransformPoint({0, 0, 0});
  Vector3 x = rect.TransformPoint({1, 0, 0});
  Vector3 y = rect.TransformPoint({0, 1, 0});
  return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

Color UiDrawItem::RunColor(const TextRun& run) const {
  if (!run.color) return color;
  const Color& c = *run.color;
  return {c.r * multiplier.r, c.g * multiplier.g, c.b * multiplier.b, c.a * multiplier.a};
}

namespace {
using Clip = std::optional<Rect>;

// Disjoint boxes give an empty rect rather than a negative size: spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The screen box a mask on `g` clips its children to; none without an enabled mask.
Clip MaskRect(const GameObject* g) {
  bool masks = false;
  for (RectMask2D* m : g->GetComponents<RectMask2D>()) masks = masks || m->isActiveAndEnabled();
  for (Mask* m : g->GetComponents<Mask>())
    if (m->isActiveAndEnabled())
      if (Graphic* gr = g->GetComponent<Graphic>(); gr && gr->isActiveAndEnabled()) masks = true;
  if (!masks) return std::nullopt;
  // The clip is the axis-aligned box around the four corners, so for a rotated mask it is larger
  // than the mask itself.
  auto corners = g->transform().GetWorldCorners();
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// No value means unclipped, which differs from an empty rect, where nothing shows.
Clip Combine(const Clip& a, const Clip& b) {
  if (!a) return b;
  if (!b) return a;
  return Intersect(*a, *b);
}

// A canvas that sorts on its own is walked from its own object, so the masks of its ancestors have
// to be gathered here.
Clip ClipAbove(const GameObject* g) {
  Clip clip;
  for (const GameObject* p = g->parent(); p; p = p->parent()) clip = Combine(clip, MaskRect(p));
  return clip;
}

void CollectSorting(GameObject* g, std::vector<Canvas*>& out) {
  if (!g->activeInHierarchy()) return;
  // Goes on below a canvas it finds, since overriding canvases may be nested at any depth; parents
  // are added before their children.
  if (Canvas* c = g->GetComponent<Canvas>(); c && (c->overrideSorting || c->isRootCanvas())) out.push_back(c);
  for (size_t i = 0; i < g->childCount(); ++i) CollectSorting(g->GetChild(i), out);
}

class Walker {
 public:
  Walker(const std::function<void(const UiDrawItem&)>& visit) : visit_(visit) {}

  void Canvas(const engine::Canvas& canvas) {
    const GameObject* g = canvas.gameObject();
    canvas_ = &canvas;
    order_ = canvas.renderOrder();
    CanvasGroup::Effect above = g->parent() ? CanvasGroup::EffectOn(g->parent()) : CanvasGroup::Effect{};
    Walk(g, above, ClipAbove(g), true);
  }

 private:
  void Walk(const GameObject* g, const CanvasGroup::Effect& parentEffect, const Clip& clip, bool start) {
    if (!g->activeInHierarchy()) return;
    // The starting canvas is exempt, or an overriding one would reject itself. A nested canvas
    // that is enabled and does not override is drawn inline as part of this one.
    if (!start)
      if (engine::Canvas* nested = g->GetComponent<engine::Canvas>())
        if (nested->overrideSorting || !nested->enabled()) return;  // drawn on its own, or hidden
    CanvasGroup::Effect effect = CanvasGroup::Apply(parentEffect, g);
    bool hideGraphic = false;
    // A hidden mask graphic is still emitted, with drawn false, so that pointers can hit it.
    for (Mask* m : g->GetComponents<Mask>())
      hideGraphic = hideGraphic || (m->isActiveAndEnabled() && !m->showMaskGraphic);
    for (const auto& c : g->components()) {
      auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (graphic && graphic->isActiveAndEnabled()) Emit(*graphic, effect, clip, !hideGraphic);
    }
    // Applied after this object's own graphics were emitted: a mask clips its children, not
    // itself.
    Clip inner = Combine(clip, MaskRect(g));
    for (size_t i = 0; i < g->childCount(); ++i) Walk(g->GetChild(i), effect, inner, false);
  }

  void Emit(const Graphic& graphic, const CanvasGroup::Effect& effect, const Clip& clip, bool drawn) {
    UiDrawItem item;
    item.graphic = &graphic;
    item.image = dynamic_cast<const Image*>(&graphic);
    item.text = dynamic_cast<const Text*>(&graphic);
    item.kind = item.image ? UiDrawKind::Image : item.text ? UiDrawKind::Text : UiDrawKind::Other;
    item.object = graphic.gameObject();
    item.canvas = canvas_;
    const RectTransform& t = graphic.transform();
    item.rect = t.rect();
    item.toScreen = Affine2::LocalToWorld(t);
    const Rect& r = item.rect;
    item.corners = {item.toScreen.Apply({r.xMin(), r.yMin()}), item.toScreen.Apply({r.xMin(), r.yMax()}),
                    item.toScreen.Apply({r.xMax(), r.yMax()}), item.toScreen.Apply({r.xMax(), r.yMin()})};
    // The length of the mapped y axis, which rotation does not change: at scale 2 turned by 90
    // degrees, c = -2 and d = 0 still give 2, and the atan2 below gives 90.
    item.pixelScale = std::hypot(item.toScreen.c, item.toScreen.d);
    item.rotation = std::atan2(item.toScreen.b, item.toScreen.a) * mathf::kRad2Deg;
    item.alpha = effect.alpha;
    item.color = graphic.drawColor();
    item.color.a *= effect.alpha;
    // Leaves out the text's own colour, because a markup colour replaces it. A tint alpha of 0.5
    // under a group alpha of 0.5 gives 0.25.
    item.multiplier = graphic.tint;
    item.multiplier.a *= effect.alpha;
    item.drawn = drawn;
    item.clipped = clip.has_value();
    if (clip) item.clip = *clip;
    item.blocksRaycasts = effect.blocksRaycasts;
    item.sortingOrder = order_;
    // Not reset between canvases, so depth is unique over the whole visit.
    item.depth = depth_++;
    visit_(item);
  }

  const std::function<void(const UiDrawItem&)>& visit_;
  const engine::Canvas* canvas_ = nullptr;
  int order_ = 0;
  int depth_ = 0;
};
}  // namespace

void UiTraversal::Visit(const std::function<void(const UiDrawItem&)>& visit) {
  Engine& engine = Engine::Current();
  engine.Service<UiSystem>().Prepare();
  std::vector<Canvas*> canvases;
  SceneManager& scenes = engine.scenes();
  for (Scene* scene : {&scenes.activeScene(), &scenes.keptScene()})
    for (GameObject* root : scene->rootObjects()) CollectSorting(root, canvases);
  // Stable, so canvases of equal order keep their hierarchy order, with the active scene before
  // the kept one.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->renderOrder() < b->renderOrder(); });
  Walker walker(visit);
  for (const Canvas* c : canvases)
    if (c->visible()) walker.Canvas(*c);
}

std::vector<UiDrawItem> UiTraversal::Collect() {
  std::vector<UiDrawItem> out;
  Visit([&](const UiDrawItem& item) { out.push_back(item); });
  return out;
}

}  // namespace engine
