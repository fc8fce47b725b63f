/*
 * Turns the first pointer's state into UI events once per frame. Process raycasts the position,
 * then runs press, release, hover, drag and scroll against the topmost hit, sharing one
 * PointerEventData that persists between frames. A press records its target and drag handler
 * there; later frames read them to decide on click, drag and release. Handlers may destroy
 * objects, so targets are held as Ref and read again after each call that can run user code.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr double kDoubleClickSeconds = 0.3;

// Inverts the affine map by its determinant. With a = d = 2, b = c = 0 and a translation of (100,
// 100), screen (110, 120) becomes (10, 20) after the shift and local (5, 10).
bool ScreenToLocal(const Affine2& m, Vector2 screen, Vector2& local) {
  float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-9f) return false;  // scaled to nothing: cannot be hit
  float px = screen.x - m.tx, py = screen.y - m.ty;
  local = {(m.d * px - m.c * py) / det, (-m.b * px + m.a * py) / det};
  return true;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* g) {
  return std::any_of(list.begin(), list.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
}
}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

EventSystem& EventSystem::Current() {
  return UiSystem::Current().events();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<UiDrawItem> items = UiTraversal::Collect();
  std::vector<RaycastResult> out;
  // Items are walked from last drawn to first, which is what puts the topmost hit at the front for
  // Process.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    if (it->clipped && !it->clip.Contains(screen)) continue;
    // The point is tested in the graphic's own space, so rotated and scaled rects are hit exactly
    // rather than by their screen bounds.
    Vector2 local;
    if (!ScreenToLocal(it->toScreen, screen, local) || !it->rect.Contains(local)) continue;
    RaycastResult r;
    r.gameObject = Ref<GameObject>(it->object);
    r.graphic = Ref<Graphic>(it->graphic);
    r.sortingOrder = it->sortingOrder;
    r.depth = it->depth;
    r.screenPosition = screen;
    r.worldPosition = {screen.x, screen.y, 0};
    out.push_back(r);
  }
  return out;
}

bool EventSystem::IsPointerOverGameObject() const {
  const InputState& in = engine_.input();
  return in.pointerPresent() && !RaycastAll(in.pointerPosition()).empty();
}

void EventSystem::QueueScroll(Vector2 delta) {
  queuedScroll_ += delta;
}

void EventSystem::Process() {
  const InputState& in = engine_.input();
  // The queue is emptied before any early return, so scroll that arrives with no pointer present
  // is dropped instead of surfacing in a later frame.
  Vector2 scroll = std::exchange(queuedScroll_, Vector2{});
  bool down = in.pointerDown(), up = in.pointerUp();
  if (!in.pointerPresent() && !down && !up) return;
  Vector2 pos = in.pointerPosition();
  // The first position seen has no predecessor; a zero delta keeps it from looking like a jump
  // from the origin.
  data_.delta = hasPosition_ ? pos - lastPosition_ : Vector2{};
  data_.position = pos;
  data_.scrollDelta = scroll;
  lastPosition_ = pos;
  hasPosition_ = true;
  // Position tracking above runs even while events are off, so switching them back on does not
  // produce one large delta.
  if (!sendEvents) return;

  std::vector<RaycastResult> hits = RaycastAll(pos);
  data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  Ref<GameObject> current = data_.pointerCurrentRaycast.gameObject;
  // A release and a new press in one frame: the old press ends first.
  bool releaseFirst = down && up && in.pointerHeld();
  if (releaseFirst) ProcessRelease(current.get());
  if (down) ProcessPress(current.get());
  // Both edges with the pointer no longer held mean a tap inside one frame: the press has just
  // run, and this release completes it.
  if (up && !releaseFirst) ProcessRelease(current.get());
  HandlePointerExitAndEnter(current.get());
  ProcessDrag();
  if (data_.IsScrolling() && current)
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(current.get(), data_, &IScrollHandler::OnScroll);
}

void EventSystem::ProcessPress(GameObject* current) {
  PointerEventData& d = data_;
  d.eligibleForClick = true;
  // With a zero delta ProcessDrag does nothing in the press frame, so the jump of a touch to its
  // landing point is not taken for a drag.
  d.delta = {};
  d.dragging = false;
  // Restored for each press, since a potential-drag handler may have cleared it for the last one.
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  Ref<GameObject> hit(current);
  // A touch has no hover before it lands: enter first, so the pressed state shows.
  HandlePointerExitAndEnter(hit.get());
  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit.get(), d, &IPointerDownHandler::OnPointerDown);
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get());
  double now = engine_.time().unscaledTime;
  // The gap is measured from the previous press, not from the first of a series. Presses on one
  // object at 10.0, 10.2 and 10.6 seconds count 1, 2 and then 1 again. The count changes after
  // OnPointerDown has run, so that handler still sees the old value.
  if (pressed && pressed == d.lastPress.get() && now - d.clickTime < kDoubleClickSeconds) {
    ++d.clickCount;
  } else {
    d.clickCount = 1;
  }
  d.clickTime = now;
  d.pointerPress = Ref<GameObject>(pressed);
  d.rawPointerPress = hit;
  // The drag handler is looked up separately from the pressed object, so a button inside a
  // draggable parent can take the press while the parent takes the drag.
  d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit.get()));
  if (GameObject* drag = d.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessRelease(GameObject* current) {
  PointerEventData& d = data_;
  Ref<GameObject> hit(current);
  if (GameObject* pressed = d.pointerPress.get())
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get());
  // Read again because OnPointerUp may have destroyed the object.
  GameObject* pressed = d.pointerPress.get();
  // A release over a different click handler, or after a drag has begun, gives no click.
  if (pressed && pressed == clickHandler && d.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(pressed, d, &IPointerClickHandler::OnPointerClick);
  d.eligibleForClick = false;
  // The next press compares against this to count repeated clicks.
  if (d.pointerPress) d.lastPress = d.pointerPress;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
  d.dragging = false;
  d.pointerDrag.reset();
}

// Moves the hover state to the target and its parents. Going from one child to its sibling exits
// the first and enters the second, while their shared parent stays hovered and gets neither call.
// A null target leaves everything.
void EventSystem::HandlePointerExitAndEnter(GameObject* target) {
  PointerEventData& d = data_;
  // The shortcut needs a live target: with null, objects still in hovered must get their exit.
  if (target && d.pointerEnter.get() == target) return;
  // The chain is captured before any handler runs, because handlers may destroy objects or change
  // parents.
  std::vector<Ref<GameObject>> chain;
  for (GameObject* g = target; g; g = g->parent()) chain.emplace_back(g);
  // Leave what is no longer under the pointer, deepest first; then enter the new, deepest first.
  std::vector<Ref<GameObject>> left;
  for (const Ref<GameObject>& h : d.hovered)
    if (h && !Contains(chain, h.get())) left.push_back(h);
  std::vector<Ref<GameObject>> previous = std::move(d.hovered);
  d.hovered.clear();
  d.pointerEnter = Ref<GameObject>(target);
  for (const Ref<GameObject>& h : left)
    if (GameObject* g = h.get())
      ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
  for (const Ref<GameObject>& c : chain) {
    GameObject* g = c.get();
    if (!g) continue;
    d.hovered.push_back(c);
    if (!Contains(previous, g))
      ExecuteEvents::Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter);
  }
}

void EventSystem::ProcessDrag() {
  PointerEventData& d = data_;
  GameObject* drag = d.pointerDrag.get();
  if (!drag || !d.IsPointerMoving()) return;
  Ref<GameObject> dragRef(drag);
  if (!d.dragging) {
    Vector2 moved = d.position - d.pressPosition;
    float threshold = static_cast<float>(pixelDragThreshold);
    // Squared lengths avoid a root. With the default of 10 pixels, a move of (6, 7) gives 85 < 100
    // and waits, while (6, 8) gives 100 and starts the drag.
    if (d.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
    // Set after OnBeginDrag, so that handler still sees dragging as false.
    d.dragging = true;
    // A drag is never a click.
    d.eligibleForClick = false;
  }
  GameObject* pressed = d.pointerPress.get();
  // A pressed object that is also the drag handler keeps its press until the real release; a
  // different one is released here.
  if (pressed && pressed != dragRef.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
    d.lastPress = d.pointerPress;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  // The frame that starts a drag also delivers its first OnDrag, unless OnBeginDrag or OnPointerUp
  // destroyed the object.
  if (GameObject* g = dragRef.get()) ExecuteEvents::Execute<IDragHandler>(g, d, &IDragHandler::OnDrag);
}

}  // namespace engine
