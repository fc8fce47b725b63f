/*
 * Plays a place change as a chain of tweens run by one coroutine, SwapUserCard, which waits on a
 * shared flag between steps. The swap moves cards on screen but leaves their order under the
 * content root alone, so the caller's completion callback has to put the rows back with
 * UpdateScroll. `process` is true while a swap runs, and callers test it before starting another.
 * The variant with gap rows changes how a place maps to a child and how far a passed card slides.
 */
#include "leagues/scroll_leaderboard.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scroll_rect.h"
#include "leagues/league_lb_user_card.h"
#include "ui/cards_content.h"

namespace tg {

namespace {

float WorldY(engine::GameObject* go) {
  return go ? go->transform().position().y : 0;
}

int ChildIndex(engine::GameObject* go) {
  return go ? go->siblingIndex() : 0;
}

// A frame-polled flag that a tween's completion clears.
struct Wait {
  // Shared ownership lets a tween's completion clear the flag even if the coroutine that holds the
  // Wait is already gone.
  std::shared_ptr<bool> on = std::make_shared<bool>(false);
  std::function<void()> Clear() const {
    return [flag = on] { *flag = false; };
  }
};

}  // namespace

// ---- ScrollLeaderboardGap ----

void ScrollLeaderboardGap::Start() {
  Measure();
}

void ScrollLeaderboardGap::Measure() {
  // Width is top-right minus top-left, height is top-left minus bottom-left, which holds for an
  // unrotated row.
  const auto c = transform().GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  size = {c[2].x - c[1].x, c[1].y - c[0].y};
}

// ---- ScrollLeaderboard ----

void ScrollLeaderboard::CreateCards(int cardsCount) {
  ParkRows();
  if (CardsContent* cards = userCardContent.get()) cards->SetupCards(cardsCount, false);
}

engine::GameObject* ScrollLeaderboard::GetCard(int index) const {
  CardsContent* cards = userCardContent.get();
  return cards ? cards->GetCard(index) : nullptr;
}

engine::GameObject* ScrollLeaderboard::GetCardByPos(int pos) const {
  return GetCard(pos - 1);
}

void ScrollLeaderboard::SwapAnimation(int oldPos, int newPos, std::function<void()> onComplete) {
  StartRoutine(SwapUserCard(oldPos, newPos, std::move(onComplete)));
}

void ScrollLeaderboard::UpdateScroll() {
  CardsContent* cards = userCardContent.get();
  engine::GameObject* root = cards ? cards->GetContentRoot() : nullptr;
  if (!root) return;
  if (auto* fitter = root->GetComponent<engine::ContentSizeFitter>()) {
    fitter->SetEnabled(false);
    fitter->SetEnabled(true);
  }
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root->transform());
}

// 1 is the top of the list, 0 the bottom. With 20 children, child 9 gives (1 - 10/20) * 1.2 = 0.6;
// the factor pushes the first three rows to 1 or more, which the clamp cuts to 1, and the last row
// gives 0. Gap rows count as children here.
float ScrollLeaderboard::GetNormPosVertOfChild(engine::GameObject* target) const {
  engine::ScrollRect* view = scroll.get();
  engine::RectTransform* content = view ? view->content() : nullptr;
  if (!content || !target || content->childCount() == 0) return 0;
  const float count = static_cast<float>(content->childCount());
  return std::clamp((1 - (ChildIndex(target) + 1) / count) * 1.2f, 0.f, 1.f);
}

void ScrollLeaderboard::SetScrollToPos(int pos) {
  SetNormPosVert(GetNormPosVertOfChild(GetCardByPos(pos)));
}

void ScrollLeaderboard::SetNormPosVert(float normPos) {
  if (engine::ScrollRect* view = scroll.get()) view->SetVerticalNormalizedPosition(normPos);
}

// A card counts as out when its position is within 100 world units of the view's top or bottom
// edge, or beyond it. In a view from 0 to 1000, 950 is out and 900 is still in. A missing view or
// card gives false, so no scroll is started for it.
bool ScrollLeaderboard::IsOutOfFrame(engine::GameObject* card) const {
  engine::ScrollRect* view = scroll.get();
  if (!view || !card) return false;
  const auto c = view->transform().GetWorldCorners();
  const float y = WorldY(card);
  return y > c[1].y - 100 || y < c[0].y + 100;
}

void ScrollLeaderboard::LogRowPitch(float size) const {
  engine::Log::Info(engine::Format("size:{0}", size));
}

// The arguments are taken by value because the coroutine outlives the call that starts it.
engine::Routine ScrollLeaderboard::SwapUserCard(int oldPos, int newPos, std::function<void()> onComplete) {
  engine::Log::Info(engine::Format("OldPos:{0}, newPos:{1}", oldPos, newPos));
  process = true;
  engine::ScrollRect* view = scroll.get();
  Wait wait;
  auto waitFor = [&wait]() -> engine::Routine {
    while (*wait.on) co_await engine::NextFrame();
  };
  // World distance between two neighbouring rows. Scrolling shifts both cards equally, so the
  // value stays right after the view has moved.
  const float size = WorldY(GetCardByPos(1)) - WorldY(GetCardByPos(2));
  LogRowPitch(size);
  // Switched off for the whole run and back on at both exits; the tweens below set the scroll
  // position directly.
  if (view) view->SetEnabled(false);
  const float scrollSpeed = ScrollSpeed();
  auto scrollTo = [this, view, &wait](float target, float seconds, engine::Ease ease) {
    *wait.on = true;
    // A Ref instead of the raw pointer: a tick that comes after the view is destroyed does
    // nothing.
    engine::Ref<engine::ScrollRect> ref(view);
    engine::Tween::Value(view->verticalNormalizedPosition(), target, seconds,
                         [ref](float v) {
                           if (engine::ScrollRect* s = ref.get()) s->SetVerticalNormalizedPosition(v);
                         })
        .SetEase(ease)
        .BindTo(this)
        .OnComplete(wait.Clear());
  };

  engine::GameObject* userCardOriginal = GetCardByPos(oldPos);
  if (view && userCardOriginal && IsOutOfFrame(userCardOriginal)) {
    const float target = GetNormPosVertOfChild(userCardOriginal);
    // 1.6 seconds per full list height: from 1.0 to 0.25 takes 0.75 / 0.5 * 0.8 = 1.2 seconds.
    const float seconds = std::abs(view->verticalNormalizedPosition() - target) / 0.5f * 0.8f;
    scrollTo(target, seconds, engine::Ease::outQuad);
    co_await waitFor();
  }
  // Tested after the scroll, so a player who keeps the place is still brought into view.
  if (oldPos == newPos || !userCardOriginal) {
    if (view) view->SetEnabled(true);
    process = false;
    if (onComplete) onComplete();
    co_return;
  }

  // The travelling copy: a card of the same template, set up as the list card, outside the layout.
  CardsContent* cards = userCardContent.get();
  // Parented to the leaderboard itself, so the follow scroll moves the list beneath the copy and
  // not the copy with it.
  engine::GameObject* userCard =
      cards ? engine::Resources::Instantiate(cards->cardPrefab, gameObject()) : nullptr;
  auto* original = userCardOriginal->GetComponent<LeagueLBUserCard>();
  auto* copy = userCard ? userCard->GetComponent<LeagueLBUserCard>() : nullptr;
  if (userCard) {
    userCard->transform().SetSizeDelta(userCardOriginal->transform().rect().size());
    userCard->transform().SetPosition(userCardOriginal->transform().position());
    userCard->transform().SetLocalScale(engine::Vector3::one());
    if (copy && original)
      copy->Setup(original->place, original->username(), original->points(), original->avatarSprite,
                  original->itsMe, original->leagueSettings);
  }
  // Hidden by scale, not by deactivation: the card keeps its row in the layout and is still
  // counted by GetCardByPos, which skips inactive children when there are gap rows.
  userCardOriginal->transform().SetLocalScale(engine::Vector3::zero());
  const float swapTime = kSwapTime;
  if (userCard) {
    *wait.on = true;
    engine::Tween::Scale(userCard, 1.2f, kLiftTime).BindTo(this).OnComplete(wait.Clear());
    co_await waitFor();
  }

  engine::GameObject* newPosCardOriginal = GetCardByPos(newPos);
  engine::Ref<LeagueLBUserCard> copyRef(copy);
  // Rounds down while the value runs, so 17.4 shows as 17. The Ref guards against a tick after the
  // copy is destroyed.
  auto countPlace = [copyRef](float value) {
    if (LeagueLBUserCard* c = copyRef.get()) c->SetPlace(static_cast<int>(std::floor(value)));
  };
  if (view && newPosCardOriginal && IsOutOfFrame(newPosCardOriginal)) {
    const float target = GetNormPosVertOfChild(newPosCardOriginal);
    // A scroll of 0.6 at speed 0.5 takes 1.2 seconds; the place then counts for 2.2 seconds, over
    // the scroll and the travel together.
    const float t = std::abs(view->verticalNormalizedPosition() - target) / scrollSpeed;
    engine::Tween::Value(static_cast<float>(oldPos), static_cast<float>(newPos), t + swapTime, countPlace)
        .BindTo(this);
    scrollTo(target, t, engine::Ease::outSine);
    co_await waitFor();
  } else {
    engine::Tween::Value(static_cast<float>(oldPos), static_cast<float>(newPos), swapTime, countPlace)
        .BindTo(this);
  }

  // The target position is read after the scroll has shifted the rows and before the slides below
  // move that card away.
  if (userCard && newPosCardOriginal) {
    *wait.on = true;
    engine::Tween::Move(userCard, newPosCardOriginal->transform().position(), swapTime)
        .SetEase(engine::Ease::outSine)
        .BindTo(this)
        .OnComplete(wait.Clear());
  }
  // The new place shows at once while the card moves. These tweens don't touch the wait flag; they
  // have the same length and easing as the copy's travel, which the coroutine waits for.
  auto slide = [this, swapTime](engine::GameObject* card, int place, float dy) {
    if (!card) return;
    if (auto* c = card->GetComponent<LeagueLBUserCard>()) c->SetPlace(place);
    engine::Tween::MoveY(card, card->transform().position().y + dy, swapTime)
        .SetEase(engine::Ease::outSine)
        .BindTo(this);
  };
  // A climb from 18 to 3 moves the cards at 3..17 down and labels them 4..18. Cards are found by
  // child order, so relabelling one doesn't disturb the next lookup.
  if (newPos < oldPos) {
    for (int i = newPos; i < oldPos; ++i) slide(GetCardByPos(i), i + 1, -(size + ExtraShift(i, true)));
  } else {
    // In a fall from 3 to 6 the cards at 4..6 move up and become 3..5.
    for (int i = oldPos; i <= newPos; ++i) slide(GetCardByPos(i), i - 1, size + ExtraShift(i, false));
  }
  co_await waitFor();

  if (userCard) {
    *wait.on = true;
    engine::Ref<engine::GameObject> travelling(userCard);
    auto landed = wait.Clear();
    // The copy vanishes in the same step that ends the landing, before the original is shown
    // again.
    engine::Tween::Scale(userCard, 1.f, kLiftTime).BindTo(this).OnComplete([travelling, landed] {
      if (engine::GameObject* go = travelling.get()) go->transform().SetLocalScale(engine::Vector3::zero());
      landed();
    });
    co_await waitFor();
  }
  userCardOriginal->transform().SetLocalScale(engine::Vector3::one());
  if (view) view->SetEnabled(true);
  if (userCard) engine::DestroyImmediate(userCard);
  // Cleared before the callback, so the callback may start the next swap.
  process = false;
  if (onComplete) onComplete();
}

// ---- ScrollLeaderboardWithGap ----

engine::GameObject* ScrollLeaderboardWithGap::GetCardByPos(int pos) const {
  CardsContent* cards = userCardContent.get();
  engine::GameObject* root = cards ? cards->GetContentRoot() : nullptr;
  // Counts active children that aren't gap rows: with three cards, a gap and another card, place 4
  // is child 4. When the count doesn't reach `pos`, the card list answers by index.
  if (root) {
    int count = 0;
    for (engine::GameObject* child : root->children()) {
      if (!child->activeSelf() || child->GetComponent<ScrollLeaderboardGap>()) continue;
      if (++count == pos) return child;
    }
  }
  return GetCard(pos - 1);
}

void ScrollLeaderboardWithGap::SetupGaps(int winnerPos, int loserPos) {
  gapsPoses.clear();
  CardsContent* cards = userCardContent.get();
  engine::GameObject* root = cards ? cards->GetContentRoot() : nullptr;
  int c = 0;
  // Promotion first, because its row shifts the children after it. With 3 and 18, the first gap
  // goes to child 3, after three cards; place 17 is then child 17, so the second gap at child 18
  // lands before place 18. A position of 0 passes over the matching gap.
  for (const engine::Ref<ScrollLeaderboardGap>& ref : gaps) {
    ScrollLeaderboardGap* gap = ref.get();
    if (c == 0 && winnerPos == 0) {
      c = 1;
      continue;
    }
    if (c == 1 && loserPos == 0) {
      c = 2;
      continue;
    }
    if (!gap || !root) continue;
    if (c == 0) gap->index = winnerPos;
    if (c == 1) gap->index = loserPos;
    // The parent comes first because the sibling index counts among the children of the new
    // parent.
    gap->gameObject()->SetParent(root, false);
    gap->gameObject()->SetActive(true);
    gap->gameObject()->SetSiblingIndex(gap->index);
    gapsPoses.push_back(gap->index);
    ++c;
  }
}

int ScrollLeaderboardWithGap::GetGapsCountBeforePos(int pos) const {
  return static_cast<int>(
      std::count_if(gapsPoses.begin(), gapsPoses.end(), [pos](int i) { return i < pos; }));
}

int ScrollLeaderboardWithGap::GetGapsCountAfterPos(int pos) const {
  return static_cast<int>(
      std::count_if(gapsPoses.begin(), gapsPoses.end(), [pos](int i) { return i > pos; }));
}

// Turns the place into the child index of the gap the card would cross, and returns that gap's
// height or 0. With gaps at 3 and 18, climbing: place 3 gives 3 and place 17 gives 17 + 1 = 18,
// both hits, while place 4 gives 5 and misses. Falling: place 4 gives 4 - 1 = 3 and place 18 gives
// 18.
float ScrollLeaderboardWithGap::ExtraShift(int place, bool climb) const {
  const int index = climb ? place + GetGapsCountBeforePos(place) : place - GetGapsCountAfterPos(place);
  for (const engine::Ref<ScrollLeaderboardGap>& ref : gaps)
    if (ScrollLeaderboardGap* gap = ref.get();
        gap && gap->gameObject()->activeInHierarchy() && gap->index == index) {
      gap->Measure();
      return gap->size.y;
    }
  return 0;
}

void ScrollLeaderboardWithGap::Reset() {
  engine::GameObject* park = prefabsInitRoot.get();
  for (const engine::Ref<ScrollLeaderboardGap>& ref : gaps)
    if (ScrollLeaderboardGap* gap = ref.get(); gap && park) gap->gameObject()->SetParent(park, false);
  // The counts before and after a place work on this list, so it must not outlive the rows' stay
  // in the table.
  gapsPoses.clear();
}

}  // namespace tg
