#include "crossword/overview_game.h"

#include <algorithm>
#include <string>

#include "core/proxy.h"
#include "core/wallet.h"
#include "crossword/hint_payment.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

// Adds a canvas group when the overlay has none, so callers need to handle null only for a missing
// overlay.
engine::CanvasGroup* GroupOf(engine::GameObject* overlay) {
  if (!overlay) return nullptr;
  auto* group = overlay->GetComponent<engine::CanvasGroup>();
  return group ? group : overlay->AddComponent<engine::CanvasGroup>();
}

// Puts the overlay just above its button when the button is in the lower half of the screen, otherwise just
// below it, kept inside the screen.
void PlaceNear(engine::GameObject* overlay, engine::GameObject* button) {
  const engine::RectTransform* space = overlay->transform().parent();
  if (!button || !space) return;
  const engine::Rect screen = space->rect();
  float bottom = 0, top = 0, centreX = 0;
  bool first = true;
  // The corners are converted to the parent's coordinates, which SetLocalPosition below takes too.
  // The first corner seeds bottom and top, as a start from 0 would stretch the range to include 0;
  // a quarter of each corner's x adds up to the centre.
  for (const engine::Vector3& corner : button->transform().GetWorldCorners()) {
    const engine::Vector3 local = space->InverseTransformPoint(corner);
    bottom = first ? local.y : std::min(bottom, local.y);
    top = first ? local.y : std::max(top, local.y);
    centreX += local.x / 4;
    first = false;
  }
  const engine::Vector2 size = overlay->transform().rect().size();
  constexpr float kGap = 24;
  // The result is the overlay's centre, hence half its height. With the screen centre at 0 and an
  // overlay 300 high, a button from -500 to -400 gives -400 + 24 + 150 = -226, above it; one from
  // 400 to 500 gives 400 - 24 - 150 = 226, below it.
  const bool lowerHalf = (bottom + top) / 2 < screen.center().y;
  float y = lowerHalf ? top + kGap + size.y / 2 : bottom - kGap - size.y / 2;
  // Capping the half sizes at half the screen keeps the lower clamp bound from passing the upper
  // one, which std::clamp requires. An 860 wide overlay on a 1080 wide screen centred at 0 may
  // have its centre from -110 to 110; one wider than the screen is centred.
  const float halfW = std::min(size.x, screen.width) / 2, halfH = std::min(size.y, screen.height) / 2;
  const float x = std::clamp(centreX, screen.xMin() + halfW, screen.xMax() - halfW);
  y = std::clamp(y, screen.yMin() + halfH, screen.yMax() - halfH);
  overlay->transform().SetLocalPosition({x, y, 0});
}

}  // namespace

void OverviewGame::ShowHint(HintType hintType, bool autoClose, float showTime) {
  int found = -1;
  for (size_t i = 0; i < hints.size(); ++i) {
    if (hints[i].hintType == hintType) {
      found = static_cast<int>(i);
      break;
    }
  }
  // A kind left out at build time for want of a button ends here too. Nothing has been changed
  // yet, so an overview already on screen stays as it is.
  if (found < 0 || !hints[static_cast<size_t>(found)].hintObject) {
    engine::Log::Error("OverviewGame: no overlay for the hint kind " +
                       std::to_string(static_cast<int>(hintType)));
    return;
  }
  // One overview at a time: the one shown before gives way at once.
  closeCall_.Kill();
  // Asking again for the kind shown last skips this and just restarts its fade below.
  if (currentHint >= 0 && currentHint != found) {
    if (engine::GameObject* old = hints[static_cast<size_t>(currentHint)].hintObject.get())
      old->SetActive(false);
  }
  currentHint = found;
  const Hint& hint = hints[static_cast<size_t>(found)];
  engine::GameObject* overlay = hint.hintObject.get();
  SetText(hint);
  PlaceNear(overlay, hint.button.get());
  engine::CanvasGroup* group = GroupOf(overlay);
  // A fade still running on this group, such as the one Close starts, would work against the new
  // one, so it is stopped before alpha is set.
  engine::Tweens().Kill(group);
  group->alpha = 0;
  overlay->SetActive(true);
  engine::Fade(group, 1, 0.25);
  if (autoClose) {
    // The callback reaches the component through a Ref and does nothing if it is gone by then.
    closeCall_ = engine::Tween::DelayedCall(showTime, [self = engine::MakeRef(this)] {
      if (OverviewGame* o = self.get()) o->Close();
    });
    closeCall_.BindTo(this);
    return;
  }
  if (engine::GameObject* block = blockPanel.get()) block->SetActive(true);
  engine::GameObject* fake = fakeButton.get();
  engine::GameObject* real = hint.button.get();
  if (fake && real) {
    fake->transform().SetPosition(real->transform().position());
    fake->transform().SetSizeDelta(real->transform().rect().size());
    fake->SetActive(true);
  }
}

// Only the rocket and target texts carry a count; the other kinds keep the text written at build
// time. The translation is fetched anew on each showing, so the marker is there to replace again:
// with 3 rockets it becomes "3", and with no wallet "0".
void OverviewGame::SetText(const Hint& hint) {
  const char* key = hint.hintType == HintType::rocket   ? "overviewHintRocket"
                    : hint.hintType == HintType::target ? "overviewHintTarget"
                                                        : nullptr;
  if (!key) return;
  engine::Text* text = hint.hintObject->GetComponentInChildren<engine::Text>(true);
  if (!text) return;
  IWallet* wallet = HintWallet();
  const char* item = hint.hintType == HintType::rocket ? WalletItem::Rockets : WalletItem::Targets;
  const int count = wallet ? wallet->GetWalletItem(item) : 0;
  text->SetText(engine::Replace(Translate(key), "&X&", std::to_string(count)));
}

// Raises the real button's onClick, so its own handlers run, and then closes the overview, even if
// that button is gone.
void OverviewGame::FakeButton() {
  if (currentHint >= 0) {
    engine::GameObject* real = hints[static_cast<size_t>(currentHint)].button.get();
    if (engine::Button* button = real ? real->GetComponent<engine::Button>() : nullptr)
      button->onClick.Invoke();
  }
  Close();
}

void OverviewGame::CloseButton() {
  Close();
}

void OverviewGame::Close() {
  // Stops the timer first, so that a close by hand is not followed by a timed one.
  closeCall_.Kill();
  if (currentHint < 0) return;
  engine::GameObject* overlay = hints[static_cast<size_t>(currentHint)].hintObject.get();
  // The overlay is captured now, not looked up through currentHint when the fade ends, because
  // another ShowHint may have moved the index by then.
  auto hide = [self = engine::MakeRef(this), overlay = engine::MakeRef(overlay)] {
    if (engine::GameObject* o = overlay.get()) o->SetActive(false);
    OverviewGame* game = self.get();
    if (!game) return;
    if (engine::GameObject* block = game->blockPanel.get()) block->SetActive(false);
    if (engine::GameObject* fake = game->fakeButton.get()) fake->SetActive(false);
  };
  engine::CanvasGroup* group = GroupOf(overlay);
  if (!group) {
    hide();
    return;
  }
  engine::Tweens().Kill(group);
  engine::Fade(group, 0, 0.1).BindTo(this).OnComplete(hide);
}

OverviewGame* BuildOverviewGame(engine::GameObject* canvas, const OverviewButtons& buttons) {
  namespace pal = engine::palette;
  using namespace ui_build;
  engine::GameObject* root = Cover("OverviewGame", canvas);
  auto* overview = root->AddComponent<OverviewGame>();
  engine::GameObject* block = Panel("BlockPanel", root, pal::Alpha(pal::abyss, 0.6f), true);
  block->SetActive(false);
  overview->blockPanel = block;
  // Invisible by its clear colour; the position and size given here are placeholders that ShowHint
  // overwrites from the real button.
  engine::GameObject* fake = PictureButton("FakeButton", root, {0.5f, 0.5f}, {0, 0}, {100, 100}, "",
                                           engine::Color::clear(), Call(overview, &OverviewGame::FakeButton));
  fake->SetActive(false);
  overview->fakeButton = fake;

  struct Kind {
    IOverviewGame::HintType type;
    engine::GameObject* button;
    const char* key;
  };
  const Kind kinds[] = {{IOverviewGame::HintType::rocket, buttons.rocket, "overviewHintRocket"},
                        {IOverviewGame::HintType::target, buttons.target, "overviewHintTarget"},
                        {IOverviewGame::HintType::dict, buttons.dict, "overviewHintDict"},
                        {IOverviewGame::HintType::foundWords, buttons.foundWords, "overviewHintFoundWords"},
                        {IOverviewGame::HintType::boosters, buttons.boosters, "overviewHintBooster"}};
  for (const Kind& kind : kinds) {
    // A kind skipped here gets no entry in `hints`, so a later ShowHint for it logs an error and
    // returns.
    if (!kind.button) continue;
    engine::GameObject* overlay =
        Place(std::string("Overview_") + kind.key, root, {0.5f, 0.5f}, {0, 0}, {860, 300});
    overlay->AddComponent<engine::CanvasGroup>();
    Picture(overlay, "card:0.2", pal::sandLight);
    engine::GameObject* text = Place("Text", overlay, {0.5f, 0.5f}, {0, 0}, {780, 240});
    Fit(Write(text, Translate(kind.key), 42, pal::ink), 22);
    engine::GameObject* close = PictureButton("CloseButton", overlay, {1, 1}, {-20, -20}, {80, 80}, "circle",
                                              pal::coral, Call(overview, &OverviewGame::CloseButton));
    // Two thin bars turned 45 degrees either way form the cross.
    for (float angle : {45.f, -45.f}) {
      engine::GameObject* bar = Place("Cross", close, {0.5f, 0.5f}, {0, 0}, {50, 10});
      bar->transform().SetLocalRotationZ(angle);
      Picture(bar, "rounded:0.5", pal::pearl);
    }
    overlay->SetActive(false);
    overview->hints.push_back({kind.type, overlay, kind.button});
  }
  return overview;
}

}  // namespace tg
