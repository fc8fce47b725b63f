// Game rules that sit between screens: the flow between crossword levels, the maximum level per
// language, the duel counters, the one-time offers and the start-of-session report. The advertisement
// and offer rules are asked through IAdRules.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/analytics_data.h"
#include "core/analytics_names.h"
#include "core/i_ad_controller.h"
#include "core/game_entity_type.h"
#include "core/game_language.h"
#include "engine/routine/routine.h"

namespace tg {

class IAdRules;

// What a finished level found, as the events after it read it.
struct LevelWords {
  bool foundWordsRecord = false;
  int foundWordsCount = 0;
};

class GameStateTools {
 public:
  GameStateTools();
  ~GameStateTools();

  // The crossword progress's current level of the current language (0 without progress).
  int GetCurrentLevelId() const;
  // Wallet "MaxLevelRus" for Russian, "MaxLevelEng" otherwise.
  int GetMaxLevel(GameLanguage language) const;
  int GetTotalMaxLevel() const;
  // Raises the stored maximum of that language to levelId (wallet listeners hear it); never lowers it.
  void UpdateMaxLevel(int levelId, GameLanguage language);
  // True when the current level is above 0 or the option "NewUser" is true.
  bool IsOldUser() const;
  std::vector<GameLanguage> GetLanguagesList() const;

  // After a level's result: onComplete(true) lets the caller start the next level at once; with false an
  // event window has been opened instead and the caller waits for the next press.
  // `words` is what the level found: the review prompt asks only after a good level.
  void CheckEventsBeforeNextLevel(std::function<void(bool startNext)> onComplete, LevelWords words = {});
  // Once per run: the start-of-session report and the Amplitude user properties.
  void LogStartSession();
  void UpdateAmplitudeUserProperties();
  void SetAmplitudeInstallReferrer();
  bool ShowPirates();
  bool ShowDragWordWindow();
  bool ShowTryDuel();

  // Duels started in the current language.
  int GetDuelTimes() const;
  void SetDuelTimes(int times);
  // Set while a duel runs, so that a duel abandoned by closing the application counts as lost.
  void SetDuelAutoLoseFlag(bool on);
  bool GetDuelAutoLoseFlag() const;
  // At the main menu: a duel still flagged as running was abandoned and counts as one more loss.
  void CountAbandonedDuel();

  // The publisher's privacy-policy and terms pages in the browser; false (logged) when the build names
  // no site.
  bool OpenPrivacyUrl();
  bool OpenTermsUrl();
  static bool HasSitePages();

  // Hands the record of the current game to the game service's saved game, when the sign-in has one.
  void SaveToCoud();
  // Reads the saved game and, when it holds a record of another install (any record with evenOwnSave),
  // offers its restore (marking "LoadFromCloud").
  void LoadFromCoud(bool evenOwnSave = false);

  bool ItIsTimeToOffer() const;
  void ShowNoAdsOffer(std::function<void()> onClose);
  // The info window of a reward kind, with its sound; false when the build has no such window.
  bool ShowEntityInfoWindow(GameEntityType type);
  bool NeedToShowAlterStoreNotice() const;
  void ShowInterstitial(AnalyticsPlace place, int levelId, std::function<void(bool)> after, bool forceSkip);
  // afterReward(true) once a rewarded advertisement has completed, afterReward(false) otherwise.
  void ShowRewarded(AnalyticsPlace place, int levelId, std::function<void(bool)> afterReward,
                    std::optional<AnalyticsData> data = std::nullopt);
  void ListenToAdEvents(AdEventListener onAdEvent);
  IAdRules& AdRules() const { return *adRules_; }
  void SetAdRules(std::unique_ptr<IAdRules> rules);

  // A HEAD request to url; onResult(true) only when it succeeds within timeOut seconds.
  static engine::Routine CheckInternetConnection(std::string url, int timeOut,
                                                 std::function<void(bool)> onResult);

  static constexpr const char* kShowTryDuelKey = "ShowTryDuel";
  static constexpr const char* kDuelTimesKey = "DuelTimes_{0}";
  static constexpr const char* kDuelAutoLoseFlagKey = "DuelAutoLoseFlag";
  // 1 once the cloud restore has been offered on this install.
  static constexpr const char* kLoadFromCloudKey = "LoadFromCloud";

 private:
  std::unique_ptr<IAdRules> adRules_;
};

}  // namespace tg
