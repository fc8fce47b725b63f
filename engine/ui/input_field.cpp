#include "engine/ui/input_field.h"

#include "engine/core/context_slot.h"
#include "engine/core/input.h"
#include "engine/text/utf8.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

struct FocusedField {
  Ref<InputField> field;
};

// The text without its last UTF-8 character.
std::string DropLast(std::string text) {
  size_t end = text.size();
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
  text.resize(end > 0 ? end - 1 : 0);
  return text;
}

// At most `limit` characters of `text` (0: all), never cutting one in half.
std::string CapCharacters(std::string_view text, size_t limit) {
  if (limit == 0) return std::string(text);
  std::u32string chars = Utf8ToU32(text);
  if (chars.size() > limit) chars.resize(limit);
  return U32ToUtf8(chars);
}

}  // namespace

void InputField::SetText(const std::string& value) {
  std::string capped = CapCharacters(value, characterLimit);
  if (capped == text_) return Refresh();
  text_ = std::move(capped);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  // One field types at a time: the one focused before gives the keyboard up.
  Ref<InputField>& current = PerContext<FocusedField>().field;
  if (InputField* before = current.get(); before && before != this) before->DeactivateInputField();
  current = Ref<InputField>(this);
  focused_ = true;
  Refresh();
}

void InputField::DeactivateInputField() {
  focused_ = false;
  Refresh();
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) ActivateInputField();
}

void InputField::Update() {
  if (!focused_ || !IsInteractable()) return;
  std::string value = text_;
  if (Input::GetKeyDown(KeyCode::Backspace)) value = DropLast(std::move(value));
  // Control characters come as keys, not as text.
  for (char32_t c : Utf8ToU32(Input::inputString()))
    if (c >= 0x20 && c != 0x7F) AppendUtf8(value, c);
  SetText(value);
  if (Input::GetKeyDown(KeyCode::Return)) onSubmit.Invoke(text_);
}

void InputField::Refresh() {
  if (!textComponent) return;
  std::string shown = text_;
  if (masked) {
    shown.clear();
    for (size_t i = 0, n = Utf8ToU32(text_).size(); i < n; ++i) shown += "\u2022";
  }
  // The caret: a bar after the text while the field has the focus.
  if (focused_)
    textComponent->SetText(shown + "|");
  else
    textComponent->SetText(text_.empty() ? placeholder : shown);
}

}  // namespace engine
