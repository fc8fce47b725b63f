/*
 * Plays the page as a chain of callbacks: gift bar, gift ceremony if the gift completed, fish bar,
 * new-fish window if the fish completed, then the Next button. Prepare must run before Run,
 * because it hides the widgets and takes the stored advance that the stages read; with no advance
 * the stages pass straight on to the button. The builders at the end create the object tree and
 * fill in the references that the stages use. Callbacks hold Ref handles and check them, so one
 * that fires late does not touch a destroyed component.
 */
#include "meta/progress_bars_controller.h"

#include <utility>

#include "core/proxy.h"
#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "meta/aquarium_scene.h"
#include "meta/gift.h"
#include "ui/coin_adder.h"
#include "ui/delay_executor.h"
#include "ui/skeleton_graphic.h"
#include "ui/ui_build.h"

namespace tg {

namespace {

constexpr double kFill = 1;
constexpr double kBarFadeIn = 0.25;
constexpr double kRootFade = 0.3;
constexpr double kAfterGift = 0.5;
constexpr double kBeforeFishWindow = 1;
constexpr double kNextFadeIn = 1;
constexpr double kGiftShow = 1.6;  // the gift and its "+N" stay on screen before the coins land

// Fades from the group's present alpha to 1. A null group is skipped, so callers may pass an
// optional group unchecked.
void FadeIn(engine::CanvasGroup* group, double seconds, engine::Component* owner) {
  if (group) engine::Fade(group, 1, seconds).BindTo(owner);
}

}  // namespace

// Works in shares of the bar, not in levels: 1 to 2 of 3 tweens from 0.33 to 0.67, and BarText
// floors the share back to a count, so at 0.5 the text reads "1/3". With max at 0 or below both
// ends are 1, and the fill still runs its full time before onComplete.
void ProgressBar::FillProgressBar(int current, int next, int max, std::function<void()> onComplete,
                                  std::function<void(float)> onUpdate) {
  SetProgressBar(BarFill(static_cast<float>(current), max));
  engine::Ref<ProgressBar> self(this);
  engine::Tween::Value(BarFill(static_cast<float>(current), max), BarFill(static_cast<float>(next), max),
                       kFill,
                       [self, max, onUpdate](float v) {
                         ProgressBar* bar = self.get();
                         if (!bar) return;
                         bar->SetProgressBar(v);
                         bar->SetProgressText(BarText(v, max));
                         if (onUpdate) onUpdate(v);
                       })
      .BindTo(this)
      .OnComplete([onComplete = std::move(onComplete)] {
        // A caller may pass no follow-up; calling an empty std::function would throw.
        if (onComplete) onComplete();
      });
}

void ProgressBar::SetProgressBar(float amount) {
  // Only x carries the amount. The fill's pivot, set in BuildBar, keeps its left edge in place
  // while it grows.
  if (engine::GameObject* bar = progressBar.get()) bar->transform().SetLocalScale({amount, 1, 1});
}

void ProgressBar::SetTitleText(const std::string& text) {
  if (engine::Text* t = titleText.get()) t->SetText(text);
}

void ProgressBar::SetProgressText(const std::string& text) {
  if (engine::Text* t = progressText.get()) t->SetText(text);
}

SkeletonGraphic* ProgressBar::Graphic() const {
  return graphic.get();
}

void ProgressBarsController::Prepare() {
  if (engine::CanvasGroup* next = nextButton.get()) {
    next->gameObject()->SetActive(false);
    next->alpha = 0;
  }
  // Both bars start transparent and are faded in by their own stage, so a bar whose stage is
  // skipped stays invisible.
  for (ProgressBar* bar : {giftPB.get(), fishPB.get()})
    if (engine::CanvasGroup* group = bar ? bar->canvasGroup.get() : nullptr) group->alpha = 0;
  // The advance is handed out once, so a second Prepare without a new level gets none and Run then
  // leads straight to Next.
  progress_ = TakeLevelProgress();
}

// Each stage receives the rest of the chain as its onComplete and must call it even when it has
// nothing to show, or the Next button would not appear. If the page is gone, the chain simply
// ends.
void ProgressBarsController::Run() {
  engine::Ref<ProgressBarsController> self(this);
  RunGiftProgress([self] {
    if (ProgressBarsController* page = self.get())
      page->RunFishProgress([self] {
        if (ProgressBarsController* p = self.get()) p->ShowNextButton();
      });
  });
}

void ProgressBarsController::RunGiftProgress(std::function<void()> onComplete) {
  ProgressBar* bar = giftPB.get();
  if (!progress_ || !bar) {
    onComplete();
    return;
  }
  // Copied out, so the callbacks below do not depend on what progress_ holds later.
  const BarStep step = progress_->gift;
  FadeIn(bar->canvasGroup.get(), kBarFadeIn, this);
  // FillProgressBar sets the width at once but writes the text only from its tween, so the label
  // gets its first value here.
  bar->SetProgressText(BarText(BarFill(static_cast<float>(step.to), step.max), step.max));
  engine::Ref<ProgressBarsController> self(this);
  const int coins = progress_->giftCoins;
  bar->FillProgressBar(step.from, step.to, step.max, [self, step, coins, onComplete] {
    ProgressBarsController* page = self.get();
    Gift* gift = page ? page->gift.get() : nullptr;
    // An unfinished gift, or a page without a Gift, goes straight on to the fish stage.
    if (!step.complete || !gift) {
      onComplete();
      return;
    }
    // This group sits on the card, and BuildProgressBarsPage puts the gift beside the card rather
    // than under it, so the ceremony stays visible while the bars fade out.
    if (engine::CanvasGroup* root = page->rootCanvasGroup.get())
      engine::Fade(root, 0, kRootFade).BindTo(page);
    gift->SetGiftType(GiftType::progress);
    gift->SetCoins(coins);
    // CreditLevelProgress has credited these coins already; the flag is set before the gift plays.
    gift->coinsCredited = true;
    // Assigned before PlayGift, so the follow-up is in place when the ceremony ends. It waits 0.5
    // s, fades the card back over 0.3 s and only then starts the fish stage, so that the fish bar
    // fills on a visible card.
    gift->OnComplete = [self, onComplete] {
      engine::Tween::DelayedCall(
          kAfterGift,
          [self, onComplete] {
            ProgressBarsController* p = self.get();
            if (!p) return;
            if (engine::CanvasGroup* root = p->rootCanvasGroup.get())
              engine::Fade(root, 1, kRootFade).BindTo(p).OnComplete(onComplete);
            else
              onComplete();
          },
          false, self.get());
    };
    gift->PlayGift();
  });
}

// Follows the pattern of the gift stage, but the bar itself is optional: without progress_->fish
// the stage is skipped.
void ProgressBarsController::RunFishProgress(std::function<void()> onComplete) {
  ProgressBar* bar = fishPB.get();
  if (!progress_ || !progress_->fish || !bar) {
    onComplete();
    return;
  }
  const BarStep step = *progress_->fish;
  const AquariumUnitType type = progress_->fishType;
  FadeIn(bar->canvasGroup.get(), kBarFadeIn, this);
  if (SkeletonGraphic* graphic = bar->Graphic()) {
    // A kind without an asset leaves the graphic as it was; the bar fills all the same.
    if (std::optional<AquariumUnit> asset = FindAquariumUnitAsset(type)) {
      graphic->SetSkeletonData(asset->skeletonDataAsset);
      graphic->transform().SetLocalScale(asset->progressBarScale);
      graphic->AnimationState().SetAnimation(0, "tailWork", true);
    }
  }
  bar->SetProgressText(BarText(BarFill(static_cast<float>(step.to), step.max), step.max));
  engine::Ref<ProgressBarsController> self(this);
  bar->FillProgressBar(step.from, step.to, step.max, [self, step, type, onComplete] {
    if (!step.complete) {
      onComplete();
      return;
    }
    // The full bar stays in view for a second first. onComplete runs right after the window is
    // asked to open, not when it is closed, so the Next button starts to appear meanwhile.
    engine::Tween::DelayedCall(
        kBeforeFishWindow,
        [type, onComplete] {
          ShowNewAquariumUnitWindow(type, true);
          onComplete();
        },
        false, self.get());
  });
}

void ProgressBarsController::ShowNextButton() {
  engine::CanvasGroup* next = nextButton.get();
  if (!next) return;
  // Prepare deactivated the object, so it is activated again before its alpha is animated; the
  // zero-length fade sets the starting point of 0.
  next->gameObject()->SetActive(true);
  engine::Fade(next, 0, 0);
  FadeIn(next, kNextFadeIn, this);
}

namespace {

using namespace ui_build;

// A titled bar: a sand track, the teal fill growing from the left, "{n}/{max}" over it.
ProgressBar* BuildBar(engine::GameObject* parent, const std::string& name, const std::string& titleKey,
                      float y, const std::string& icon) {
  engine::GameObject* root = Place(name, parent, {0.5f, 0.5f}, {0, y}, {800, 180});
  auto* bar = root->AddComponent<ProgressBar>();
  bar->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  bar->titleText = Fit(WriteKey(Place("Title", root, {0.5f, 1}, {70, -30}, {660, 60}), titleKey, 44,
                                engine::palette::pearl, true, engine::TextAnchor::MiddleLeft),
                       28);
  engine::GameObject* track = Place("Track", root, {0.5f, 0.5f}, {70, -25}, {660, 70});
  Picture(track, "rounded:0.5", engine::palette::deepNavy);
  // The pivot on the left edge makes the x scale grow to the right. The offsets leave a margin of
  // 6 all round: on the 660 wide track the fill is 648 wide, from 6 to 654.
  engine::GameObject* fill = Span("Fill", track, {0, 0}, {1, 1}, {0, 0.5f}, {6, 0}, {-12, -12});
  Picture(fill, "rounded:0.5", engine::palette::teal);
  bar->progressBar = fill;
  bar->progressText = Write(Cover("Progress", track), "", 40, engine::palette::pearl);
  engine::GameObject* badge = Place("Icon", root, {0, 0.5f}, {60, -25}, {120, 120});
  Picture(badge, "orb", engine::palette::Alpha(engine::palette::seafoam, 0.35f));
  // Only a bar without an icon name gets a SkeletonGraphic. For the others Graphic() returns null,
  // which callers have to check as RunFishProgress does.
  if (!icon.empty()) {
    Picture(Place("Picture", badge, {0.5f, 0.5f}, {0, 0}, {88, 88}), icon, engine::Color::white());
  } else {
    engine::GameObject* fish = Place("Graphic", badge, {0.5f, 0.5f}, {0, 0}, {110, 72});
    bar->graphic = fish->AddComponent<SkeletonGraphic>();
  }
  return bar;
}

// The ceremony over the page: the gift, the "+N" of its coins and a line for a booster it starts.
Gift* BuildGift(engine::GameObject* parent) {
  engine::GameObject* root = Cover("Gift", parent);
  auto* gift = root->AddComponent<Gift>();
  engine::GameObject* show = Cover("GiftShow", root);
  Picture(Place("Glow", show, {0.5f, 0.5f}, {0, 80}, {520, 520}), "orb",
          engine::palette::Alpha(engine::palette::gold, 0.35f));
  Picture(Place("Box", show, {0.5f, 0.5f}, {0, 80}, {300, 300}), "gift", engine::Color::white());
  engine::GameObject* counter = Place("CoinAdder", show, {0.5f, 0.5f}, {0, -150}, {500, 120});
  auto* adder = counter->AddComponent<CoinAdder>();
  adder->canvasGroup = counter->AddComponent<engine::CanvasGroup>();
  Picture(Place("Coin", counter, {0.5f, 0.5f}, {-140, 0}, {100, 100}), "coin", engine::Color::white());
  adder->amountText = Write(Place("Amount", counter, {0.5f, 0.5f}, {60, 0}, {260, 120}), "+0", 72,
                            engine::palette::goldLight, true, engine::TextAnchor::MiddleLeft);
  gift->coinAdder = adder;
  engine::GameObject* booster = Place("Booster", show, {0.5f, 0.5f}, {0, -280}, {860, 90});
  engine::Text* boosterText = Fit(Write(booster, "", 52, engine::palette::seafoam), 30);
  // Only this inner object is switched on and off. The executors below hang on the root instead,
  // so hiding the show does not deactivate them.
  show->SetActive(false);

  auto executor = [&](const char* name, float delay) {
    auto* e = engine::GameObject::Create(name, root)->AddComponent<DelayExecutor>();
    e->delay = delay;
    return e;
  };
  // The handlers run after this function has returned, so they capture these Refs by value and
  // check them on use.
  engine::Ref<engine::GameObject> showRef(show);
  engine::Ref<CoinAdder> adderRef(adder);
  engine::Ref<engine::Text> boosterRef(boosterText);
  gift->giftPlayer = executor("GiftPlayer", 0);
  gift->giftPlayer->events.Add([showRef, adderRef, boosterRef] {
    if (engine::GameObject* s = showRef.get()) s->SetActive(true);
    if (engine::Text* t = boosterRef.get()) t->SetText("");
    CoinAdder* a = adderRef.get();
    if (!a) return;
    // finalAmount is read when the gift plays, so an amount set after the page was built still
    // counts.
    a->Add(a->finalAmount);
    // The caller owns the gift's OnComplete, so the ceremony hides itself once its coins have landed.
    engine::Tween::DelayedCall(
        kGiftShow,
        [adderRef, showRef] {
          if (CoinAdder* c = adderRef.get()) c->Finish();
          if (engine::GameObject* s = showRef.get()) s->SetActive(false);
        },
        false, a);
  });
  auto presentation = [&](const char* name, void (Gift::*start)(), const char* key) {
    DelayExecutor* e = executor(name, 0.3f);
    // `key` is kept as a bare pointer, so it must outlive the handler; both calls below pass
    // string literals.
    e->events.Add([g = engine::Ref<Gift>(gift), boosterRef, start, key] {
      if (engine::Text* t = boosterRef.get()) t->SetText(Translate(key));
      if (Gift* gg = g.get()) (gg->*start)();
    });
    return e;
  };
  gift->x2Prize = presentation("X2Prize", &Gift::StartX2Booster, "giftBoosterX2");
  gift->discountPrize = presentation("DiscountPrize", &Gift::StartDiscountBooster, "giftBoosterDiscount");
  return gift;
}

}  // namespace

engine::GameObject* BuildProgressBarsPage(engine::GameObject* parent, const std::string& name,
                                          std::function<void()> onNext) {
  engine::GameObject* content = Place(name, parent, {0.5f, 0.5f}, {0, 0}, {900, 900});
  auto* page = content->AddComponent<ProgressBarsController>();
  engine::GameObject* card = Cover("Card", content);
  page->rootCanvasGroup = card->AddComponent<engine::CanvasGroup>();
  Picture(card, "rounded:0.12", engine::palette::navy, true);
  Label("Caption", card, "levelComplete", 300, 64);
  // The bars are 180 high: at 110 the first spans 20 to 200, at -90 the second spans -180 to 0,
  // which leaves a gap of 20.
  page->giftPB = BuildBar(card, "GiftBar", "giftProgress", 110, "gift");
  page->fishPB = BuildBar(card, "FishBar", "fishProgress", -90, "");
  engine::GameObject* next = Button("NextButton", card, "next", -300, std::move(onNext));
  page->nextButton = next->AddComponent<engine::CanvasGroup>();
  page->gift = BuildGift(content);
  content->SetActive(false);
  return content;
}

}  // namespace tg
