// The level-result window: an instant window whose pages slide. The start page shows first; the spare
// page is built from the page template on first use; each page holds its content under its first child.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "ui/win_instant.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace tg {

class LeagueCoreScroreWindow final : public Win_Instant {
 public:
  // Set by the window template.
  engine::Ref<engine::GameObject> startPage;
  engine::Ref<engine::GameObject> contentRoot;  // where page contents are parked while not shown
  // Fills a new page (the spare one); the page gets an empty holder as its first child without it.
  std::function<void(engine::GameObject& page)> buildPage;
  // Raised once the window has faded in (0.3 s) and then its start page (0.3 s after 0.5 s).
  std::function<void()> onWinShown;

  static constexpr float kFadeTime = 0.3f;
  static constexpr float kPageDelay = 0.5f;
  static constexpr float kSlideTime = 0.3f;

  // Shows at once, then fades the window and its start page in and raises onWinShown.
  void Show(Action onComplete) override;

  void SetContentToPage(engine::GameObject* page, engine::GameObject* content);
  engine::GameObject* GetNextPage();
  // The start page until the first slide.
  engine::GameObject* currentPage();
  // Slides the current page out and the spare one in, parks the old content, swaps the pages and then
  // calls onComplete.
  void MoveToTheNextPage(std::function<void()> onComplete);
  engine::GameObject* GetContentOfCurrentPage();

 private:
  engine::Routine ShowRoutine();

  engine::Ref<engine::GameObject> currentPage_;
  engine::Ref<engine::GameObject> sparePage_;
  bool sliding_ = false;
};

}  // namespace tg
