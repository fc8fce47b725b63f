// Pointer events for the UI: one EventSystem per engine context, fed by the first pointer of
// engine::Input.
//
// Each frame, in the Input phase right after the queued input has been applied (a frame hook), the event
// system raycasts the pointer position and delivers, in this order:
//   press   IPointerDown (bubbling to the nearest object that handles it; failing that, the pointer
//           press is the nearest click handler), IInitializePotentialDrag on the nearest drag handler;
//   release IPointerUp to the pressed object, IPointerClick to it when the release is over the same
//           handler and no drag started, IEndDrag when dragging;
//   move    IPointerExit / IPointerEnter for every object left / entered (the hit object and its parents);
//   drag    IBeginDrag once the pointer is pixelDragThreshold pixels from the press (the pressed object
//           then gets its IPointerUp and no click), then IDrag on every move.
// "Nearest" walks from the hit object up its parents to the first one with an active, enabled component
// implementing the handler; every such component on that object gets the call. Handlers run inside the
// frame's Input phase.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;

enum class InputButton { Left, Right, Middle };

// One UI element under a point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  int sortingOrder = 0;
  int depth = 0;  // draw index: higher is drawn later, on top
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool isValid() const { return gameObject.alive(); }
};

class PointerEventData {
 public:
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 delta;          // since the last frame
  Vector2 pressPosition;  // where the press happened
  Vector2 scrollDelta;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the object under the pointer that got the last enter
  Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;  // the drag handler of the press
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // a potential-drag handler may clear it
  int clickCount = 0;
  double clickTime = 0;  // unscaled time of the last press

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

namespace ExecuteEvents {
// The active, enabled components of `object` that implement H.
template <class H>
std::vector<H*> HandlersOn(const GameObject* object);
// `object` or its nearest parent with such a handler; null when none.
template <class H>
GameObject* GetEventHandler(GameObject* object);
// Calls `fn` on every handler of `object`; false when it has none.
template <class H>
bool Execute(GameObject* object, PointerEventData& data, void (H::*fn)(PointerEventData&));
// Execute on the nearest handler; returns the object that handled it.
template <class H>
GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, void (H::*fn)(PointerEventData&));
}  // namespace ExecuteEvents

class EventSystem {
 public:
  explicit EventSystem(Engine& engine);

  // The current context's event system.
  static EventSystem& Current();

  int pixelDragThreshold = 10;
  // false: no events are delivered (raycasts still answer).
  bool sendEvents = true;

  // Every raycast target under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
  // A raycast target is under the first pointer now.
  bool IsPointerOverGameObject() const;

  // A scroll-wheel step for the next frame (the backend calls it; the Input phase delivers IScroll to the
  // nearest scroll handler under the pointer).
  void QueueScroll(Vector2 delta);

  // The first pointer's state as the last frame left it.
  const PointerEventData& pointer() const { return data_; }

  // The frame's pointer processing (the Input-phase hook).
  void Process();

 private:
  void HandlePointerExitAndEnter(GameObject* target);
  void ProcessPress(GameObject* current);
  void ProcessRelease(GameObject* current);
  void ProcessDrag();

  Engine& engine_;
  PointerEventData data_;
  Vector2 lastPosition_;
  bool hasPosition_ = false;
  Vector2 queuedScroll_;
};

}  // namespace engine

#include "engine/ui/event_system_impl.h"
