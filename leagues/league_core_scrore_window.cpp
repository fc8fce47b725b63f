/*
 * Fades a result window in and slides its content between two pages that trade places after each
 * slide. GetNextPage hands out the hidden page, SetContentToPage fills it, and MoveToTheNextPage
 * brings it in and swaps the two references, so the page that left becomes the next spare. Content
 * sits under a page's first child, which both the filling and the parking rely on.
 */
#include "leagues/league_core_scrore_window.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui/ui_build.h"

namespace tg {

namespace {

engine::CanvasGroup& GroupOf(engine::GameObject& page) {
  engine::CanvasGroup* group = page.GetComponent<engine::CanvasGroup>();
  return group ? *group : *page.AddComponent<engine::CanvasGroup>();
}

}  // namespace

engine::GameObject* LeagueCoreScroreWindow::currentPage() {
  if (!currentPage_) currentPage_ = startPage;
  return currentPage_.get();
}

void LeagueCoreScroreWindow::Show(Action onComplete) {
  // ShowRoutine reads currentPage_ directly, so the fallback to startPage must be stored first or
  // the first page would not fade.
  currentPage();
  Win_Instant::Show(std::move(onComplete));
  StartRoutine(ShowRoutine());
}

engine::Routine LeagueCoreScroreWindow::ShowRoutine() {
  engine::CanvasGroup* page = currentPage_ ? &GroupOf(*currentPage_) : nullptr;
  if (page) page->alpha = 0;
  Group().alpha = 0;
  FadeTo(1, kFadeTime);
  co_await engine::RealSeconds(kFadeTime);
  if (page) engine::Fade(page, 1, kFadeTime).SetDelay(kPageDelay).SetUpdate(true);
  // Covers the page's delay and fade, so onWinShown comes 0.3 + 0.5 + 0.3 = 1.1 s after the start.
  co_await engine::RealSeconds(kPageDelay + kFadeTime);
  if (onWinShown) onWinShown();
}

void LeagueCoreScroreWindow::SetContentToPage(engine::GameObject* page, engine::GameObject* content) {
  if (!page || !content) return;
  engine::GameObject* holder = page->GetChild(0);
  content->SetParent(holder ? holder : page, false);
  content->SetActive(true);
}

engine::GameObject* LeagueCoreScroreWindow::GetNextPage() {
  if (!sparePage_) {
    engine::GameObject* parent = currentPage() ? currentPage()->parent() : gameObject();
    engine::GameObject* page = ui_build::Cover("Page", parent);
    if (buildPage) buildPage(*page);
    if (page->childCount() == 0) ui_build::Cover("Holder", page);
    page->SetActive(false);
    sparePage_ = page;
  }
  return sparePage_.get();
}

void LeagueCoreScroreWindow::MoveToTheNextPage(std::function<void()> onComplete) {
  // A call during a slide is dropped, and its onComplete does not run.
  if (sliding_) return;
  engine::GameObject* current = currentPage();
  engine::GameObject* next = GetNextPage();
  if (!current) {
    std::swap(currentPage_, sparePage_);
    next->SetActive(true);
    if (onComplete) onComplete();
    return;
  }
  sliding_ = true;
  const float width = transform().rect().width;
  const float home = current->transform().localPosition().x;
  // With width 1080 and home 0, the next page starts at 1080 and ends at 0 while the current one
  // goes to -1080. Placing it anew each time matters because a reused page was left off to the
  // side.
  next->transform().SetLocalPosition(current->transform().localPosition() + engine::Vector3(width, 0, 0));
  next->SetActive(true);
  GroupOf(*next).alpha = 1;
  engine::Tween::LocalMoveX(current, home - width, kSlideTime).SetUpdate(true);
  engine::Ref<LeagueCoreScroreWindow> self(this);
  engine::Tween::LocalMoveX(next, home, kSlideTime)
      .SetUpdate(true)
      .BindTo(this)
      .OnComplete([self, onComplete] {
        LeagueCoreScroreWindow* window = self.get();
        if (!window) return;
        // Park the content before the swap, since afterwards the same call would return the new
        // page's content.
        if (engine::GameObject* content = window->GetContentOfCurrentPage()) {
          content->SetParent(window->contentRoot ? window->contentRoot.get() : window->gameObject(), false);
          content->SetActive(false);
        }
        if (engine::GameObject* old = window->currentPage_.get()) old->SetActive(false);
        std::swap(window->currentPage_, window->sparePage_);
        // Cleared before onComplete so that the callback can start another slide.
        window->sliding_ = false;
        if (onComplete) onComplete();
      });
}

engine::GameObject* LeagueCoreScroreWindow::GetContentOfCurrentPage() {
  engine::GameObject* page = currentPage();
  engine::GameObject* holder = page ? page->GetChild(0) : nullptr;
  return holder ? holder->GetChild(0) : nullptr;
}

}  // namespace tg
