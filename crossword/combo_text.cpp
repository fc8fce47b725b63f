/*
 * Shows a combo as two texts that pop in under one canvas group and fade with it. Awake hides the
 * group and subscribes to the controller's event; each event runs ShowCombo, which stops the
 * previous showing, puts alpha and scales back to their starting values and starts three tweens
 * whose ids it keeps for the next call.
 */
#include "crossword/combo_text.h"

#include "core/develop_mode.h"
#include "core/proxy.h"
#include "crossword/combo_controller.h"
#include "engine/core/input.h"
#include "engine/format/format.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/simple_floating.h"
#include "ui/sound_manager.h"

namespace tg {

void ComboText::Awake() {
  if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = 0;
  if (ComboController* combo = comboController.get())
    combo_ = combo->OnCombo.Subscribe(this, [this](int count) { ShowCombo(count); });
}

void ComboText::Update() {
  // A developer aid; every desktop player has a keyboard.
  if (DevelopMode::IsDevelopMode() && engine::Input::GetKeyDown(engine::KeyCode::C))
    ShowCombo(engine::Random::Range(2, 5));
}

void ComboText::ShowCombo(int count) {
  engine::Text* combo = comboText.get();
  engine::Text* amount = amountText.get();
  engine::CanvasGroup* group = canvasGroup.get();
  if (!combo || !amount || !group) return;
  combo->SetText(Translate("combo") + "!");
  amount->SetText(engine::Format("x{0}", count));

  // Killed before the state is reset: a fade still running would pull the alpha set below back
  // towards 0.
  for (int id : {tweenId0, tweenId1, tweenId2})
    if (id) engine::Tweens().Kill(id);
  if (SimpleFloating* floating = simpleFloating.get()) floating->Reset();
  group->alpha = 1;
  combo->gameObject()->transform().SetLocalScale({0, 0, 1});
  amount->gameObject()->transform().SetLocalScale({0, 0, 1});
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::lobbyNotification);

  tweenId0 = engine::Tween::Scale(combo->gameObject(), 1.f, 0.3).SetEase(engine::Ease::outBack).id();
  tweenId1 =
      engine::Tween::Scale(amount->gameObject(), 1.2f, 0.3).SetEase(engine::Ease::outBack).SetDelay(0.1).id();
  // The fade waits until both pops are over (0.3 s, and 0.1 + 0.3 = 0.4 s), starts at 0.5 s and
  // ends at 1.25 s.
  tweenId2 = engine::Fade(group, 0, 0.75).SetDelay(0.5).id();
}

}  // namespace tg
