/*
 * Hooks the button's click at Awake, turns the button off and lets an unscaled delayed call turn
 * it on again; without a button nothing is hooked.
 */
#include "ui/button_cooldown.h"

#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace tg {

void ButtonCooldown::Awake() {
  btn = GetComponent<engine::Button>();
  if (!btn) return;
  btn->onClick.Add(this, [this] {
    cooldown = true;
    btn->SetInteractable(false);
    engine::Tween::DelayedCall(
        cooldownTime,
        [this] {
          if (btn) btn->SetInteractable(true);
          cooldown = false;
        },
        true, this);
  });
}

}  // namespace tg
