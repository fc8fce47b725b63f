#include "crossword/hint_payment.h"

#include "core/analytics_controller.h"
#include "core/analytics_data.h"
#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/wallet.h"
#include "core/win_storage.h"
#include "engine/core/math.h"
#include "meta/boosters.h"
#include "ui/sound_manager.h"
#include "ui/windows_manager.h"

namespace tg {

IWallet* HintWallet() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Wallet() : nullptr;
}

void ShowNoCoins() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::pages);
  if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::noCoinsWindow))
    WindowsManager::instance().CreateWindow(content).Show();
}

void LogHintEvent(AnalyticsEventName eventName, int levelId) {
  GameManager* hub = GameManager::Find();
  if (IAnalyticsController* analytics = hub ? hub->AnalyticsController() : nullptr)
    analytics->LogCustomEvent(eventName, AnalyticsData{{"level", levelId}});
}

int HintButtonPrice(int fullPrice) {
  if (!Boosters::IsBoosterActive(Boosters::BoosterType::discount)) return fullPrice;
  return engine::mathf::RoundToInt(fullPrice * 0.5);
}

}  // namespace tg
