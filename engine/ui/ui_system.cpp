/*
 * Keeps UI layout current and drives pointer events from two frame hooks. Prepare places the root
 * canvases, hashes what each one's layout depends on, and rebuilds only those whose hash differs
 * from the stored key. The layout and measurer versions seed that hash, so raising either one
 * makes every root canvas rebuild at the next Prepare.
 */
#include "engine/ui/ui_system.h"

#include <cstring>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text_measurer.h"

namespace engine {

namespace {
// The result depends on the order of the values, so swapping two children changes the hash.
uint64_t Mix(uint64_t h, uint64_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
uint64_t Mix(uint64_t h, float f) {
  uint32_t bits;
  // Hashes the exact bits; a numeric cast would make 10.2 and 10.4 look the same.
  std::memcpy(&bits, &f, sizeof bits);
  return Mix(h, static_cast<uint64_t>(bits));
}
uint64_t Mix(uint64_t h, Vector2 v) {
  return Mix(Mix(h, v.x), v.y);
}
uint64_t Mix(uint64_t h, ObjectId id) {
  return Mix(h, (static_cast<uint64_t>(id.index) << 32) | id.generation);
}

// What a canvas's layout depends on besides the layout setters: every controller's rect and parent rect,
// and its children (which, whether active, their sizes).
uint64_t LayoutState(Canvas& canvas, uint64_t h) {
  for (ILayoutController* lc : canvas.gameObject()->GetComponentsInChildren<ILayoutController>()) {
    auto* c = dynamic_cast<Component*>(lc);
    if (!c || !c->isActiveAndEnabled()) continue;
    RectTransform& t = c->transform();
    h = Mix(Mix(h, c->id()), t.rect().size());
    if (RectTransform* p = t.parent()) h = Mix(h, p->rect().size());
    for (size_t i = 0; i < t.childCount(); ++i) {
      RectTransform* child = t.GetChild(i);
      h = Mix(Mix(h, child->gameObject().id()), child->sizeDelta());
      h = Mix(h, static_cast<uint64_t>(child->gameObject().activeSelf()));
    }
  }
  return h;
}

void CollectRoots(GameObject* g, std::vector<Canvas*>& out) {
  if (!g->activeInHierarchy()) return;
  // Stops at the first canvas on each path, so canvases nested below it are not roots.
  if (Canvas* c = g->GetComponent<Canvas>()) {
    out.push_back(c);
    return;
  }
  for (size_t i = 0; i < g->childCount(); ++i) CollectRoots(g->GetChild(i), out);
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(std::make_unique<EventSystem>(engine)) {
  inputHook_ = engine_.AddHook(Phase::Input, [this] {
    // Runs before the events so that pointers are tested against this frame's layout.
    Prepare();
    events_->Process();
  });
  lateHook_ = engine_.AddHook(Phase::LateUpdate, [this] { Prepare(); });
}

UiSystem::~UiSystem() {
  engine_.RemoveHook(inputHook_);
  engine_.RemoveHook(lateHook_);
}

UiSystem& UiSystem::Current() {
  return Engine::Current().Service<UiSystem>();
}

const TextMeasurer& UiSystem::measurer() const {
  static const ApproxTextMeasurer fallback;
  return measurer_ ? *measurer_ : fallback;
}

void UiSystem::SetMeasurer(const TextMeasurer* measurer) {
  // Installing the same measurer again must not raise the version, which would force needless
  // rebuilds.
  if (measurer == measurer_) return;
  measurer_ = measurer;
  ++measurerVersion_;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  SceneManager& scenes = engine_.scenes();
  for (Scene* scene : {&scenes.activeScene(), &scenes.keptScene()})
    for (GameObject* root : scene->rootObjects()) CollectRoots(root, out);
  return out;
}

void UiSystem::Prepare() {
  std::vector<Canvas*> roots = RootCanvases();
  for (Canvas* c : roots) c->PlaceRoot();
  // Read once, before the rebuilds: a MarkLayoutDirty during one leaves the stored key on the
  // older version, so the next Prepare rebuilds again.
  uint64_t base = Mix(layoutVersion_, measurerVersion_);
  for (Canvas* c : roots) {
    if (LayoutState(*c, base) == c->layoutKey_) continue;
    LayoutRebuilder::ForceRebuildLayoutImmediate(c->transform());
    // Hashed again because the rebuild itself may change rects and child sizes; keeping the
    // earlier hash would trigger another rebuild next time.
    c->layoutKey_ = LayoutState(*c, base);
  }
}

}  // namespace engine
