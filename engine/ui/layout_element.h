// Layout inputs: what an object asks for (min, preferred, flexible sizes per axis) and the controllers
// that set rects from them. Layout groups and Text ask through ILayoutElement; a LayoutElement overrides
// them (priority 1). Values below 0 mean "not set".
//
// Layout inputs are set through setters, which mark layouts dirty; the UI system rebuilds dirty layouts
// once a frame (layout_rebuilder.h).
#pragma once

#include "engine/scene/component.h"

namespace engine {

class RectTransform;

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Called children first, horizontal before vertical (a height may depend on the width set in between).
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  virtual int layoutPriority() const = 0;
};

// Sets rects: layout groups their children, fitters (ILayoutSelfController) their own rect. Called
// parents first; on one object the self controllers run before the others.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }

  void SetIgnoreLayout(bool v);
  void SetMinWidth(float v);
  void SetPreferredWidth(float v);
  void SetFlexibleWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredHeight(float v);
  void SetFlexibleHeight(float v);
  void SetLayoutPriority(int v);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
  float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

// What an object's enabled layout elements add up to: per property the value of the highest priority
// that sets it (the largest among equals), 0 when none does; preferred is never below min.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
// Active, enabled and not marked ignoreLayout.
bool TakesPartInLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
