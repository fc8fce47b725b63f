/*
 * Builds the window that takes an e-mail address and the checkbox row bound to the YoomoneyEmail
 * option, and checks the address before it is stored. The window fills its field from PlayerPrefs
 * when enabled, and SaveEmail cleans, checks and stores the text before it closes. The checkbox
 * keeps no state of its own: it reads the option on enable and writes it back on each toggle. Both
 * builders assign the widget pointers after AddComponent, so the component methods test them for
 * null.
 */
#include "monetisation/email_window.h"

#include "core/game_manager.h"
#include "core/i_iap_controller.h"
#include "core/options.h"
#include "core/proxy.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "monetisation/yoomoney_core.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

namespace {

namespace pal = engine::palette;
using namespace ui_build;

// Uses Find, so a missing hub gives null here and the callers leave the option alone.
IOptions* HubOptions() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Options() : nullptr;
}

void BuildEmailWindow(engine::GameObject& root) {
  engine::GameObject* card = BuildWindowCard(&root, {900, 760});
  auto* window = root.AddComponent<Win_Email>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "emailTitle", 290, 60);
  WrappedText(card, "Text", 170, 40, {780, 120})->SetText(Translate("emailText"));
  engine::GameObject* box = Place("InputField", card, {0.5f, 0.5f}, {0, 30}, {780, 120});
  Picture(box, "rounded:0.3", pal::pearl, true);
  auto* field = box->AddComponent<engine::InputField>();
  // The same limit constant as the payment code, so typing stops at the length that code works
  // with.
  field->characterLimit = Yoomoney::kEmailLimit;
  field->placeholder = "name@example.com";
  engine::GameObject* typed = Cover("Text", box, 24);
  field->textComponent = Fit(Write(typed, "", 44, pal::ink, false, engine::TextAnchor::MiddleLeft), 20);
  window->inputField = field;
  window->errorText = WrappedText(card, "Error", -80, 36, {780, 70});
  window->errorText->color = pal::coral;
  Button("SaveEmail", card, "emailSave", -240, Call(window, &Win_Email::SaveEmail));
  CornerCloseButton(window, card, "CloseButton");
}

}  // namespace

bool IsEmailAddress(std::string_view text) {
  const size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos)
    return false;
  // Bytes above 0x7F pass, so a UTF-8 address is not refused here. The unsigned type keeps them
  // from comparing as negative, which would count as control characters.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7F) return false;
  const std::string_view domain = text.substr(at + 1);
  const size_t dot = domain.find('.');
  return dot != std::string_view::npos && dot > 0 && domain.back() != '.' &&
         domain.find("..") == std::string_view::npos;
}

void Win_Email::OnEnable() {
  const std::string stored = engine::PlayerPrefs::GetString(kEmailKey, "");
  // Shows the address saved last time, so the player can confirm or correct it.
  if (inputField && !stored.empty()) inputField->SetText(stored);
  if (errorText) errorText->SetText("");
}

void Win_Email::Show(Action onComplete) {
  Win_Basic::Show(std::move(onComplete));
  if (inputField) inputField->ActivateInputField();  // the keyboard types into it at once
}

void Win_Email::SaveEmail() {
  const std::string email = Yoomoney::YoomoneyCore::CleanEmail(inputField ? inputField->text() : "");
  // The check runs on the cleaned text, which is also what gets stored. A refusal leaves both the
  // stored address and the open window as they were.
  if (!IsEmailAddress(email)) {
    engine::Log::Info("E-mail: адрес не принят");
    if (errorText) errorText->SetText(Translate("emailInvalid"));
    return;
  }
  engine::PlayerPrefs::SetString(kEmailKey, email);
  CloseButton();
}

void AlterStoreEmailCheckbox::Start() {
  IIAPController* iap = GameManager::Instance().IAPController();
  const IAPProviderName current = iap ? iap->CurrentProviderName() : IAPProviderName::dummy;
  // The row is shown only while one of the two web payment providers is current; without a
  // purchase controller the name falls back to dummy and the row hides.
  gameObject()->SetActive(current == IAPProviderName::xsolla || current == IAPProviderName::yoomoney);
  OnEnable();  // the builder sets the toggle after the first enable
}

void AlterStoreEmailCheckbox::OnEnable() {
  IOptions* options = HubOptions();
  // Set without notifying, otherwise reading the option would come back through OnToggler as a
  // write.
  if (toggler && options) toggler->SetIsOnWithoutNotify(options->GetValue<bool>(OptionName::YoomoneyEmail));
}

void AlterStoreEmailCheckbox::OnToggler(bool on) {
  if (IOptions* options = HubOptions()) options->SetValue(OptionName::YoomoneyEmail, on);
}

void AlterStoreEmailCheckbox::Switch() {
  // Uses the notifying setter, unlike OnEnable, so the change reaches the option through
  // onValueChanged and OnToggler.
  if (toggler) toggler->SetIsOn(!toggler->isOn());
}

void RegisterEmailWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/emailWindow", BuildEmailWindow);
}

AlterStoreEmailCheckbox* BuildEmailCheckbox(engine::GameObject* card, float y) {
  engine::GameObject* row = Place("AlterStoreEmailCheckbox", card, {0.5f, 0.5f}, {0, y}, {780, 90});
  auto* checkbox = row->AddComponent<AlterStoreEmailCheckbox>();
  engine::GameObject* box = Place("Box", row, {0, 0.5f}, {45, 0}, {80, 80});
  Picture(box, "rounded:0.3", pal::pearl, true);
  auto* toggle = box->AddComponent<engine::Toggle>();
  engine::Image* mark = Picture(Place("Check", box, {0.5f, 0.5f}, {}, {60, 60}), "star", pal::coral);
  toggle->SetGraphic(mark);
  checkbox->toggler = toggle;
  toggle->onValueChanged.Add(checkbox, [checkbox](bool on) { checkbox->OnToggler(on); });
  engine::GameObject* label = Cover("Label", row);
  // Moves the label's left edge past the box, which sits at the left of the same row.
  label->transform().SetOffsetMin({110, 0});
  Fit(WriteKey(label, "emailCheckbox", 40, pal::pearl, false, engine::TextAnchor::MiddleLeft), 22);
  return checkbox;
}

}  // namespace tg
