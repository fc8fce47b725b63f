// The reward window (rewardItemsWindow): reward lines as cards that pop in one after another. The lines
// are credited in one write when the window is asked for; the cards only show them, so a window closed
// early, a scene change or a stop loses nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "ui/game_entity.h"
#include "ui/win_instant.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace tg {

class GameEntityCard;
class IWallet;

class RewardItemsWindow final : public Win_Instant {
 public:
  static constexpr const char* kCardTemplate = "RewardItems/GameEntityCard";
  static constexpr float kShowTime = 0.3f;
  static constexpr float kStep = 0.1f;

  engine::Ref<engine::CanvasGroup> rootCanvasGroup;
  std::string gameItemCardPrefab = kCardTemplate;  // the card's template path
  engine::Ref<engine::GameObject> grid;
  engine::Ref<engine::CanvasGroup> hideTextCanvasGroup;
  engine::Ref<engine::CanvasGroup> nextButtonCanvasGroup;
  std::vector<engine::Ref<GameEntityCard>> gameEntityCards;

  // Credits the items to the hub's wallet in one write, then shows them; onCloseWindow runs once the
  // window has hidden.
  static void ShowRewardWindow(const std::vector<GameEntity>& items,
                               std::function<void()> onCloseWindow = {});
  // Shows items that the caller has credited; false when no window opens.
  static bool ShowCredited(const std::vector<GameEntity>& items, std::function<void()> onCloseWindow);
  // Credits the items (null: the hub's wallet); a caller's batch holds them with its own writes.
  static void Credit(const std::vector<GameEntity>& items, IWallet* wallet = nullptr);

  void Setup(const std::vector<GameEntity>& gameItems);
  void Show(Action onComplete) override;
  void Hide(Action onComplete) override;

 private:
  void PlayCards();
};

// Registers the window template "Windows/Wins/rewardItemsWindow" and its card template.
void RegisterRewardItemsWindow();

}  // namespace tg
