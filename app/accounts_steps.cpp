// Script steps of accounts and engagement.
//
//   open-rate-dialog mainMenu|level     the review prompt's rate dialog at that place, as its callers open it
#include <memory>
#include <string>

#include "app/script_driver.h"
#include "core/game_manager.h"
#include "core/hub_parts.h"

namespace tg {

void RegisterAccountsSteps(StepRegistry& r) {
  r.Register("open-rate-dialog", "open-rate-dialog mainMenu|level", [](const StepArgs& a, std::string& error) {
    std::optional<RatePlace> place = a.words.size() == 1 ? engine::Parse<RatePlace>(a.words[0]) : std::nullopt;
    if (!place) {
      error = "expected mainMenu or level";
      return std::unique_ptr<ScriptStep>();
    }
    return MakeWaitStep(
        [place = *place](StepContext&) {
          IReviewPrompt* review = GameManager::Parts().ReviewPrompt();
          if (review) review->ShowRateWindow(place);
          return review != nullptr;
        },
        "the build has no review prompt");
  });
}

}  // namespace tg
