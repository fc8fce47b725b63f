// The base of interactive widgets: an interactable flag (ANDed with the canvas groups above) and a
// colour-tint transition of a target graphic (Normal, Highlighted while the pointer is over it, Pressed
// while pressed over it, Disabled). The tint fades over colors.fadeDuration of unscaled time.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Own flag and every canvas group above.
  bool IsInteractable() const;

  // The graphic the tint goes to; until one is set, the Graphic on the same object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  SelectionState currentSelectionState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // Moves the tint toward the current state's colour; `instant` skips the fade.
  void UpdateTransition(bool instant);

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  Ref<Graphic> target_;
  Color fadeFrom_ = Color::white();
  Color fadeTo_ = Color::white();
  double fadeElapsed_ = 0;
  bool hasFade_ = false;
};

}  // namespace engine
