// Pointer events as callback lists on one object, for code that wires handlers at run time instead of
// deriving a component. Like any handler it takes every event kind it offers for its object.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace engine {

// The values index the events_ array and Count sizes it, so a new kind goes before Count and also
// needs an override that raises it.
enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
  Count
};

// Implementing a handler interface is enough to be found by GetEventHandler, whether or not a
// callback is registered. A trigger on a child of a Button therefore takes the press and the
// click, and the Button's onClick stays silent. It also becomes the drag handler of a press on it,
// so moving past the drag threshold cancels the click.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
 public:
  // Returns the live list for that kind, to which callers add their callbacks. Count is not a
  // valid argument: it would index one past the end.
  Event<PointerEventData&>& on(EventTriggerType type) { return events_[static_cast<int>(type)]; }

  void OnPointerEnter(PointerEventData& d) override { Raise(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Raise(EventTriggerType::PointerExit, d); }
  void OnPointerDown(PointerEventData& d) override { Raise(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Raise(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Raise(EventTriggerType::PointerClick, d); }
  void OnInitializePotentialDrag(PointerEventData& d) override {
    Raise(EventTriggerType::InitializePotentialDrag, d);
  }
  void OnBeginDrag(PointerEventData& d) override { Raise(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Raise(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Raise(EventTriggerType::EndDrag, d); }
  void OnScroll(PointerEventData& d) override { Raise(EventTriggerType::Scroll, d); }

 private:
  // Each override lands here with its own kind, and the callbacks get the same event data object
  // as other handlers.
  void Raise(EventTriggerType type, PointerEventData& d) { events_[static_cast<int>(type)].Invoke(d); }
  Event<PointerEventData&> events_[static_cast<int>(EventTriggerType::Count)];
};

}  // namespace engine
