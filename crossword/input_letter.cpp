/*
 * Turns pointer events on one wheel letter into typed input. A press starts the swipe and uses the
 * letter at once; entering a letter during a swipe only arms `check`, and Update then measures the
 * distance each frame until the pointer is close enough, leaves, or the swipe ends. Use passes the
 * letter to the shared PlayerInput, then marks it used and blanks it. Choosing mode borrows the
 * same used and blank state to bar letters that are already opened.
 */
#include "crossword/input_letter.h"

#include <algorithm>

#include "crossword/input_letters.h"
#include "crossword/player_input.h"
#include "crossword/player_progress.h"
#include "crossword/temp_flags.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace tg {

namespace {
constexpr double kBubbleFade = 0.5;
}

void InputLetter::Awake() {
  check = false;
  engine::GameObject* parent = gameObject()->parent();
  if (parent) transform().SetSizeDelta(parent->transform().rect().size());
}

void InputLetter::Set(const std::string& newLetter) {
  letter = newLetter;
  if (engine::Text* t = wayBackText.get()) t->SetText(letter);
  ResetUsed(true);
}

// Restores the visible letter that Use or choosing mode blanked, and takes the highlight away.
void InputLetter::ResetUsed(bool immediately) {
  if (engine::Text* t = text.get()) t->SetText(letter);
  used = false;
  TurnPurpurBubble(false, immediately);
}

void FadeBubble(engine::CanvasGroup* bubble, bool turn, bool immediately, int& tweenId) {
  if (!bubble) return;
  const float target = turn ? 1.f : 0.f;
  // The running fade has to end first, or it would go on writing alpha against the new target.
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = 0;
  if (immediately) {
    bubble->alpha = target;
  } else if (bubble->alpha != target) {
    tweenId = engine::Fade(bubble, target, kBubbleFade).id();
  }
}

void InputLetter::TurnPurpurBubble(bool turn, bool immediately) {
  FadeBubble(purpurBubble.get(), turn, immediately, purpleTweenId);
}

void InputLetter::SetChoosingMode(bool on) {
  choosingMode = on;
  if (!on) {
    ResetUsed(true);
    return;
  }
  InputLetters* wheel = inputLetters.get();
  // The wheel's own progress is preferred; the global one serves a letter that has no wheel.
  PlayerProgress* progress = wheel ? wheel->Progress() : GetPlayerProgress();
  if (!progress) return;
  const auto& opened = progress->PlayerProgressData().openedAnyLetters;
  if (std::find(opened.begin(), opened.end(), letter) == opened.end()) return;
  used = true;
  if (engine::Text* t = text.get()) t->SetText({});
}

void InputLetter::SetControllers(PlayerInput* input, InputLetters* wheel) {
  playerInput = input;
  inputLetters = wheel;
}

float InputLetter::ComputeRadius() const {
  std::array<engine::Vector3, 4> corners = transform().GetWorldCorners();
  return engine::Vector3::Distance(corners[0], corners[1]) * 0.5f * 0.95f;
}

void InputLetter::Use() {
  // The input is told while `used` still has its earlier value; the flag is set only afterwards.
  if (PlayerInput* input = playerInput.get()) input->OnDrag(this);
  used = true;
  if (engine::Text* t = text.get()) t->SetText({});
}

void InputLetter::Update() {
  if (!check) return;
  PlayerInput* input = playerInput.get();
  // A swipe that ended, or a released button, disarms the test, so the letter is not typed later
  // without a new enter.
  if (!input || !input->inputing || !engine::Input::GetMouseButton(0)) {
    check = false;
    return;
  }
  engine::Vector2 pointer = engine::Camera::ScreenToWorldPoint(engine::Input::mousePosition());
  engine::Vector2 own = transform().position();
  // Entering the rectangle is not enough: the pointer must come within a circle around the
  // letter's position, so a swipe that cuts across a corner does not type it.
  if (engine::Vector2::Distance(pointer, own) < radius) {
    check = false;
    Use();
  }
}

void InputLetter::OnPointerDown(engine::PointerEventData& data) {
  if (data.button != engine::InputButton::Left) return;
  PlayerInput* input = playerInput.get();
  // A disabled input (the level is still being built) takes no swipe.
  if (!input || !input->isActiveAndEnabled()) return;
  // The flag set below also turns away a further press, such as one by a second finger, while a
  // word is in progress.
  if (input->inputMode != PlayerInput::InputMode::wordInput || TempFlags::wordWriting()) return;
  if (!input->inputing) {
    input->SetInputing(true);
    TempFlags::wordWriting() = true;
  }
  Use();
}

void InputLetter::OnPointerEnter(engine::PointerEventData& data) {
  if (data.button != engine::InputButton::Left) return;
  PlayerInput* input = playerInput.get();
  if (!input || !input->inputing) return;
  // Measured again on each enter, as the letter's size in the world can change with the layout.
  radius = ComputeRadius();
  check = true;
}

void InputLetter::OnPointerExit(engine::PointerEventData&) {
  check = false;
}

}  // namespace tg
