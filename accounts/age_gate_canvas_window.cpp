/*
 * Runs an age picker whose OK button stays locked until the player acts on the wheel. BuildAgeGate
 * assembles the objects and leaves the window inactive; Show activates it, Start hooks the
 * spinner's events and sets the wheel up, and OnWheelSetup places it on kStartAge. The spinner's
 * currentIndex is the shared position from which labels are worked out, while `age` holds the
 * number that Ok stores and passes to onComplete. A drag, a button press or a late enough value
 * change goes through EnableOkButton, which unlocks OK once.
 */
#include "accounts/age_gate_canvas_window.h"

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/user_privacy.h"
#include "engine/art/palette.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_tweens.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/spinner_magnet.h"
#include "ui/ui_build.h"

namespace tg {

namespace pal = engine::palette;


namespace {

engine::Text* ElementText(engine::RectTransform* element) {
  return element ? element->gameObject().GetComponent<engine::Text>() : nullptr;
}

// Does nothing without a running hub or its tools.
void OpenPage(bool privacy) {
  GameManager* hub = GameManager::Find();
  if (tg::GameStateTools* tools = hub ? hub->GameStateTools() : nullptr)
    privacy ? tools->OpenPrivacyUrl() : tools->OpenTermsUrl();
}

}  // namespace

// Index and label arithmetic both start from this shape, so they agree. A spinner gives its own
// settings along with the age bounds; without one a default wheel gets the bounds alone.
AgeWheel::Wheel AgeGate_CanvasWindow::WheelShape() const {
  if (SpinnerMagnet* s = spinner.get()) return SpinnerWheel::ShapeOf(*s, minAge, maxAge);
  AgeWheel::Wheel w;
  w.minValue = minAge;
  w.maxValue = maxAge;
  return w;
}

void AgeGate_CanvasWindow::OnEnable() {
  // Overrides the alpha of 1 that BuildAgeGate gives the digits. They come back in EnableOkButton,
  // the two links at the end of Show's scaling.
  for (engine::CanvasGroup* g : {privacyCanvas, termCanvas, digitsCanvas})
    if (g) g->alpha = 0;
}

void AgeGate_CanvasWindow::Start() {
  // The wheel's set-up runs on its own object, which is active only once the whole window is.
  SpinnerMagnet* s = spinner.get();
  // A second run would add the handlers again, and each swap would then move the index twice.
  if (!s || subscribed_) return;
  subscribed_ = true;  // the handlers go with this object
  // The magnet stays off until EnableOkButton turns it on.
  s->TurnMagnet(false);
  // The handlers go in before Setup, so an event raised during that call still reaches them.
  s->onSetup.Add(this, [this](const std::vector<engine::RectTransform*>&) { OnWheelSetup(); });
  s->onSwap.Add(this, [this](int d, engine::RectTransform* e) { OnWheelSwap(d, e); });
  s->onValueChange.Add(this, [this](int index) {
    SpinnerMagnet* w = spinner.get();
    // Values reported before the wheel is set up are dropped, or they would overwrite the starting
    // age.
    if (!w || !wheelReady_) return;
    age = w->GetValueByIndex(index);
    // For the first 1.5 seconds a value change updates `age` but does not count as the player's
    // touch. With readyAt_ at 10.0, a change at 11.2 leaves OK locked and one at 11.5 unlocks it.
    if (engine::Time::unscaledTime() - readyAt_ >= 1.5) EnableOkButton();
  });
  // A drag can only come from the player, so it unlocks OK without the waiting time.
  s->onDrag.Add(this, [this] { EnableOkButton(); });
  s->Setup(
      [](engine::GameObject* parent) {
        engine::GameObject* e = engine::GameObject::Create("Age", parent);
        e->transform().SetSizeDelta({300, 110});
        // The text starts empty because a label depends on the wheel's position; Relabel and
        // OnWheelSwap fill it in.
        ui_build::Write(e, "", 64, pal::pearl);
        return e;
      },
      static_cast<float>(minAge), static_cast<float>(maxAge), 1);
}

// Places the wheel twice, now and 0.1 seconds later. The second placement is skipped after a first
// touch, as it would undo the player's choice.
void AgeGate_CanvasWindow::OnWheelSetup() {
  wheelReady_ = true;
  readyAt_ = engine::Time::unscaledTime();
  SetWheelTo(kStartAge);
  // The wheel knows its focused element after its first frames; the labels follow it.
  engine::Tween::DelayedCall(0.1, [this] { if (firstClick == false) SetWheelTo(kStartAge); }, true, this);
}

// The index must be set before Relabel, which reads it. `age` is written last, so a value change
// raised while the focus updates cannot leave another number in it.
void AgeGate_CanvasWindow::SetWheelTo(int value) {
  SpinnerMagnet* s = spinner.get();
  if (!s) return;
  s->currentIndex = AgeWheel::IndexForAge(WheelShape(), value);
  Relabel();
  s->UpdateOnFocused();
  age = value;
}

// Rewrites every visible element from currentIndex, for when the wheel jumps; a single step is
// handled by OnWheelSwap. Elements without a Text are skipped.
void AgeGate_CanvasWindow::Relabel() {
  SpinnerMagnet* s = spinner.get();
  AgeWheel::Wheel w = WheelShape();
  for (int i = 0; s && i < w.visible; ++i)
    if (engine::Text* t = ElementText(s->GetElement(i))) t->SetText(std::to_string(AgeWheel::LabelAt(w, s->currentIndex, i)));
}

// Only the element that was moved gets a new label, the others keep theirs. The new index has to
// be stored, since the next swap is counted from it.
void AgeGate_CanvasWindow::OnWheelSwap(int direction, engine::RectTransform* element) {
  SpinnerMagnet* s = spinner.get();
  if (!s) return;
  AgeWheel::Swap swap = AgeWheel::OnSwap(WheelShape(), s->currentIndex, direction);
  s->currentIndex = swap.currentIndex;
  if (engine::Text* t = ElementText(element)) t->SetText(std::to_string(swap.label));
}

void AgeGate_CanvasWindow::Show(std::function<void(int)> onComplete) {
  // The parameter hides the member of the same name, hence `this->`.
  this->onComplete = std::move(onComplete);
  engine::GameObject* go = gameObject();
  go->SetActive(true);
  // Zero scale keeps the active window out of sight during the one second delay below.
  go->transform().SetLocalScale({0, 0, 1});
  if (okButton) okButton->transform().SetLocalScale({0.85f, 0.85f, 1});
  // The window grows from 1.0 to 1.3 seconds after the call, and only then do the links fade in,
  // until about 1.6.
  engine::Tween::Scale(go, 1, 0.3).SetEase(engine::Ease::outBack).SetDelay(1).SetUpdate(true).BindTo(this).OnComplete(
      [this] {
        for (engine::CanvasGroup* g : {privacyCanvas, termCanvas})
          if (g) engine::Fade(g, 1, 0.3).SetUpdate(true).BindTo(this);
      });
}

// May be called again and again, as every drag does; after the first call only firstClick is
// written, with the value it already has.
void AgeGate_CanvasWindow::EnableOkButton() {
  firstClick = true;
  if (!okButtonDisabled) return;
  okButtonDisabled = false;
  if (firstSign) firstSign->SetActive(false);
  if (digitsCanvas) digitsCanvas->alpha = 1;
  if (SpinnerMagnet* s = spinner.get()) s->TurnMagnet(true);
  if (okButton) {
    // Grows from the 0.85 that Show set.
    engine::Tween::Scale(okButton, 1, 0.3).SetEase(engine::Ease::outBack).SetUpdate(true).BindTo(this);
    if (auto* b = okButton->GetComponent<engine::Button>()) b->SetInteractable(true);
    if (auto* img = okButton->GetComponent<engine::Image>()) img->color = pal::coral;
  }
  if (okButtonText) okButtonText->alpha = 1;
}

// The first press only accepts the age on which the wheel already stands, 27, and unlocks OK.
// Later presses scroll, with the opposite sign to SpinnerDown.
void AgeGate_CanvasWindow::SpinnerUp() {
  SpinnerMagnet* s = spinner.get();
  if (!firstClick) {
    EnableOkButton();
    age = kStartAge;
    return;
  }
  if (s) s->AutoScroll(-1, 400, 1);
}

void AgeGate_CanvasWindow::SpinnerDown() {
  SpinnerMagnet* s = spinner.get();
  if (!firstClick) {
    // The first press shows its step at once: the wheel moves by one age.
    if (s && wheelReady_) SetWheelTo(kStartAge - 1);
    // Comes after the placement above, so the magnet is turned on with the wheel already at its
    // new age.
    EnableOkButton();
    // Needed when SetWheelTo was skipped because the wheel is missing or not set up yet; the age
    // is then still 27 - 1 = 26.
    age = kStartAge - 1;
    return;
  }
  if (s) s->AutoScroll(1, 400, 1);
}

void AgeGate_CanvasWindow::Ok() {
  // Keeps the starting age from being stored if this is called by something other than the button.
  if (okButtonDisabled) return;
  // Stored before the closing animation, so the setting is already there when onComplete runs; the
  // consent panel's AcceptButton reads it from the settings.
  UserPrivacy::GetSettings().SetUserAge(age);
  for (engine::CanvasGroup* g : {privacyCanvas, termCanvas})
    if (g) g->alpha = 0;
  engine::Tween::Scale(gameObject(), 0, 0.3).SetEase(engine::Ease::inBack).SetUpdate(true).BindTo(this).OnComplete(
      [this] {
        // The window is switched off before the callback, which may bring up the next panel in its
        // place.
        gameObject()->SetActive(false);
        if (onComplete) onComplete(age);
      });
}

void AgeGate_CanvasWindow::PrivacyButton() {
  OpenPage(true);
}

void AgeGate_CanvasWindow::TermsButton() {
  OpenPage(false);
}

// The component goes on the new "AgeGate" object under `parent`, and the returned pointer is the
// caller's way to call Show.
AgeGate_CanvasWindow* BuildAgeGate(engine::GameObject* parent) {
  using namespace ui_build;
  engine::GameObject* root = Cover("AgeGate", parent);
  auto* gate = root->AddComponent<AgeGate_CanvasWindow>();
  // Inactive from the start, so that Start and the wheel's set-up wait for Show.
  root->SetActive(false);
  Label("AgeTitle", root, "ageGateTitle", 330, 60);
  Fit(Label("AgeHint", root, "ageGateHint", 230, 36), 26);

  engine::GameObject* view = Place("AgeWheel", root, {0.5f, 0.5f}, {0, 10}, {300, 330});
  Picture(view, "card:0.2", pal::Alpha(pal::deepNavy, 0.85f), true);
  SpinnerMagnet* spinner = BuildSpinnerColumn(view, 110, pal::Alpha(pal::seafoam, 0.2f));
  // The group sits on the spinner's content alone, so hiding the digits leaves the wheel's
  // background visible.
  auto* digits = spinner->content.get()->AddComponent<engine::CanvasGroup>();
  gate->spinner = spinner;
  gate->digitsCanvas = digits;
  digits->alpha = 1;

  // The question mark stands on the middle row, which is as large as one wheel element (300 x
  // 110), until EnableOkButton removes it.
  gate->firstSign = Place("FirstSign", view, {0.5f, 0.5f}, {0, 0}, {300, 110});
  Write(gate->firstSign, "?", 72, pal::gold);
  PictureButton("SpinnerUp", root, {0.5f, 0.5f}, {260, 80}, {110, 110}, "rounded:0.5", pal::teal,
                Call(gate, &AgeGate_CanvasWindow::SpinnerUp));
  Write(root->FindChild("SpinnerUp"), "+", 64, pal::pearl);
  PictureButton("SpinnerDown", root, {0.5f, 0.5f}, {260, -100}, {110, 110}, "rounded:0.5", pal::teal,
                Call(gate, &AgeGate_CanvasWindow::SpinnerDown));
  Write(root->FindChild("SpinnerDown"), "−", 64, pal::pearl);

  gate->okButton = Button("Ok", root, "ageGateOk", -285, Call(gate, &AgeGate_CanvasWindow::Ok));
  // The locked look and state must match okButtonDisabled, which starts as true; EnableOkButton
  // reverses them together.
  if (auto* b = gate->okButton->GetComponent<engine::Button>()) b->SetInteractable(false);
  if (auto* img = gate->okButton->GetComponent<engine::Image>()) img->color = pal::Alpha(pal::sandDark, 0.6f);
  gate->okButtonText = gate->okButton->FindChild("Label")->AddComponent<engine::CanvasGroup>();
  gate->okButtonText->alpha = 0.5f;

  // The picture is almost transparent, so the player sees only the text. The returned group covers
  // the whole button and lets Show fade it in.
  auto link = [&](const char* name, const char* key, float x, void (AgeGate_CanvasWindow::*method)()) {
    engine::GameObject* go = PictureButton(name, root, {0.5f, 0.5f}, {x, -405}, {400, 70}, "", pal::Alpha(pal::navy, 0.01f),
                                           Call(gate, method));
    Fit(WriteKey(go, key, 32, pal::seafoam, false), 22);
    return go->AddComponent<engine::CanvasGroup>();
  };
  // RegisterGdprPanel looks up "PrivacyButton" and "TermsButton" by these names, so a rename has
  // to be made there too.
  gate->privacyCanvas = link("PrivacyButton", "privacyPolicy", -210, &AgeGate_CanvasWindow::PrivacyButton);
  gate->termCanvas = link("TermsButton", "termsOfUse", 210, &AgeGate_CanvasWindow::TermsButton);
  return gate;
}

}  // namespace tg
