// The controller's small scene with the hint objects on top: the no-coins window as a plain template,
// the wallet at hand and a way to tell which windows are open.
#pragma once

#include <string>

#include "controller_fixture.h"
#include "core/canvas_wins.h"
#include "core/wallet.h"
#include "engine/resources/resources.h"
#include "ui/windows_manager.h"

namespace tg::testing {

class HintsTest : public ControllerTest {
 protected:
  void BootLevel(const std::vector<std::string>& levels, int level = 1) {
    Boot(levels, "", level);
    engine::Resources::RegisterTemplate(
        std::string("Windows/Wins/") + ToString(CanvasWins::noCoinsWindow),
        [](engine::GameObject& root) { root.SetName(ToString(CanvasWins::noCoinsWindow)); });
  }
  IWallet& Wallet() { return *hub->Wallet(); }
  void SetWallet(int coins, int rockets = 0, int targets = 0) {
    Wallet().SetWalletItem(WalletItem::Coins, coins);
    Wallet().SetWalletItem(WalletItem::Rockets, rockets);
    Wallet().SetWalletItem(WalletItem::Targets, targets);
  }
  static bool NoCoinsShown() {
    return WindowsManager::instance().FindWindowContainerByWinName(ToString(CanvasWins::noCoinsWindow)) !=
           nullptr;
  }
  // Closed cells left on the board.
  int ClosedCells() const {
    int n = 0;
    for (const std::string& row : Board()) n += static_cast<int>(std::count(row.begin(), row.end(), '.'));
    return n;
  }
};

}  // namespace tg::testing
