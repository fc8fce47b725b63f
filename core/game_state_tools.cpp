/*
 * Answers questions about the player's progress and decides what comes up between two levels.
 * Services are fetched from the hub at each call and checked for null, so most calls made early in
 * start-up give a neutral answer. CheckEventsBeforeNextLevel is the main path: it opens at most
 * one offer window, and when none opens it runs the interstitial, saves to the cloud and lets the
 * next level start. Ad questions are forwarded to adRules_, which can be exchanged, while the duel
 * and cloud-offer marks live in PlayerPrefs and outlast the run.
 */
#include "core/game_state_tools.h"

#include <algorithm>

#include "core/ad_rules.h"
#include "core/amplitude_provider_controller.h"
#include "core/analytics_controller.h"
#include "core/analytics_data.h"
#include "core/crab_game_settings.h"
#include "core/drag_word_settings.h"
#include "core/game_manager.h"
#include "core/hub_parts.h"
#include "core/i_game_service.h"
#include "core/i_game_objects.h"
#include "core/options.h"
#include "core/pirates_offer_settings.h"
#include "core/service_settings.h"
#include "core/stat_controller.h"
#include "core/temp_variables.h"
#include "core/timer.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/web/web_request.h"
#include "platform/device.h"

namespace tg {

namespace {

// False when the window has no template, so the caller offers nothing instead of an empty window.
bool OpenWindow(CanvasWins id) {
  return GameManager::Parts().OpenWindow(id);
}

// The language name is formatted into the key, so duels are counted separately for each language
// and a language change switches the count that is read.
std::string DuelTimesKey() {
  return engine::Format(GameStateTools::kDuelTimesKey, ToString(GameManager::Instance().GameLanguage()));
}

}  // namespace

// Starting with NoAdRules keeps adRules_ non-null, which is why the forwarding methods below make
// no check.
GameStateTools::GameStateTools() : adRules_(std::make_unique<NoAdRules>()) {}
GameStateTools::~GameStateTools() = default;

// Gives 0 while the game objects or the progress are not built, the same value as for a player at
// level 0.
int GameStateTools::GetCurrentLevelId() const {
  IGameObjects* objects = GameManager::Instance().GameObjects();
  IPlayerProgress* progress = objects ? objects->PlayerProgress() : nullptr;
  return progress ? progress->GetCurrentLevelId() : 0;
}

int GameStateTools::GetMaxLevel(GameLanguage language) const {
  IWallet* wallet = GameManager::Instance().Wallet();
  if (!wallet) return 0;
  return wallet->GetWalletItem(language == GameLanguage::Russian ? WalletItem::MaxLevelRus
                                                                 : WalletItem::MaxLevelEng);
}

int GameStateTools::GetTotalMaxLevel() const {
  return std::max(GetMaxLevel(GameLanguage::Russian), GetMaxLevel(GameLanguage::English));
}

// The stored maximum only rises: with 20 stored, 15 and 20 change nothing and 21 is written.
void GameStateTools::UpdateMaxLevel(int levelId, GameLanguage language) {
  IWallet* wallet = GameManager::Instance().Wallet();
  if (!wallet || GetMaxLevel(language) >= levelId) return;
  wallet->SetWalletItem(language == GameLanguage::Russian ? WalletItem::MaxLevelRus : WalletItem::MaxLevelEng,
                        levelId);
}

bool GameStateTools::IsOldUser() const {
  if (GetCurrentLevelId() > 0) return true;
  IOptions* options = GameManager::Instance().Options();
  return options && options->GetValue<bool>(OptionName::OLD_USER);
}

std::vector<GameLanguage> GameStateTools::GetLanguagesList() const {
  return {GameLanguage::English, GameLanguage::Russian};
}

// onComplete(false) means a window was opened and the next level is not to start from here;
// onComplete(true) means go on. The callback may be empty. The no-ads offer comes first, then the
// rating prompt, the store notice, pirates, the drag-word game and the trial duel.
void GameStateTools::CheckEventsBeforeNextLevel(std::function<void(bool startNext)> onComplete,
                                                LevelWords words) {
  IGameManager& hub = GameManager::Instance();
  TempVariables* temp = hub.TempVariables();
  if (temp) temp->needToCheckInterstitial = false;
  auto complete = [onComplete](bool startNext) {
    if (onComplete) onComplete(startNext);
  };
  // With the game complete, the offers, the interstitial and the cloud save are all skipped.
  if (temp && temp->gameComplete) return complete(true);

  bool opened = false;
  // The first condition that holds takes the turn. The offer and the rating prompt report no
  // result and count as opened; the store notice counts only if its window has a template,
  // otherwise the chain below goes on.
  if (ItIsTimeToOffer()) {
    ShowNoAdsOffer([] {});
    opened = true;
  } else if (IReviewPrompt* review = GameManager::Parts().ReviewPrompt();
             review && review->CanWeShowRate(words.foundWordsRecord, words.foundWordsCount)) {
    review->ShowRateWindow(RatePlace::level);
    opened = true;
  } else if (NeedToShowAlterStoreNotice()) {
    opened = OpenWindow(CanvasWins::alterStoreWindow);
  }
  // The short-circuit matters beyond showing one window: ShowDragWordWindow uses up piratesFirst
  // and ShowTryDuel writes its mark, so neither may run once something else has opened.
  opened = opened || ShowPirates() || ShowDragWordWindow() || ShowTryDuel();
  if (opened) return complete(false);

  // The ad's result is ignored, so the level starts whether or not an ad was shown. The callback
  // captures this, so the tools must still exist when the ad rules call it.
  ShowInterstitial(
      AnalyticsPlace::nextLevel, GetCurrentLevelId(),
      [this, complete](bool) {
        SaveToCoud();
        // Whatever time scale the ad left behind, the next level starts at normal speed.
        engine::Engine::Current().time().timeScale = 1;
        complete(true);
      },
      false);
}

namespace {

bool OpenSitePage(const std::string& url) {
  if (url.empty()) {
    engine::Log::Warning("No publisher site is configured (serviceSettings.siteUrl): no page to open");
    return false;
  }
  return platform::CurrentDevice().urlOpener->OpenUrl(url);
}

}  // namespace

bool GameStateTools::OpenPrivacyUrl() {
  return OpenSitePage(ServiceSettings::GetSettings().PrivacyUrl());
}

bool GameStateTools::OpenTermsUrl() {
  return OpenSitePage(ServiceSettings::GetSettings().TermsUrl());
}

bool GameStateTools::HasSitePages() {
  return !ServiceSettings::GetSettings().siteUrl.empty();
}

// Acts once for each setting of startSession, which is cleared near the end. The event needs both
// the analytics and the wallet.
void GameStateTools::LogStartSession() {
  IGameManager& hub = GameManager::Instance();
  TempVariables* temp = hub.TempVariables();
  if (!temp || !temp->startSession) return;
  engine::Log::Info("Это старт сессии");
  IWallet* wallet = hub.Wallet();
  if (IAnalyticsController* analytics = hub.AnalyticsController(); analytics && wallet) {
    AnalyticsData data;
    data.Set(AnalyticsDataName::noAdsOfferSeahorseActivated,
             wallet->GetValue<bool>(WalletItem::NoAdsOfferSeahorse));
    data.Set(AnalyticsDataName::noAdsOfferActivated, wallet->GetValue<bool>(WalletItem::NoAdsOffer));
    data.Set(AnalyticsDataName::userMadePurchases, wallet->GetValue<bool>(WalletItem::UserMadePurchase));
    data.Set(AnalyticsDataName::interstitialCounter, wallet->GetValue<int>(WalletItem::InterstitialCounter));
    data.Set(AnalyticsDataName::rewardedCounter, wallet->GetValue<int>(WalletItem::RewardedCounter));
    data.Set(AnalyticsDataName::coins, wallet->GetWalletItem(WalletItem::Coins));
    data.Set(AnalyticsDataName::duelCoins, wallet->GetWalletItem(WalletItem::DuelCoins));
    data.Set(AnalyticsDataName::tournamentCoins, wallet->GetWalletItem(WalletItem::TournamentCoins));
    data.Set(AnalyticsDataName::foundWordsRecord, wallet->GetValue<int>(WalletItem::FoundWordsRecord));
    data.Set(AnalyticsDataName::level, GetCurrentLevelId());
    analytics->LogCustomEvent(AnalyticsEventName::startSession, &data);
  }
  temp->startSession = false;
  UpdateAmplitudeUserProperties();
  SetAmplitudeInstallReferrer();
}

namespace {

// Null when there is no analytics controller, when the provider is not registered, or when the
// registered one is of another type.
AmplitudeProviderController* Amplitude() {
  IAnalyticsController* analytics = GameManager::Instance().AnalyticsController();
  return analytics ? dynamic_cast<AmplitudeProviderController*>(
                         analytics->GetProviderOrNull(ProviderName::amplitude))
                   : nullptr;
}

}  // namespace

void GameStateTools::UpdateAmplitudeUserProperties() {
  AmplitudeProviderController* amplitude = Amplitude();
  IWallet* wallet = GameManager::Instance().Wallet();
  // The player's account name and id come with the accounts subsystem; until then they are empty.
  if (amplitude && wallet)
    amplitude->SetUserInfo(*wallet, GetMaxLevel(GameLanguage::Russian), GetMaxLevel(GameLanguage::English),
                           "", "");
}

void GameStateTools::SetAmplitudeInstallReferrer() {
  if (AmplitudeProviderController* amplitude = Amplitude()) amplitude->SetUserInstallReferrerInfo();
}

bool GameStateTools::ShowPirates() {
  // Only the first battle is offered here; later ones start from the main menu's pirates button.
  const PiratesOfferSettings settings = PiratesOfferSettings::GetSettings();
  // The level must be past minLevel: with minLevel 10, level 10 gets no offer and level 11 does.
  if (settings.off || GetCurrentLevelId() <= settings.minLevel || !PiratesOfferSettings::IsTheFirstBattle())
    return false;
  return OpenWindow(CanvasWins::piratesWindow);
}

bool GameStateTools::ShowDragWordWindow() {
  TempVariables* temp = GameManager::Instance().TempVariables();
  // piratesFirst skips this offer once: the call that finds it set clears it, and the next call
  // goes on to the checks below.
  if (temp && temp->piratesFirst) {
    temp->piratesFirst = false;
    return false;
  }
  const DragWordSettings settings = DragWordSettings::GetSettings();
  if (settings.off || GetCurrentLevelId() <= settings.minLevel) return false;
  // A cooldown timer that does not exist counts as run out; only a timer still running holds the
  // window back.
  if (ITimerManager* timers = GameManager::Instance().TimerManager())
    if (Timer* cooldown = timers->GetTimerOrNull(DragWordSettings::kCooldownTimer);
        cooldown && !cooldown->IsTimeUp())
      return false;
  return OpenWindow(CanvasWins::dragWordWindow);
}

// Offered once, to a player with no duels in the current language. The mark has no language in its
// key, so an offer seen in one language is not repeated in the other.
bool GameStateTools::ShowTryDuel() {
  if (GetDuelTimes() > 0 || engine::PlayerPrefs::GetInt(kShowTryDuelKey) == 1) return false;
  if (GetCurrentLevelId() <= CrabGameSettings::GetSettings().showTryDuelLevel) return false;
  // The mark is written only after the window opened, so a missing template leaves the offer for a
  // later level.
  if (!OpenWindow(CanvasWins::duelTryWindow)) return false;
  engine::PlayerPrefs::SetInt(kShowTryDuelKey, 1);
  return true;
}

int GameStateTools::GetDuelTimes() const {
  return engine::PlayerPrefs::GetInt(DuelTimesKey());
}

void GameStateTools::SetDuelTimes(int times) {
  engine::PlayerPrefs::SetInt(DuelTimesKey(), times);
}

// Kept in PlayerPrefs rather than in memory, so a duel cut short by closing the game can still be
// counted in a later run by CountAbandonedDuel.
void GameStateTools::SetDuelAutoLoseFlag(bool on) {
  engine::PlayerPrefs::SetInt(kDuelAutoLoseFlagKey, on ? 1 : 0);
}

bool GameStateTools::GetDuelAutoLoseFlag() const {
  return engine::PlayerPrefs::GetInt(kDuelAutoLoseFlagKey) == 1;
}

void GameStateTools::CountAbandonedDuel() {
  if (!GetDuelAutoLoseFlag()) return;
  if (StatController* stats = GameManager::Instance().StatController())
    stats->SetStatItem(1, StatItemType::DUEL_LOSE, true);
  // Cleared after counting, so one abandoned duel adds one loss however often this is called.
  SetDuelAutoLoseFlag(false);
}

// Does nothing without a game service, or when the parts have no save to give.
void GameStateTools::SaveToCoud() {
  IHubParts& parts = GameManager::Parts();
  IGameService* service = parts.GameService();
  if (!service) return;
  if (std::optional<SavedGame> saved = parts.SaveOfCurrentGame())
    service->SaveToCloud(engine::ToJson(*saved));
}

// The answer comes through a callback that captures only evenOwnSave, so it does not depend on
// this object's lifetime. Passing true offers the save even when this install made it.
void GameStateTools::LoadFromCoud(bool evenOwnSave) {
  engine::Log::Info("Try to load from cloud...");
  IGameService* service = GameManager::Parts().GameService();
  if (!service) return;
  service->LoadFromCloud([evenOwnSave](const std::string& text) {
    engine::Log::Info("LoadFromCloud");
    engine::Log::Info(text);
    SavedGame saved;
    // A text that is no record counts as an empty one: the offer is tried again at the next set-up.
    if (text.empty() || !engine::FromJsonOverwrite(text, saved)) {
      engine::Log::Info("Ошибка при попытке загрузки облачного сохранения, result:" + text);
      return;
    }
    // This install's own progress, saved since an empty read, is nothing to restore.
    if (!evenOwnSave && !saved.playerId.empty() && saved.playerId == ServiceSettings::GetUserGUID()) {
      engine::Log::Info("Облачное сохранение сделано на этом устройстве, восстанавливать нечего.");
      return;
    }
    // Marked only when the window was really shown; an unreadable text, an own save or a window
    // that did not open leaves the mark as it was.
    if (GameManager::Parts().ShowCloudLoadWindow(saved)) engine::PlayerPrefs::SetInt(kLoadFromCloudKey, 1);
  });
}

bool GameStateTools::ItIsTimeToOffer() const {
  return adRules_->ItIsTimeToOffer();
}

bool GameStateTools::ShowEntityInfoWindow(GameEntityType type) {
  return GameManager::Parts().ShowEntityInfoWindow(type);
}

void GameStateTools::ShowNoAdsOffer(std::function<void()> onClose) {
  adRules_->ShowNoAdsOffer(std::move(onClose));
}

bool GameStateTools::NeedToShowAlterStoreNotice() const {
  return adRules_->NeedToShowAlterStoreNotice();
}

void GameStateTools::ShowInterstitial(AnalyticsPlace place, int levelId, std::function<void(bool)> after,
                                      bool forceSkip) {
  adRules_->ShowInterstitial(place, levelId, std::move(after), forceSkip);
}

void GameStateTools::ShowRewarded(AnalyticsPlace place, int levelId, std::function<void(bool)> afterReward,
                                  std::optional<AnalyticsData> data) {
  adRules_->ShowRewarded(place, levelId, std::move(afterReward), std::move(data));
}

// The listener goes to the rules held at this moment and is not carried over by SetAdRules, so the
// rules must be set first, as the hub does.
void GameStateTools::ListenToAdEvents(AdEventListener onAdEvent) {
  adRules_->ListenToAdEvents(std::move(onAdEvent));
}

// Null puts NoAdRules back, so adRules_ stays usable.
void GameStateTools::SetAdRules(std::unique_ptr<IAdRules> rules) {
  adRules_ = rules ? std::move(rules) : std::make_unique<NoAdRules>();
}

// The url is taken by value because the routine suspends at Send: a reference to the caller's
// string could be dead by then. onResult may be empty and is otherwise called once, with true only
// when the request succeeds.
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
