#include "core/game_state_tools.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/game_objects.h"
#include "core/options.h"
#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/web/web_request.h"

namespace tg {

int GameStateTools::GetMaxLevel(GameLanguage language) const {
  IWallet* wallet = GameManager::Instance().Wallet();
  if (!wallet) return 0;
  return wallet->GetWalletItem(language == GameLanguage::Russian ? WalletItem::MaxLevelRus
                                                                 : WalletItem::MaxLevelEng);
}

int GameStateTools::GetTotalMaxLevel() const {
  return std::max(GetMaxLevel(GameLanguage::Russian), GetMaxLevel(GameLanguage::English));
}

bool GameStateTools::IsOldUser() const {
  IGameManager& hub = GameManager::Instance();
  if (IGameObjects* objects = hub.GameObjects())
    if (IPlayerProgress* progress = objects->PlayerProgress(); progress && progress->GetCurrentLevelId() > 0)
      return true;
  IOptions* options = hub.Options();
  return options && options->GetValue<bool>(OptionName::OLD_USER);
}

bool GameStateTools::ItIsTimeToOffer() const {
  // TODO(monetisation): the offer rules (not bought, an offer level of the language, not shown yet).
  engine::Log::Info("No ads offer: покупки недоступны.");
  return false;
}

engine::Routine GameStateTools::CheckInternetConnection(std::string url, int timeOut,
                                                        std::function<void(bool)> onResult) {
  if (url.empty()) {  // no probe address is set for this deployment: no connection
    if (onResult) onResult(false);
    co_return;
  }
  auto request = engine::WebRequest::Head(std::move(url));
  request->SetTimeout(timeOut);
  co_await request->Send();
  bool ok = request->result() == engine::WebResult::success;
  if (onResult) onResult(ok);
}

}  // namespace tg
