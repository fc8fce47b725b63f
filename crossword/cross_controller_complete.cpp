#include <climits>
#include <memory>

#include "core/ad_settings.h"
#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_game_objects.h"
#include "core/stat_controller.h"
#include "core/temp_variables.h"
#include "core/wallet.h"
#include "crossword/anagram_loader.h"
#include "crossword/cross_controller.h"
#include "crossword/game_complete_panel.h"
#include "crossword/grid_words_effects.h"
#include "crossword/player_progress.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "meta/progress_bars.h"
#include "ui/sound_manager.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

constexpr const char* kFoundWordsRecordKey = "FoundWordsRecord";
constexpr const char* kCoinsKey = "Coins";

}  // namespace

void CrossController::ShowWinPanel() {
  // The last word can be completed by more than one path in one check; the level is passed once.
  if (levelCompleted_) {
    engine::Log::Warning(engine::Format("Уровень {0} уже завершён", currentLevelId));
    return;
  }
  levelCompleted_ = true;
  TurnBlockPanel(true);
  IGameManager& hub = GameManager::Instance();
  IWallet* wallet = hub.Wallet();
  TempVariables* temp = hub.TempVariables();
  const int passed = currentLevelId;
  const int n = static_cast<int>(board_.FoundWords().size());
  foundWordsCount() = n;
  int giftCoins = 0;
  {
    // The level's pass, its counts, the next level and the records are one write.
    engine::PrefsBatch batch;
    if (StatController* stats = StatController::Get()) stats->SetStatItem(1, StatItemType::PASS_LEVELS, true);
    if (wallet && wallet->GetWalletItem(kFoundWordsRecordKey) < n) {
      engine::Log::Info(engine::Format("Новый рекорд по найденным словам:{0}", n));
      wallet->SetWalletItem(kFoundWordsRecordKey, n, true);
      foundWordsRecord() = true;
    }
    // The last level number has no next one: the count stays there rather than wrap.
    const int nextLevel = passed < INT_MAX ? passed + 1 : INT_MAX;
    if (debug) {
      currentLevelId = nextLevel;
    } else if (PlayerProgress* progress = GetPlayerProgress()) {
      progress->SetNextLevel();
      if (GameStateTools* tools = hub.GameStateTools()) tools->UpdateMaxLevel(nextLevel, hub.GameLanguage());
    }
    // The gift's coins and the fish's step are earned here, not when the result page's bars end.
    giftCoins = CreditLevelProgress().giftCoins;
  }
  // One line for the whole write, so that a reader of the log can count what it stored.
  engine::Log::Info(engine::Format("Уровень {0} пройден и записан", passed) +
                    (giftCoins > 0 ? engine::Format(", монет подарка: {0}", giftCoins) : std::string()));

  if (IAnalyticsController* analytics = hub.AnalyticsController()) {
    analytics->LogCustomEvent(
        AnalyticsEventName::passedLevel,
        AnalyticsData{{"level", std::to_string(passed)},
                      {"foundWords", std::to_string(foundExistWords.size())},
                      {"coins", std::to_string(wallet ? wallet->GetWalletItem(kCoinsKey) : 0)},
                      {"sessionLevelsPassed", std::to_string(temp ? temp->sessionLevelPassed : 0)}});
    if (AdSettings::GetSettings().markedLevelId == passed) {
      analytics->LogCustomEvent(AnalyticsEventName::markedlevelCompleted);
    }
    if (passed > 0 && passed % 10 == 0) {
      const char* prefix =
          hub.GameLanguage() == GameLanguage::English ? "engLevelComplete_" : "rusLevelComplete_";
      analytics->LogCustomEvent(prefix + std::to_string(passed), nullptr, nullptr);
    }
  }
  if (temp) ++temp->sessionLevelPassed;

  if (GridWordsEffects* effects = GridWordsEffects::instance()) effects->ShowWinPanel();
  StartRoutine(WinPanelQueue());
  onWinPanel.Invoke();
}

engine::Routine CrossController::WinPanelQueue() {
  waitForLeagueProgress = true;
  waitForGameComplete_ = false;
  IGameManager& hub = GameManager::Instance();
  TempVariables* temp = hub.TempVariables();
  IGameObjects* objects = hub.GameObjects();
  AnagramLoader* loader = objects ? objects->AnagramLoader() : nullptr;
  const bool gameComplete = loader && loader->GetLevelsCount() == currentLevelId;
  if (temp) temp->gameComplete = gameComplete;

  engine::Ref<CrossController> self(this);
  if (gameComplete) {
    if (GameCompletePanel* panel = FindInScene<GameCompletePanel>()) {
      waitForGameComplete_ = true;
      panel->onClose = [self] {
        engine::Log::Error("Закрываем панель завершения игры");
        if (CrossController* c = self.get()) c->waitForGameComplete_ = false;
      };
      panel->Show();
    } else {
      engine::Log::Error("Панель завершения игры не найдена");
    }
  } else {
    if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::level_passed);
    if (temp) temp->needToCheckInterstitial = true;
  }

  engine::Log::Info("Ждём панель завершения игры");
  co_await engine::Until([this] { return !waitForGameComplete_; });
  engine::Log::Info("Ждём прогресс Лиги");

  if (engine::CanvasGroup* group = scene.gameElementsCanvasGroup.get())
    engine::Fade(group, 0, 0.5).BindTo(this);
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leagueCoreScoreWindow);
  if (content) {
    WindowsManager::instance().CreateWindow(content).Show().SetOnHideWindow([self] {
      if (CrossController* c = self.get()) c->waitForLeagueProgress = false;
    });
  } else {
    // Without its result window the level would wait for ever with the board locked.
    waitForLeagueProgress = false;
  }
  co_await engine::Until([this] { return !waitForLeagueProgress; });

  TurnBlockPanel(false);
  // The result window's own Next may have started the next level already: its board needs no Next.
  if (levelCompleted_) {
    if (GridWordsEffects* effects = GridWordsEffects::instance()) effects->ShowNextButton();
  }
  if (engine::CanvasGroup* group = scene.gameElementsCanvasGroup.get())
    engine::Fade(group, 1, 0.5).BindTo(this);
}

void CrossController::NextButton() {
  GameStateTools* tools = GameManager::Instance().GameStateTools();
  if (!tools) {
    StartGame();
    return;
  }
  tools->CheckEventsBeforeNextLevel(
      [self = engine::MakeRef(this)](bool startNext) {
        if (CrossController* c = self.get(); c && startNext) c->StartGame();
      },
      {foundWordsRecord(), foundWordsCount()});
}

}  // namespace tg
