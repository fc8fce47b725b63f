// A drum-shaped numeric picker: a short, endless column of recycled elements in a scroll view. The
// element nearest the magnet is focused and drawn largest; after a drag the column glides out and is
// pulled so that an element sits on the magnet. The owner labels the elements (currentIndex, onSwap).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace tg {

class SpinnerMagnet : public engine::Component {
 public:
  // Builds one element under `parent`; its size delta y is the element height.
  using ElementBuilder = std::function<engine::GameObject*(engine::GameObject* parent)>;

  engine::Ref<engine::GameObject> magnet;
  engine::Ref<engine::ScrollRect> _scroll;
  engine::Ref<engine::GameObject> content;
  bool horizontalSpinner = false;
  bool reverse = false;
  bool magneting = false;
  bool unscaledTime = false;
  float maxVelocity = 25;
  float k_drag = 0.75f;
  float breakSpeed = 5;
  float magnetK = 1;
  float minScale = 0.7f;
  float maxScale = 1.4f;
  float scaleK = 1;
  float distanceK = 1;

  // Read by the owner.
  bool inited = false;
  bool drag = false;
  float realY = 0;
  float vel = 0;
  float elSize = 0;
  int needElements = 0;
  int added = 2;
  int minDistanceElement = 0;
  engine::RectTransform* onFocusedElement = nullptr;
  int addIndexToCenter = 0;
  float _min = 0, _max = 0, _step = 0;
  int allElements = 0;
  int scrollElements = 0;
  int currentIndex = 0;
  bool autoScroll = false;
  int stepCount = 0;

  engine::Event<const std::vector<engine::RectTransform*>&> onSetup;
  engine::Event<int, engine::RectTransform*> onSwap;
  engine::Event<int> onValueChange;
  engine::Event<> onDrag;

  void OnEnable() override;
  void LateUpdate() override;

  // The elements exist two frames later; onSetup reports them. A step of 0 or less gives one value.
  void Setup(ElementBuilder element, float min, float max, float step);
  int GetValueByIndex(int index) const;
  engine::RectTransform* GetElement(int i) const;
  void MoveContent(float offset);
  void AutoScroll(int direction, float speed, int steps);
  void UpdateOnFocused() { oldOnFocusedElement_ = nullptr; }
  void TurnMagnet(bool turn) { magneting = turn; }
  void StopAutoScroll() { autoScroll = false; }
  void OnStartDrag();
  void OnEndDrag() { drag = false; }

  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float deltaTime);

 private:
  engine::Routine SetupRoutine(ElementBuilder element);
  engine::Routine AutoScrollRoutine(int direction, float speed, int steps);
  void HookDragEvents();
  float PointerAxis() const;
  float FrameTime() const;
  void ScaleAndFocus();
  void Move();
  void CheckAndSwap();

  engine::Vector2 lastInput_;
  engine::RectTransform* oldOnFocusedElement_ = nullptr;
  bool triggerHooked_ = false;
};

// The index arithmetic of a spinner that shows the values minValue..maxValue on `visible` recycled
// elements: `count` is the last value index (maxValue − minValue), `centreOffset` the element on the
// magnet counted from the first one.
namespace SpinnerWheel {
struct Wheel {
  int minValue = 1;
  int maxValue = 99;
  bool reverse = false;
  int centreOffset = 0;
  int count = 98;
  int visible = 5;
};
// The spinner's current index that puts `value` on the centre element.
int IndexForValue(const Wheel& wheel, int value);
// The value of visible element `i` from the current index `index` onwards.
int LabelAt(const Wheel& wheel, int index, int i);
struct Swap {
  int currentIndex;
  int label;
};
// An element recycled in direction d (+1: to the end, -1: to the start).
Swap OnSwap(const Wheel& wheel, int currentIndex, int d);
// The shape of a spinner that is set up over minValue..maxValue.
Wheel ShapeOf(const SpinnerMagnet& spinner, int minValue, int maxValue);
}  // namespace SpinnerWheel

// The scroll column of a vertical spinner inside `view` (masked, `view`'s width, a content taller than the
// view), a magnet bar of `magnetHeight` on the view's centre drawn in `magnetColor`, and the spinner
// component on its own object, reading the pointer in unscaled time.
SpinnerMagnet* BuildSpinnerColumn(engine::GameObject* view, float magnetHeight, engine::Color magnetColor);

}  // namespace tg
