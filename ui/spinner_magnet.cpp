/*
 * Runs an endless column of recycled elements. Setup counts the values and starts SetupRoutine,
 * which rebuilds the children over two frames, sets inited and raises onSetup; until then
 * LateUpdate does nothing. Each later frame turns a drag into realY, rebuilds the layout, focuses
 * and scales the elements, moves the content while magneting is on, and recycles an end element.
 * Dragging, gliding and auto scrolling share realY, a distance per frame. The SpinnerWheel
 * functions do the index arithmetic for labelling the elements.
 */
#include "ui/spinner_magnet.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui/ui_build.h"

namespace tg {

namespace {

// Sibling index of the child nearest `magnet`; the first of equals wins.
int NearestChild(const engine::RectTransform& content, const engine::RectTransform& magnet, float k) {
  int nearest = 0;
  float best = 0;
  for (size_t i = 0; i < content.childCount(); ++i) {
    float d = engine::Vector3::Distance(magnet.position(), content.GetChild(i)->position()) * k;
    if (i == 0 || d < best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

}  // namespace

void SpinnerMagnet::OnEnable() {
  HookDragEvents();
}

// Without a scroll view the flag stays false, so a later call can try again; once set, it keeps a
// re-enable from hooking the drag handlers twice.
void SpinnerMagnet::HookDragEvents() {
  if (triggerHooked_) return;
  engine::ScrollRect* scroll = _scroll.get();
  if (!scroll) return;
  triggerHooked_ = true;
  if (auto* old = scroll->GetComponent<engine::EventTrigger>()) engine::DestroyImmediate(old);
  auto* trigger = scroll->gameObject()->AddComponent<engine::EventTrigger>();
  trigger->on(engine::EventTriggerType::BeginDrag).Add(this, [this](engine::PointerEventData&) {
    OnStartDrag();
  });
  trigger->on(engine::EventTriggerType::EndDrag).Add(this, [this](engine::PointerEventData&) {
    OnEndDrag();
  });
}

void SpinnerMagnet::Setup(ElementBuilder element, float min, float max, float step) {
  _min = min;
  _max = max;
  _step = step;
  if (step > 0) {
    // The last value index, not the number of values: 1 to 99 in steps of 1 gives 98, and 1 to 10
    // in steps of 2 gives 4 (1, 3, 5, 7, 9).
    allElements = static_cast<int>((max - min) / step);
  } else {
    engine::Log::Warning("SpinnerMagnet: a step of 0 or less shows a single value");
    allElements = 0;
  }
  allElements = std::max(0, allElements);
  inited = false;
  HookDragEvents();  // the scroll view may have been given after the first enable
  StartRoutine(SetupRoutine(std::move(element)));
}

engine::Routine SpinnerMagnet::SetupRoutine(ElementBuilder element) {
  engine::GameObject* c = content.get();
  if (!c) co_return;
  while (c->transform().childCount() > 0) engine::DestroyImmediate(&c->transform().GetChild(0)->gameObject());
  // Both may point at a child destroyed just above, so they must not outlive it.
  onFocusedElement = oldOnFocusedElement_ = nullptr;
  engine::Canvas::ForceUpdateCanvases();
  co_await engine::NextFrame();

  c = content.get();
  engine::ScrollRect* scroll = _scroll.get();
  if (!c || !element) co_return;
  const float viewHeight = scroll ? scroll->transform().rect().height : 0;
  std::vector<engine::RectTransform*> elements;
  engine::GameObject* first = element(c);
  // The first element is built ahead of the loop to measure it and then serves as element 0. A
  // view 200 high with elements of 50 gives 4 + 2 = 6 elements.
  elSize = first ? first->transform().sizeDelta().y : 0;
  // Without a height the column cannot be measured: show the spares only.
  needElements = (elSize > 0 ? engine::mathf::RoundToInt(viewHeight / elSize) : 0) + 2;
  added = 2;
  for (int i = 0; i < needElements; ++i) {
    engine::GameObject* e = i == 0 ? first : element(c);
    if (!e) continue;
    e->SetParent(c, false);
    e->SetActive(true);
    e->SetName(std::to_string(i));
    elements.push_back(&e->transform());
  }
  co_await engine::NextFrame();

  c = content.get();
  engine::GameObject* m = magnet.get();
  if (!c) co_return;
  engine::Vector2 p = c->transform().anchoredPosition();
  // Starts midway between 0 and 2 x elSize, the limits at which CheckAndSwap recycles, so there is
  // room to move either way.
  c->transform().SetAnchoredPosition({p.x, elSize});
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(c->transform());
  addIndexToCenter = m ? NearestChild(c->transform(), m->transform(), 1) : 0;
  inited = true;
  scrollElements = static_cast<int>(c->transform().childCount());
  onSetup.Invoke(elements);
}

int SpinnerMagnet::GetValueByIndex(int index) const {
  int j = index + currentIndex;
  // Wraps once past the last index. With values 1 to 99 in steps of 1 and currentIndex 97, element
  // 3 gives 100, which wraps to 1 and shows 2.
  if (j > allElements) j -= allElements + 1;
  const int step = static_cast<int>(_step);
  return reverse ? static_cast<int>(_max) - j * step : static_cast<int>(_min) + j * step;
}

engine::RectTransform* SpinnerMagnet::GetElement(int i) const {
  engine::GameObject* c = content.get();
  if (!c || i < 0 || static_cast<size_t>(i) >= c->transform().childCount()) return nullptr;
  return c->transform().GetChild(static_cast<size_t>(i));
}

void SpinnerMagnet::MoveContent(float offset) {
  if (engine::GameObject* c = content.get()) {
    engine::Vector2 p = c->transform().anchoredPosition();
    c->transform().SetAnchoredPosition({p.x, p.y + offset});
  }
}

void SpinnerMagnet::OnStartDrag() {
  onDrag.Invoke();
  lastInput_ = {0, PointerAxis()};
  drag = true;
}

float SpinnerMagnet::PointerAxis() const {
  engine::Vector2 p = engine::Input::mousePosition();
  return horizontalSpinner ? p.x : p.y;
}

float SpinnerMagnet::FrameTime() const {
  return static_cast<float>(unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

void SpinnerMagnet::LateUpdate() {
  if (!inited || !content.get()) return;
  if (drag) {
    float p = PointerAxis();
    // Pointer travel since the last frame becomes the speed: 20 x 0.75 = 15, while 40 would give
    // 30 and is held to 25. The last value survives the release and becomes the glide.
    realY = std::clamp(k_drag * (p - lastInput_.y), -maxVelocity, maxVelocity);
    lastInput_ = {0, p};
  }
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content.get()->transform());
  ScaleAndFocus();
  if (magneting) Move();
  CheckAndSwap();
}

void SpinnerMagnet::ScaleAndFocus() {
  engine::GameObject* c = content.get();
  engine::GameObject* m = magnet.get();
  if (!c || !m || c->transform().childCount() == 0) return;
  minDistanceElement = NearestChild(c->transform(), m->transform(), distanceK);
  // With the defaults the scale is 1.4 on the magnet, about 0.93 at distance 100, and 0.7 from 200
  // onwards.
  const float fallOff = scaleK * 200;
  for (size_t i = 0; i < c->transform().childCount(); ++i) {
    engine::RectTransform* child = c->transform().GetChild(i);
    float d = engine::Vector3::Distance(m->transform().position(), child->position()) * distanceK;
    // A zero fall-off would divide by zero: every element is then at its smallest but the focused one.
    float s = fallOff > 0 ? std::max(minScale, maxScale / (d / fallOff + 1)) : (d > 0 ? minScale : maxScale);
    child->SetLocalScale({s, s, 1});
  }
  onFocusedElement = c->transform().GetChild(static_cast<size_t>(minDistanceElement));
  // Compares the element, not its index, because recycling shifts the sibling indices while the
  // same element may stay focused.
  if (onFocusedElement != oldOnFocusedElement_) {
    oldOnFocusedElement_ = onFocusedElement;
    onValueChange.Invoke(minDistanceElement);
  }
}

void SpinnerMagnet::Move() {
  engine::GameObject* c = content.get();
  engine::GameObject* m = magnet.get();
  const float t = FrameTime();
  float pull = 0;
  if (!autoScroll && !drag) {
    // The smoothing time is a multiple of the frame time, 20 frames at breakSpeed 5, so the glide
    // is measured in frames, not in seconds.
    if (realY != 0) realY = SmoothDamp(realY, 0, vel, t * 100 / breakSpeed, t);
    if (m && onFocusedElement) {
      engine::Vector3 a = m->transform().position(), b = onFocusedElement->position();
      pull = magnetK * t * (horizontalSpinner ? a.x - b.x : a.y - b.y) * 5;
    }
  }
  if (c) {
    engine::Vector2 p = c->transform().anchoredPosition();
    c->transform().SetAnchoredPosition({p.x, p.y + pull + realY});
  }
}

void SpinnerMagnet::CheckAndSwap() {
  engine::GameObject* c = content.get();
  if (!c || elSize <= 0 || c->transform().childCount() == 0) return;
  engine::RectTransform& ct = c->transform();
  float y = ct.anchoredPosition().y;
  // Moving the first element to the end shifts the rest up by one height, so y drops to match:
  // with elSize 50, a y of exactly 100 becomes 50. The sign of realY picks the direction, so the
  // magnet's pull alone recycles nothing.
  if (realY > 0 && y >= elSize * added) {
    engine::RectTransform* moved = ct.GetChild(0);
    moved->gameObject().SetAsLastSibling();
    y -= elSize * added * 0.5f - (y - elSize * added);
    ct.SetAnchoredPosition({ct.anchoredPosition().x, y});
    onSwap.Invoke(1, moved);
  }
  if (realY < 0 && y <= 0) {
    engine::RectTransform* moved = ct.GetChild(ct.childCount() - 1);
    moved->gameObject().SetAsFirstSibling();
    ct.SetAnchoredPosition({ct.anchoredPosition().x, elSize});
    onSwap.Invoke(-1, moved);
  }
}

void SpinnerMagnet::AutoScroll(int direction, float speed, int steps) {
  StartRoutine(AutoScrollRoutine(direction, speed, steps));
}

engine::Routine SpinnerMagnet::AutoScrollRoutine(int direction, float speed, int steps) {
  stepCount = 0;
  autoScroll = true;
  // Each change of focus counts as one step. Move applies realY only while magneting is on.
  engine::Subscription counter = onValueChange.Subscribe([this](int) { ++stepCount; });
  while (stepCount < steps && autoScroll) {
    realY = std::clamp(FrameTime() * speed * direction, -1.2f * maxVelocity, 1.2f * maxVelocity);
    co_await engine::NextFrame();
  }
  realY = (direction > 0 ? 1.f : direction < 0 ? -1.f : 0.f) * 0.1f;
  autoScroll = false;
}

// One step of a critically damped spring; currentVelocity carries its state from call to call.
// With x = 0.1, current 10, target 0 and no velocity, e is about 0.905 and the result is (10 + 1)
// x e, about 9.95.
float SpinnerMagnet::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                                float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  if ((target - current > 0) == (result > target)) {
    result = target;
    currentVelocity = 0;
  }
  return result;
}

namespace SpinnerWheel {

// For values 1 to 99 counted upwards with centreOffset 2, value 50 gives 47, since 47 + 2 + 1 =
// 50. Value 1 gives -1, which wraps to 97.
int IndexForValue(const Wheel& wheel, int value) {
  int v = wheel.reverse ? wheel.maxValue - value : value;
  int index = v - wheel.minValue - wheel.centreOffset + 1;
  return index > 0 ? index - 1 : index + wheel.count;
}

int LabelAt(const Wheel& wheel, int index, int i) {
  int j = index + i;
  if (j > wheel.count) j -= wheel.count + 1;
  return wheel.reverse ? wheel.maxValue - j : j + wheel.minValue;
}

Swap OnSwap(const Wheel& wheel, int currentIndex, int d) {
  int cur = currentIndex + d;
  if (d > 0) {
    // Above 1, the label at the end has wrapped. For values 1 to 99 on 5 elements, cur 94 gives k
    // = 1 and label 99; cur 95 gives k = 2 and label 1; cur 99 gives k = 6, so cur becomes 0 and
    // the label 5.
    int k = cur + wheel.visible - wheel.count;
    if (k > 1) {
      int label = wheel.reverse ? wheel.maxValue - k + 2 : k + wheel.minValue - 2;
      if (k > wheel.visible) cur = 0;
      return {cur, label};
    }
    return {cur, wheel.reverse ? wheel.maxValue - wheel.visible - cur + 1
                               : wheel.visible + cur + wheel.minValue - 1};
  }
  if (cur < 0) cur = wheel.count;
  return {cur, wheel.reverse ? wheel.maxValue - cur : wheel.minValue + cur};
}

Wheel ShapeOf(const SpinnerMagnet& spinner, int minValue, int maxValue) {
  Wheel w;
  w.minValue = minValue;
  w.maxValue = maxValue;
  w.reverse = spinner.reverse;
  // Until ScaleAndFocus has measured a focus, the offset found by SetupRoutine is used.
  w.centreOffset = spinner.minDistanceElement > 0 ? spinner.minDistanceElement : spinner.addIndexToCenter;
  w.count = spinner.allElements;
  w.visible = spinner.scrollElements;
  return w;
}

}  // namespace SpinnerWheel

SpinnerMagnet* BuildSpinnerColumn(engine::GameObject* view, float magnetHeight, engine::Color magnetColor) {
  using namespace ui_build;
  float width = view->transform().sizeDelta().x;
  view->AddComponent<engine::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  engine::GameObject* content = Span("Content", view, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {width, 550});
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->SetChildControlHeight(false);
  column->SetChildForceExpandHeight(false);
  scroll->SetContent(&content->transform());
  scroll->SetViewport(&view->transform());
  engine::GameObject* magnet = Place("Magnet", view, {0.5f, 0.5f}, {0, 0}, {width, magnetHeight});
  Picture(magnet, "rounded:0.3", magnetColor);
  engine::GameObject* host = engine::GameObject::Create("SpinnerMagnet", view);
  // Inactive while the component is wired, so OnEnable finds _scroll already set. The owner still
  // has to call Setup, and TurnMagnet(true) for Move to run.
  host->SetActive(false);
  auto* spinner = host->AddComponent<SpinnerMagnet>();
  spinner->_scroll = scroll;
  spinner->content = content;
  spinner->magnet = magnet;
  spinner->unscaledTime = true;
  host->SetActive(true);
  return spinner;
}

}  // namespace tg
