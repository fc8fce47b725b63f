/*
 * Keeps a strip as wide as the typed word by listening to a PlayerInput: each added or removed
 * letter cancels a running fade and sets the width from the current input, and a finished word
 * starts a new fade.
 */
#include "crossword/input_word_strip.h"

#include "crossword/player_input.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace tg {

namespace {
constexpr double kFadeTime = 0.3;

void SetWidth(engine::GameObject* strip, float width) {
  if (strip) strip->transform().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}
}  // namespace

void InputWordStrip::Awake() {
  SetWidth(strip.get(), 0);
  PlayerInput* input = playerInput.get();
  if (!input) return;
  dragged_ = input->onDragLetter.Subscribe(this, [this](const std::string&) { OnLettersChanged(); });
  removed_ = input->onRemoveLastLetter.Subscribe(this, [this] { OnLettersChanged(); });
  finished_ = input->onInputWord.Subscribe(this, [this](const std::string&) { Hide(); });
}

void InputWordStrip::KillFade() {
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = 0;
}

void InputWordStrip::OnLettersChanged() {
  PlayerInput* input = playerInput.get();
  if (!input) return;
  KillFade();
  const int letters = static_cast<int>(engine::Utf8Length(input->currentInput));
  // An earlier fade may have left the strip transparent, so the first letter makes it opaque
  // again. The width grows by 30 a letter: 60 for one, 120 for three.
  if (engine::CanvasGroup* group = stripCanvasGroup.get(); group && letters == 1) group->alpha = 1;
  SetWidth(strip.get(), WidthFor(letters));
}

void InputWordStrip::Hide() {
  engine::CanvasGroup* group = stripCanvasGroup.get();
  if (!group) return;
  KillFade();
  group->alpha = 1;
  tweenId = engine::Fade(group, 0, kFadeTime).id();
}

}  // namespace tg
