// The developers' test panel of the crossword scene; its opener shows only in developer mode. It jumps to
// a level, completes the current one, grants coins, rockets and fish, resets timers and saves, switches
// the test modes other parts read, opens the minigame and tool windows and prints diagnostics.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/canvas_wins.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "meta/aquarium_units.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace tg {

// The store page of the game: configuration (TG_STORE_PAGE, TG_STORE_APP_ID, TG_STORE_AH), the
// application's own identifier unless set. An empty "ah" value leaves the key out.
struct StorePageConfig {
  std::string address = "market://details";
  std::string appId;
  std::string ah;
  static StorePageConfig FromEnvironment();
  std::string Url() const;
};

// What the install-referrer service answers; each detail only when the service has it.
struct InstallReferrerDetails {
  bool error = false;
  std::optional<std::string> exceptionMessage;
  int responseCode = 0;
  std::optional<std::string> installReferrer;
  std::optional<long long> referrerClickTimestampSeconds;
  std::optional<long long> installBeginTimestampSeconds;
  std::optional<long long> referrerClickTimestampServerSeconds;
  std::optional<long long> installBeginTimestampServerSeconds;
  std::optional<std::string> installVersion;
  std::optional<bool> googlePlayInstantParam;
};

struct ReportLine {
  bool error = false;
  std::string text;
};
// The log lines of an answer, in order.
std::vector<ReportLine> InstallReferrerReport(const InstallReferrerDetails& details);

class SettingsPanel final : public engine::Component {
 public:
  static constexpr int kAddedCoins = 50;
  static constexpr int kAddedRockets = 10;
  // The delayed window openers wait this long after the panel hides.
  static constexpr double kWindowDelay = 1;

  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Text> levelNumber;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> skipRewardedButtonText;
  engine::Ref<engine::Text> restorePurchaseButtonText;
  int ln = 1;
  int allLevels = 1;

  void OpenSettings();
  void OnOpen();
  void Next();
  void Prev();
  void Slider();
  void StartGameInLevel();
  void CompleteCurrent();
  void AddCoins();
  void AddRockets();
  void AddFish();
  void ResetFishTimers();
  static std::string GetUnitTimerName(AquariumUnitType type);
  void ResetSaves();
  void ResetRestoreOffAndQuit();
  void SkipRewardedButton();
  void RestorePurchasesButton();
  void SwitchDisableInterstitial();
  void UseTestPush();
  void YoomoneySandbox();
  void SwitchOption(const std::string& option);
  void SwitchApplovinDebugger();
  void DragWordGameButton();
  void InputWindowButton();
  void SharkGameButton();
  void DesignCrossButton();
  void GenCrossScene();
  void PrintGameSettings();
  void TurnConsole();
  void GoToPlayMarket();
  void PrintInstallReferrer();
  // The level map, which no shipped screen opens.
  void OpenMap();

  void OnEnable() override;

 private:
  void ShowLevel();
  void RefreshToggles();
  void OpenLater(CanvasWins id);
};

}  // namespace tg
