// The letter icon that opens the reward packs support has sent to this installation, one a press.
#pragma once

#include "core/remote_reward_settings.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class LetterGiftPack : public engine::Component {
 public:
  // Checks now and again whenever the settings are updated: packs that arrive after the menu was built
  // show the letter at once.
  void Awake() override;
  // Shows the icon's object while a pack is pending, hides it otherwise.
  void CheckVisible();
  // The icon's press: applies the first pending pack.
  void OpenLetter();

  // Credits the pack's lines, stores its fish and records the pack in one write, then shows the lines;
  // the fish is announced 0.5 s after the window has hidden.
  static void ApplyGift(const RemoteRewardPack& pack);

 private:
  engine::Subscription settingsUpdated_;
};

// The letter's sprite "icon-letter".
void RegisterLetterArt();

}  // namespace tg
