// What the advertisement and purchase rules read of the hub: the wallet, its flags and counters, and
// the current level; each reads as false or 0 while the hub lacks the part.
#pragma once

#include <string_view>

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/wallet.h"

namespace tg::hub_reads {

inline IWallet* HubWallet() {
  return GameManager::Instance().Wallet();
}
inline bool Flag(std::string_view item) {
  IWallet* wallet = HubWallet();
  return wallet && wallet->GetValue<bool>(item);
}
inline int Counter(std::string_view item) {
  IWallet* wallet = HubWallet();
  return wallet ? wallet->GetValue<int>(item) : 0;
}
inline int CurrentLevel() {
  GameStateTools* tools = GameManager::Instance().GameStateTools();
  return tools ? tools->GetCurrentLevelId() : 0;
}

}  // namespace tg::hub_reads
