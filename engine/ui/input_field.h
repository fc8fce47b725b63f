// A one-line text field. While focused (a tap on it, or ActivateInputField) it takes the frame's typed
// text up to characterLimit characters; Backspace removes the last character and Return submits.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Text* textComponent = nullptr;
  // Shown, dimmed by the text's own colour, while the field is empty and not focused.
  std::string placeholder;
  // Characters (not bytes); 0: no limit.
  size_t characterLimit = 0;
  // Shows a dot for each character (passwords); text() still gives what was typed.
  bool masked = false;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  // Cut to characterLimit; raises onValueChanged when it changes.
  void SetText(const std::string& value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& data) override;
  void Start() override { Refresh(); }
  void Update() override;

 private:
  void Refresh();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
