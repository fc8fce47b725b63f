/*
 * Credits a list of rewards and presents them as cards in a window. Crediting comes first and does
 * not depend on the window, so a missing window costs the player only the display. Setup fills the
 * grid with cards of zero size, Show hides the hint and the next button, and PlayCards then
 * reveals cards, hint and button in turn. The templates registered at the end supply the grid, its
 * hidden first card and the canvas groups these steps use.
 */
#include "ui/reward_items_window.h"

#include <algorithm>
#include <utility>

#include "core/game_manager.h"
#include "core/wallet.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/game_entity_card.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
constexpr int kMaxColumns = 4;
}  // namespace

void RewardItemsWindow::ShowRewardWindow(const std::vector<GameEntity>& items,
                                         std::function<void()> onCloseWindow) {
  {
    // The batch closes with this block, so it spans the crediting alone and not the building of
    // the window.
    engine::PrefsBatch batch;
    Credit(items);
  }
  ShowCredited(items, std::move(onCloseWindow));
}

bool RewardItemsWindow::ShowCredited(const std::vector<GameEntity>& items,
                                     std::function<void()> onCloseWindow) {
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::rewardItemsWindow);
  auto* window = content ? content->GetComponent<RewardItemsWindow>() : nullptr;
  if (!window) {
    engine::Log::Error("RewardItemsWindow: окна наград нет, награды начислены без показа");
    // Nothing is shown and onCloseWindow is not called; the false result is how a caller learns of
    // it.
    return false;
  }
  // The cards must exist before Show, because PlayCards walks the list that Setup fills.
  window->Setup(items);
  WindowContainer& container = WindowsManager::instance().CreateWindow(content).Show();
  if (onCloseWindow) container.SetOnHideWindow(std::move(onCloseWindow));
  return true;
}

void RewardItemsWindow::Credit(const std::vector<GameEntity>& items, IWallet* wallet) {
  // A wallet passed in takes precedence over the hub's.
  IWallet* w = wallet ? wallet : GameManager::Instance().Wallet();
  if (!w) {
    engine::Log::Error("RewardItemsWindow: кошелька нет, награды не начислены");
    return;
  }
  for (const GameEntity& item : items) item.Credit(*w);
}

void RewardItemsWindow::Setup(const std::vector<GameEntity>& gameItems) {
  engine::GameObject* parent = grid.get();
  if (!parent) return;
  // The first child is the hidden card the template shows its layout by; it stays.
  while (parent->childCount() > 1) engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1));
  // The cards behind these references were just destroyed; the list must match the new grid, as
  // PlayCards takes its timing from the size.
  gameEntityCards.clear();
  // Rows as even as the columns allow: six lines are two rows of three, not four and two.
  if (auto* layout = parent->GetComponent<engine::GridLayoutGroup>()) {
    // At least 1, so an empty list still gives one row and no division by zero. For 6 items, rows
    // = (6 + 3) / 4 = 2 and columns = (6 + 1) / 2 = 3.
    const int n = std::max(1, static_cast<int>(gameItems.size()));
    const int rows = (n + kMaxColumns - 1) / kMaxColumns;
    layout->SetConstraintCount((n + rows - 1) / rows);
    // More rows than the grid holds shrink the cards together instead of running over the buttons.
    const float height = rows * layout->cellSize().y + (rows - 1) * layout->spacing().y;
    // With the template's sizes, two rows need 624 of 640 and keep full scale; three need 948 and
    // shrink to about 0.68. The limit of 1 keeps a short list from being enlarged.
    const float fit = std::min(1.f, parent->transform().sizeDelta().y / height);
    parent->transform().SetLocalScale({fit, fit, 1});
  }
  for (const GameEntity& item : gameItems) {
    engine::GameObject* go = engine::Resources::Instantiate(gameItemCardPrefab, parent);
    auto* card = go ? go->GetComponent<GameEntityCard>() : nullptr;
    if (!card) continue;
    // Crediting belongs to Credit, so the card's own reward on show is switched off.
    card->rewardOnShow = false;
    card->Setup(item);
    go->SetActive(true);
    // At zero size an active card stays unseen until PlayCards calls its Show.
    go->transform().SetLocalScale(engine::Vector3::zero());
    gameEntityCards.emplace_back(card);
  }
}

void RewardItemsWindow::Show(Action onComplete) {
  if (auto* root = rootCanvasGroup.get()) root->alpha = 1;
  if (auto* hint = hideTextCanvasGroup.get()) hint->alpha = 0;
  if (auto* next = nextButtonCanvasGroup.get()) {
    // Locked as well as transparent, since alpha alone would not stop a press on the unseen
    // button.
    next->interactable = false;
    next->alpha = 0;
  }
  Win_Instant::Show([this, onComplete = std::move(onComplete)] {
    // The caller's callback runs before the cards start to play.
    if (onComplete) onComplete();
    PlayCards();
  });
}

void RewardItemsWindow::PlayCards() {
  const float n = static_cast<float>(gameEntityCards.size());
  // Each card gets a time kStep later than the one before; a destroyed card is skipped, but its
  // place in the sequence remains.
  for (size_t i = 0; i < gameEntityCards.size(); ++i)
    if (GameEntityCard* card = gameEntityCards[i].get()) card->Show(kShowTime, kShowTime + kStep * i);
  const double hintAt = (kShowTime - kStep) * n;
  if (auto* hint = hideTextCanvasGroup.get()) engine::Fade(hint, 1, 0.5).SetDelay(hintAt).SetUpdate(true);
  if (auto* next = nextButtonCanvasGroup.get()) {
    // If hintAt is 1.0, the hint fades in from 1.0 to 1.5 and the button from 1.5 to 2.0, and only
    // then can it be pressed.
    engine::Fade(next, 1, 0.5).SetDelay(hintAt + 0.5).SetUpdate(true).OnComplete([next] {
      next->interactable = true;
    });
  }
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::magic2);
}

void RewardItemsWindow::Hide(Action onComplete) {
  SetPreviousCanvas(true);
  FadeTo(0, 0.35).OnComplete([this, onComplete = std::move(onComplete)] {
    gameObject()->SetActive(false);
    // Taken before the callback, which may destroy the window; RaiseHidden then runs only if it
    // still lives.
    engine::Ref<RewardItemsWindow> self(this);
    if (onComplete) onComplete();
    if (self.get()) RaiseHidden();
  });
}

namespace {

void BuildCard(engine::GameObject& root) {
  using namespace ui_build;
  namespace pal = engine::palette;
  root.transform().SetSizeDelta({220, 300});
  Picture(&root, "card:0.18", pal::sandLight);
  auto* card = root.AddComponent<GameEntityCard>();
  // The disc spans -47 to 123 on a card reaching from -150 to 150, which leaves the amount, from
  // -135 to -65, clear below it.
  engine::GameObject* back = Place("BackGroundIcon", &root, {0.5f, 0.5f}, {0, 38}, {170, 170});
  card->backGroundIcon = Picture(back, "orb", engine::Color::white());
  card->icon = Picture(Place("Icon", back, {0.5f, 0.5f}, {0, 0}, {112, 112}), "", engine::Color::white());
  engine::GameObject* amount = Place("Amount", &root, {0.5f, 0.5f}, {0, -100}, {200, 70});
  card->amountText = Fit(Write(amount, "", 52, pal::ink), 28);
}

}  // namespace

void RegisterRewardItemsWindow() {
  engine::Resources::RegisterTemplate(RewardItemsWindow::kCardTemplate, BuildCard);
  engine::Resources::RegisterTemplate("Windows/Wins/rewardItemsWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    namespace pal = engine::palette;
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* window = root.AddComponent<RewardItemsWindow>();
    window->rootCanvasGroup = group;
    engine::GameObject* card = BuildWindowCard(&root, {980, 1160});
    Label("Title", card, "rewardWindowTitle", 470, 64);
    // Four columns take 4 * 220 + 3 * 18 = 934 of the 940 width.
    engine::GameObject* grid = Place("Grid", card, {0.5f, 0.5f}, {0, 60}, {940, 640});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({220, 300});
    layout->SetSpacing({18, 24});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // A starting value; Setup replaces it to suit the number of items.
    layout->SetConstraintCount(kMaxColumns);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    window->grid = grid;
    // Has to be the grid's first child, the one Setup spares when it clears the old cards.
    engine::GameObject* shown = engine::Resources::Instantiate(RewardItemsWindow::kCardTemplate, grid);
    shown->SetActive(false);
    engine::GameObject* hint = Place("HideText", card, {0.5f, 0.5f}, {0, -330}, {900, 80});
    Fit(WriteKey(hint, "rewardWindowHint", 40, pal::seafoam, false), 26);
    window->hideTextCanvasGroup = hint->AddComponent<engine::CanvasGroup>();
    CloseButtonOf(window, card, "NextButton", "rewardWindowNext", -470);
    // Found by the name given to CloseButtonOf just above, so the two strings must change
    // together.
    engine::GameObject* next = card->FindDescendant("NextButton");
    window->nextButtonCanvasGroup = next->AddComponent<engine::CanvasGroup>();
  });
}

}  // namespace tg
