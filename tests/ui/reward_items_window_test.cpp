/*
 * Checks the reward window: when rewards reach the wallet, how the cards are laid out, and in
 * which order things appear. ShowRewardWindow credits every line during the call and then opens
 * the window, so the cards are display only; ShowCredited opens the same window without touching
 * the wallet. Setup turns the lines into cards in a grid. The tests read balances both from the
 * live wallet and from a second one loaded from storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "tests/core/hub_objects.h"
#include "ui/game_entity_card.h"
#include "ui/reward_items_window.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

using namespace engine;
using namespace tg;

namespace {

using T = GameEntityType;

// Members are initialised in declaration order, which matters here: the hub is built in the world
// and the wallet is taken from the hub. A failed hub leaves wallet null, and SetUp() stops the
// test there.
struct RewardWindowTest : ::testing::Test {
  engine::testing::World world;
  GameManager* hub = tg::testing::BuildHubObjects(world);
  IWallet* wallet = hub ? hub->Wallet() : nullptr;

  void SetUp() override {
    ASSERT_NE(wallet, nullptr);
    RegisterRewardItemsWindow();
  }
  // Finds the open reward window through the manager, or returns null when the container, its
  // content or the component is absent.
  static RewardItemsWindow* Shown() {
    WindowContainer* win = WindowsManager::instance().FindWindowContainerByWinName("rewardItemsWindow");
    GameObject* content = win ? win->GetContent() : nullptr;
    return content ? content->GetComponent<RewardItemsWindow>() : nullptr;
  }
  // What the store holds of the wallet, as a new run would read it.
  static int StoredCoins() {
    Wallet stored;
    return stored.GetWalletItem(WalletItem::Coins);
  }
};

// The lines are applied in order: 10 + 50 = 60, then 60 - 100 stops at 0. Taking the correction
// first would end at 50, so the expected 0 also fixes the order.
TEST_F(RewardWindowTest, EveryLineIsCreditedOnceWhenAskedForAndTheCardsOnlyShowIt) {
  wallet->SetWalletItem(WalletItem::Coins, 10);
  int closed = 0;
  RewardItemsWindow::ShowRewardWindow({{T::coins, 50}, {T::rocket, 2}, {T::coins, -100}}, [&] { ++closed; });
  // Before any frame: a stop now, or a window closed now, keeps every line.
  EXPECT_EQ(wallet->GetWalletItem(WalletItem::Coins), 0) << "a correction takes the balance to 0, no lower";
  EXPECT_EQ(wallet->GetWalletItem(WalletItem::Rockets), 2);
  EXPECT_EQ(StoredCoins(), 0);
  // Puts in a balance that a second crediting would change, so the later check can tell whether
  // the cards touch the wallet.
  wallet->SetWalletItem(WalletItem::Coins, 7);

  world.StepFor(2);
  RewardItemsWindow* window = Shown();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->gameEntityCards.size(), 3u);
  for (const auto& card : window->gameEntityCards) EXPECT_FLOAT_EQ(card.get()->transform().localScale().x, 1);
  EXPECT_EQ(wallet->GetWalletItem(WalletItem::Coins), 7) << "the cards credit nothing again";
  EXPECT_EQ(wallet->GetWalletItem(WalletItem::Rockets), 2);

  // The callback waits for the hide to finish: it has not run 0.3 s after the close and has run by
  // 0.5 s.
  window->CloseButton();
  world.StepFor(0.3);
  EXPECT_EQ(closed, 0) << "raised once the window has hidden";
  world.StepFor(0.2);
  EXPECT_EQ(closed, 1);
}

// Closes the window after two frames, long before the cards have finished appearing, and still
// expects both amounts in the wallet.
TEST_F(RewardWindowTest, AWindowClosedBeforeItsCardsLosesNothing) {
  RewardItemsWindow::ShowRewardWindow({{T::duelCoin, 4}, {T::targetRocket, 1}});
  world.Step(2);
  ASSERT_NE(Shown(), nullptr);
  Shown()->Close();
  world.StepFor(2);
  EXPECT_EQ(wallet->GetWalletItem(WalletItem::DuelCoins), 4);
  EXPECT_EQ(wallet->GetWalletItem(WalletItem::Targets), 1);
}

// Calls Setup() repeatedly on one window. The grid's first child is an inactive template that has
// to survive each call, so the child count is the cards plus one; no frame passes in between, so
// old cards must leave the grid at once.
TEST_F(RewardWindowTest, SetupMakesOneCardPerLineAndTheGridKeepsItsFirstChild) {
  GameObject* content = WinStorage::GetWindowByName(CanvasWins::rewardItemsWindow);
  auto* window = content->GetComponent<RewardItemsWindow>();
  GameObject* grid = window->grid.get();
  ASSERT_EQ(grid->childCount(), 1u);
  Ref<GameObject> first(grid->GetChild(0));
  auto* layout = grid->GetComponent<GridLayoutGroup>();
  struct Case {
    size_t n;
    int columns;  // rows as even as they can be
    bool fits;    // at full size
  };
  // Five cards go 3 + 2 and eight go 4 + 4. Nine need three rows of three, which are too tall, so
  // the grid is scaled down. Zero cards still ask for one column, which also keeps the row
  // division below valid.
  for (Case c : {Case{3, 3, true}, Case{1, 1, true}, Case{0, 1, true}, Case{6, 3, true}, Case{5, 3, true},
                 Case{8, 4, true}, Case{9, 3, false}}) {
    window->Setup(std::vector<GameEntity>(c.n, GameEntity{T::coins, 5}));
    EXPECT_EQ(window->gameEntityCards.size(), c.n);
    EXPECT_EQ(grid->childCount(), c.n + 1);
    EXPECT_EQ(grid->GetChild(0), first.get());
    EXPECT_FALSE(first.get()->activeSelf());
    EXPECT_EQ(layout->constraintCount(), c.columns) << c.n;
    const float scale = grid->transform().localScale().y;
    EXPECT_EQ(scale == 1, c.fits) << c.n;
    // Division rounded up: 5 cards in 3 columns give (5 + 3 - 1) / 3 = 2 rows.
    const int rows = (static_cast<int>(c.n) + c.columns - 1) / c.columns;
    // The scaled height of all rows and the gaps between them must fit the grid's own height; the
    // small allowance absorbs float rounding.
    EXPECT_LE(scale * (rows * layout->cellSize().y + (rows - 1) * layout->spacing().y),
              grid->transform().sizeDelta().y + 0.01f)
        << c.n;
  }
}

// Samples the opening just before and just after each change. The hint starts to fade in between
// 0.55 and 0.65 s, while the third card is still growing; that card is full size by 0.85 s, and
// the button becomes usable between 1.55 and 1.65 s.
TEST_F(RewardWindowTest, TheHintAndTheCloseButtonComeAfterTheLastCard) {
  world.SetTimeScale(0);  // interface animation runs on while the game's time is stopped
  ASSERT_TRUE(RewardItemsWindow::ShowCredited({{T::coins, 1}, {T::coins, 2}, {T::coins, 3}}, {}));
  world.Step();  // the show runs a frame after it is asked for
  RewardItemsWindow* window = Shown();
  ASSERT_NE(window, nullptr);
  CanvasGroup* hint = window->hideTextCanvasGroup.get();
  CanvasGroup* next = window->nextButtonCanvasGroup.get();
  struct Moment {
    double at;
    bool hintFading, lastCardIn, nextUsable;
  };
  double now = 0;
  for (Moment m :
       {Moment{0.55, false, false, false}, Moment{0.65, true, false, false}, Moment{0.85, true, true, false},
        Moment{1.55, true, true, false}, Moment{1.65, true, true, true}}) {
    // The moments are absolute, so only the difference is stepped: from 0.65 to 0.85 the world
    // advances 0.2 s.
    world.StepFor(m.at - now);
    now = m.at;
    EXPECT_EQ(hint->alpha > 0, m.hintFading) << m.at;
    EXPECT_EQ(window->gameEntityCards[2].get()->transform().localScale().x == 1, m.lastCardIn) << m.at;
    EXPECT_EQ(next->interactable, m.nextUsable) << m.at;
  }
  EXPECT_EQ(wallet->GetWalletItem(WalletItem::Coins), 0) << "a shown window credits nothing";
}

}  // namespace
