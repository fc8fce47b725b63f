// The letter icon that opens the reward packs support has sent to this installation, one a press.
#pragma once

#include "core/remote_reward_settings.h"
#include "engine/scene/component.h"

namespace tg {

class LetterGiftPack : public engine::Component {
 public:
  void Awake() override { CheckVisible(); }
  // Hides the icon's object while no pack is pending.
  void CheckVisible();
  // The icon's press: applies the first pending pack.
  void OpenLetter();

  // Credits the pack's lines, stores its fish and records the pack in one write, then shows the lines;
  // the fish is announced 0.5 s after the window has hidden.
  static void ApplyGift(const RemoteRewardPack& pack);
};

// The letter's sprite "icon-letter".
void RegisterLetterArt();

}  // namespace tg
