/*
 * Announces an added letter on a banner that opens, waits and closes by itself. Listen subscribes
 * to the controller's event and hides the banner; the event builds the message and calls Show,
 * which widens the banner, fades its text in and schedules Hide. Hide narrows and fades the
 * banner, then deactivates it. The tween callbacks go through a Ref and check it, since the
 * component may be gone when they run.
 */
#include "duels/duel_notice.h"

#include "core/proxy.h"
#include "duels/crab_game_controller.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "leagues/league_model.h"

namespace tg {

void DuelNotice::OnEnable() {
  Listen();
}

void DuelNotice::Start() {
  // OnEnable may run before gameController is assigned; this second try subscribes then, and the
  // flag prevents a repeat.
  if (!listening_) Listen();
}

void DuelNotice::Listen() {
  CrabGameController* round = gameController.get();
  listening_ = round != nullptr;
  if (round)
    added_ = round->OnAddNewLetter.Subscribe(this, [this](const LeagueUser& user) { OnAddNewLetter(user); });
  if (engine::GameObject* banner = root.get()) {
    // Measured once, before Show has narrowed the banner; measuring again on an enable in
    // mid-animation could store a partial width.
    if (width_ == 0) width_ = banner->transform().sizeDelta().x;
    banner->SetActive(false);
  }
}

void DuelNotice::OnDisable() {
  added_.reset();
  listening_ = false;
}

void DuelNotice::OnAddNewLetter(const LeagueUser& user) {
  std::string message = Translate("duelAddLetterNotice");
  const std::string name = "<color=#F52FFF>" + engine::EscapeRichText(user.username) + "</color>";
  // The search resumes after the inserted name, so a username that itself contains X&X is not
  // expanded again.
  for (size_t at = message.find("X&X"); at != std::string::npos; at = message.find("X&X", at + name.size()))
    message.replace(at, 3, name);
  engine::Log::Info(message);
  // With time 3 the width is full at 0.5 and the text at 0.8; Hide starts at 3 and the banner goes
  // inactive at 5.
  Show(message, 3);
}

void DuelNotice::Show(const std::string& message, float time) {
  engine::GameObject* banner = root.get();
  if (!banner) return;
  if (engine::Text* text = messageText.get()) text->SetText(message);
  // The text stays invisible while the banner widens; the width tween's OnComplete fades it in.
  if (engine::CanvasGroup* t = textCanvasGroup.get()) t->alpha = 0;
  engine::Vector2 size = banner->transform().sizeDelta();
  banner->transform().SetSizeDelta({0, size.y});
  banner->SetActive(true);
  if (engine::CanvasGroup* g = canvasGroup.get()) g->alpha = 1;
  engine::Ref<DuelNotice> self(this);
  engine::Tween::Value(0, width_, 0.5,
                       [self](float w) {
                         DuelNotice* me = self.get();
                         engine::GameObject* b = me ? me->root.get() : nullptr;
                         if (b) b->transform().SetSizeDelta({w, b->transform().sizeDelta().y});
                       })
      .SetUpdate(true)
      .BindTo(this)
      .OnComplete([self] {
        DuelNotice* me = self.get();
        if (engine::CanvasGroup* t = me ? me->textCanvasGroup.get() : nullptr)
          engine::Fade(t, 1, 0.3).SetUpdate(true).BindTo(me);
      });
  engine::Tween::DelayedCall(
      time,
      [self] {
        if (DuelNotice* me = self.get()) me->Hide();
      },
      true, this);
}

void DuelNotice::Hide() {
  engine::GameObject* banner = root.get();
  if (!banner) return;
  engine::Ref<DuelNotice> self(this);
  const float from = banner->transform().sizeDelta().x;
  engine::Tween::Value(from, 0, 0.15,
                       [self](float w) {
                         DuelNotice* me = self.get();
                         engine::GameObject* b = me ? me->root.get() : nullptr;
                         if (b) b->transform().SetSizeDelta({w, b->transform().sizeDelta().y});
                       })
      .SetUpdate(true)
      .BindTo(this);
  engine::CanvasGroup* group = canvasGroup.get();
  // Without a group there is no fade whose end could deactivate the banner, so it goes at once.
  if (!group) {
    banner->SetActive(false);
    return;
  }
  engine::Fade(group, 0, 2).SetUpdate(true).BindTo(this).OnComplete([self] {
    DuelNotice* me = self.get();
    if (engine::GameObject* b = me ? me->root.get() : nullptr) b->SetActive(false);
  });
}

}  // namespace tg
