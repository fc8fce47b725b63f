// A scroll view: drags move `content` inside `viewport` (its own rect when none) along the enabled axes.
//
// Movement: Unrestricted lets the content go anywhere; Elastic lets it go past the edges with rubber
// resistance and springs it back over `elasticity` seconds; Clamped keeps it inside. After a drag the
// content glides on with the release velocity, decaying by decelerationRate per second (inertia). The
// scroll wheel moves it by scrollSensitivity per step. Positions change in LateUpdate, on unscaled time.
// normalizedPosition is (0, 0) with the content's bottom-left at the viewport's, (1, 1) at the top-right.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  // Raised with normalizedPosition when the content moved or the bounds changed.
  Event<Vector2> onValueChanged;

  RectTransform* content() const;
  void SetContent(RectTransform* rect);
  RectTransform* viewport() const;
  void SetViewport(RectTransform* rect);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  void StopMovement() { velocity_ = {}; }
  // Moves the content by `delta` as though it had been there all along: a drag under way and the glide go
  // on unchanged. An endless list that re-uses its rows shifts them back this way.
  void ShiftContent(Vector2 delta);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) / 2; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform& viewRect() const;
  // The view's rect and the content's box, both in the view's local space.
  void MeasureBounds(Bounds& view, Bounds& content) const;
  void UpdateBounds() { MeasureBounds(viewBounds_, contentBounds_); }
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalized(float value, int axis);
  float Normalized(int axis) const;
  Vector2 LocalCursor(Vector2 screen) const;

  Ref<GameObject> content_;
  Ref<GameObject> viewport_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace engine
