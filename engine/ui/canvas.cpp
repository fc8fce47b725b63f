/*
 * Derives scale, sorting order and visibility of a canvas by walking up its parents on each call,
 * so a reparented canvas answers by its new place at once. Scale comes from the topmost canvas and
 * its reference settings, whichever canvas is asked. PlaceRoot applies that scale to a root's
 * transform and leaves nested canvases alone.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace Camera {
Vector3 ScreenToWorldPoint(Vector2 screen) {
  return {screen.x, screen.y, 0};
}
Vector2 WorldToScreenPoint(Vector3 world) {
  return {world.x, world.y};
}
}  // namespace Camera

// Blending the logarithms makes doubling and halving weigh the same. A 2160 x 1920 screen against
// 1080 x 1920 gives logs 1 and 0, so match 0.5 yields 2^0.5, about 1.41. A zero or negative
// dimension returns 1, as it has no usable logarithm.
float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(mathf::Lerp(logWidth, logHeight, match));
}

void Canvas::ForceUpdateCanvases() {
  UiSystem::Current().Prepare();
}

namespace {
Canvas* ParentCanvas(const GameObject* object) {
  for (GameObject* g = object->parent(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>()) return c;
  return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
  return ParentCanvas(gameObject()) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = ParentCanvas(c->gameObject())) c = p;
  return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  return ScaleFactorFor(Screen::size(), root->referenceResolution, root->matchWidthOrHeight);
}

// Recursion climbs until a canvas overrides sorting or has no canvas above it.
int Canvas::renderOrder() const {
  if (overrideSorting) return sortingOrder;
  Canvas* p = ParentCanvas(gameObject());
  return p ? p->renderOrder() : sortingOrder;
}

bool Canvas::visible() const {
  if (!gameObject()->activeInHierarchy()) return false;
  for (const GameObject* g = gameObject(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>(); c && !c->enabled()) return false;
  return true;
}

void Canvas::Awake() {
  UiSystem::Current();
  PlaceRoot();
}

void Canvas::OnEnable() {
  PlaceRoot();
  UiSystem::Current().MarkLayoutDirty();
}

void Canvas::PlaceRoot() {
  if (!isRootCanvas()) return;
  float s = scaleFactor();
  Vector2 screen = Screen::size();
  RectTransform& t = transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(screen / s);
  RectTransform* parent = t.parent();
  Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
  // Dividing by the parent's scale cancels it: s = 0.5 under a parent scaled by 2 gives local
  // 0.25. A zero parent scale would divide by zero, so the value is kept as it is.
  auto div = [](float a, float b) { return b == 0 ? a : a / b; };
  t.SetLocalScale({div(s, ps.x), div(s, ps.y), div(1, ps.z)});
  t.SetWorldRotationZ(0);
  t.SetPosition({screen.x / 2, screen.y / 2, 0});
}

}  // namespace engine
