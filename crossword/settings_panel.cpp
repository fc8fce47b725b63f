/*
 * Works a panel of level and test controls over services found through the hub. Opening it reads
 * the number of levels and the current level into allLevels and ln; the step buttons and the
 * slider only change ln and redraw it, and StartGameInLevel stores it and starts play. The
 * switches change stored flags through Flip, and RefreshToggles reads back the two that are shown
 * as button text. Other buttons give items, clear saves, open windows or scenes, or write to the
 * log.
 */
#include "crossword/settings_panel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "core/game_manager.h"
#include "core/hub_parts.h"
#include "core/i_game_objects.h"
#include "core/i_loader.h"
#include "core/i_player_progress.h"
#include "core/options.h"
#include "core/proxy.h"
#include "core/scene_names.h"
#include "core/settings_controller.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "crossword/anagram_loader.h"
#include "crossword/cross_controller.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "ui/my_console.h"

namespace tg {

namespace {

// The pirate game's timer (its settings live with the minigames).
constexpr const char* kPiratesTimer = "PiratesTimer";

std::string Env(const char* name, std::string fallback) {
  // A variable that is set but empty counts as unset, so it cannot blank out the default.
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : std::move(fallback);
}

std::string OnOff(bool on) {
  return on ? "ON" : "OFF";
}

// Flips a stored bool, raising the store's change event; the new value.
bool Flip(IActiveStorage* storage, std::string_view key) {
  // Without a storage nothing is written and the answer is false, the same as for a flag just
  // turned off.
  if (!storage) return false;
  const bool on = !storage->GetValue<bool>(key);
  storage->SetValue(key, on);
  return on;
}

// The hub lookups give null both when there is no hub and when it has no such part, so callers
// test a single pointer.
IOptions* HubOptions() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Options() : nullptr;
}

IWallet* HubWallet() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Wallet() : nullptr;
}

ITimerManager* HubTimers() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->TimerManager() : nullptr;
}

IGameObjects* HubObjects() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->GameObjects() : nullptr;
}

// The query value as it may stand in an address.
std::string Encode(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned because std::isalnum must not be given a negative value and c >> 4 must index
  // kHex from 0 to 15. A space, 0x20, becomes %20.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

StorePageConfig StorePageConfig::FromEnvironment() {
  StorePageConfig c;
  c.address = Env("TG_STORE_PAGE", c.address);
  c.appId = Env("TG_STORE_APP_ID", engine::Application::identifier());
  c.ah = Env("TG_STORE_AH", "");
  return c;
}

// Only the parameter values are encoded. The address goes in as it is and must not carry a query
// of its own, since ?id= is appended. An app id of "a b" gives ?id=a%20b&hl=ru, and `ah` is added
// only when it is not empty.
std::string StorePageConfig::Url() const {
  std::string url = address + "?id=" + Encode(appId) + "&hl=ru";
  if (!ah.empty()) url += "&ah=" + Encode(ah);
  return url;
}

std::vector<ReportLine> InstallReferrerReport(const InstallReferrerDetails& d) {
  std::vector<ReportLine> lines{{false, "Install referrer details received!"}};
  // An error ends the report early: the fields below are left out, even if some were filled.
  if (d.error) {
    lines.push_back({true, "Error occurred!"});
    if (d.exceptionMessage) lines.push_back({false, "Exception message: " + *d.exceptionMessage});
    lines.push_back({false, "Response code: " + std::to_string(d.responseCode)});
    return lines;
  }
  // Tests whether a value is present, not what it is: a present 0 is printed, an absent value
  // leaves no line.
  const auto add = [&lines](const char* text, const auto& value) {
    if (value) lines.push_back({false, text + engine::Format("{0}", *value)});
  };
  add("Install referrer: ", d.installReferrer);
  add("Referrer click timestamp: ", d.referrerClickTimestampSeconds);
  add("Install begin timestamp: ", d.installBeginTimestampSeconds);
  add("Referrer click server timestamp: ", d.referrerClickTimestampServerSeconds);
  add("Install begin server timestamp: ", d.installBeginTimestampServerSeconds);
  add("Install version: ", d.installVersion);
  add("Google Play instant: ", d.googlePlayInstantParam);
  return lines;
}

void SettingsPanel::OnEnable() {
  RefreshToggles();
}

void SettingsPanel::OpenSettings() {
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(true);
  OnOpen();
  RefreshToggles();
}

void SettingsPanel::OnOpen() {
  IGameObjects* objects = HubObjects();
  AnagramLoader* loader = objects ? objects->AnagramLoader() : nullptr;
  IPlayerProgress* progress = objects ? objects->PlayerProgress() : nullptr;
  // At least 1, also with no loader or no levels, because std::clamp needs an upper bound not
  // below the lower one. A stored level of 12 with 10 levels is shown as 10.
  allLevels = std::max(1, loader ? loader->GetLevelsCount() : 1);
  ln = std::clamp(progress ? progress->GetCurrentLevelId() : 1, 1, allLevels);
  if (engine::Slider* s = slider.get()) {
    s->SetWholeNumbers(true);
    s->SetMinValue(1);
    s->SetMaxValue(static_cast<float>(allLevels));
    s->SetValueWithoutNotify(static_cast<float>(ln));
  }
  ShowLevel();
}

void SettingsPanel::Next() {
  // Stops at the last level and does not wrap round; Prev stops at 1 in the same way.
  ln = std::min(ln + 1, allLevels);
  ShowLevel();
}

void SettingsPanel::Prev() {
  ln = std::max(ln - 1, 1);
  ShowLevel();
}

void SettingsPanel::Slider() {
  if (engine::Slider* s = slider.get()) ln = std::clamp(static_cast<int>(s->value()), 1, allLevels);
  ShowLevel();
}

void SettingsPanel::ShowLevel() {
  if (engine::Text* text = levelNumber.get()) text->SetText(std::to_string(ln));
  // Set without notice because Slider() also ends here, and a change event could lead back into
  // it.
  if (engine::Slider* s = slider.get()) s->SetValueWithoutNotify(static_cast<float>(ln));
}

void SettingsPanel::StartGameInLevel() {
  IGameObjects* objects = HubObjects();
  IPlayerProgress* progress = objects ? objects->PlayerProgress() : nullptr;
  if (!progress) return;
  // Stored before StartGame, so that the chosen level is in place when play starts. Without a
  // progress object the panel stays open and nothing starts.
  progress->SetCurrentLevelId(std::max(1, ln));
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(false);
  if (CrossController* cross = gameObject()->GetComponent<CrossController>()) cross->StartGame();
}

void SettingsPanel::CompleteCurrent() {
  if (CrossController* cross = gameObject()->GetComponent<CrossController>()) cross->ShowWinPanel();
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(false);
}

void SettingsPanel::AddCoins() {
  if (IWallet* wallet = HubWallet()) wallet->AddWalletItem(WalletItem::Coins, kAddedCoins);
}

void SettingsPanel::AddRockets() {
  if (IWallet* wallet = HubWallet()) wallet->AddWalletItem(WalletItem::Rockets, kAddedRockets);
}

void SettingsPanel::AddFish() {
  std::optional<StoredAquariumUnit> unit = AquariumUnits::GetCurrentProgressUnitOrNull();
  if (!unit) {
    engine::Log::Info("Нет доступных рыбок");
    return;
  }
  // The maximum is refreshed first because the progress is raised to it: 3 of 5 becomes 5, while a
  // progress already above the maximum is kept. The edits are made on a local value, which the
  // store call below writes back.
  unit->UpdateMaxProgress();
  unit->currentProgress = std::max(unit->currentProgress, unit->maxProgress);
  unit->complete = true;
  AquariumUnits::StorePlayerAquariumUnit(*unit);
  engine::Log::Info(engine::Format("Добавлена рыбка: {0}", ToString(unit->unitType)));
}

void SettingsPanel::ResetFishTimers() {
  ITimerManager* timers = HubTimers();
  if (!timers) return;
  for (AquariumUnitType type :
       {AquariumUnitType::goldFish, AquariumUnitType::blueYellowFish, AquariumUnitType::yellowFish,
        AquariumUnitType::blueFish, AquariumUnitType::seaHorse})
    timers->RemoveTimer(GetUnitTimerName(type));
}

// Timer ids are built from the type's text, so ResetFishTimers reaches only timers created under
// the same pattern.
std::string SettingsPanel::GetUnitTimerName(AquariumUnitType type) {
  return engine::Format("{0}_Timer", ToString(type));
}

void SettingsPanel::ResetSaves() {
  // Empties the preference store and writes it out; nothing here reloads records already held in
  // memory.
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
  engine::Log::Info("Все сохранения сброшены");
}

void SettingsPanel::ResetRestoreOffAndQuit() {
  if (IOptions* options = HubOptions()) options->SetValue(OptionName::RestorePurchases, false);
  // Saved before Quit, so that the changed option is written out before the program ends.
  engine::PlayerPrefs::Save();
  engine::Application::Quit();
}

void SettingsPanel::RefreshToggles() {
  IOptions* options = HubOptions();
  // Without options both flags read as off.
  const bool skip = options && options->GetValue<bool>(OptionName::SkipRewarded);
  const bool restore = options && options->GetValue<bool>(OptionName::RestorePurchases);
  if (engine::Text* text = skipRewardedButtonText.get())
    text->SetText(Translate("devSkipRewarded") + OnOff(skip));
  if (engine::Text* text = restorePurchaseButtonText.get())
    text->SetText(Translate("devRestorePurchases") + OnOff(restore));
}

void SettingsPanel::SkipRewardedButton() {
  Flip(HubOptions(), OptionName::SkipRewarded);
  RefreshToggles();
}

void SettingsPanel::RestorePurchasesButton() {
  Flip(HubOptions(), OptionName::RestorePurchases);
  RefreshToggles();
}

void SettingsPanel::SwitchDisableInterstitial() {
  // This flag is kept with the wallet's items and not with the options; Flip serves both through
  // IActiveStorage.
  const bool on = Flip(HubWallet(), WalletItem::DisableInterstitial);
  engine::Log::Info(engine::Format("Interstitials disabled: {0}", on));
}

void SettingsPanel::UseTestPush() {
  const bool on = Flip(HubOptions(), OptionName::UseTestPush);
  engine::Log::Info(engine::Format("Use test push:{0}", on));
}

void SettingsPanel::YoomoneySandbox() {
  const bool on = Flip(HubOptions(), OptionName::YoomoneySandbox);
  engine::Log::Info(engine::Format("yoomoney sandbox:{0}", on));
}

// The value is read and written as a bool, so the name must be that of an on/off option.
void SettingsPanel::SwitchOption(const std::string& option) {
  const bool on = Flip(HubOptions(), option);
  engine::Log::Info(engine::Format("{0}:{1}", option, on));
}

void SettingsPanel::SwitchApplovinDebugger() {
  SwitchOption(OptionName::ApplovinDebugger);
}

void SettingsPanel::OpenLater(CanvasWins id) {
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(false);
  // The window opens kWindowDelay after the panel is hidden. `id` is copied into the callback, and
  // the tween is bound to this component.
  engine::Tween::DelayedCall(kWindowDelay, [id] { GameManager::Parts().OpenWindow(id); }).BindTo(this);
}

void SettingsPanel::DragWordGameButton() {
  OpenLater(CanvasWins::dragWordWindow);
}

void SettingsPanel::InputWindowButton() {
  OpenLater(CanvasWins::inputWindow);
}

void SettingsPanel::SharkGameButton() {
  // A timer of 0 seconds leaves nothing to wait for when the window opens.
  if (ITimerManager* timers = HubTimers()) timers->CreateTimerOrUpdateExists(kPiratesTimer, 0);
  OpenLater(CanvasWins::piratesWindow);
}

void SettingsPanel::DesignCrossButton() {
  // Opens at once, with the panel left as it is, unlike the buttons that go through OpenLater.
  GameManager::Parts().OpenWindow(CanvasWins::designCrossWindow);
}

void SettingsPanel::GenCrossScene() {
  GameManager* hub = GameManager::Find();
  if (ILoader* loader = hub ? hub->Loader() : nullptr) loader->LoadScene(kGenCrosswordsScene, RoomType::none);
}

void SettingsPanel::PrintGameSettings() {
  SettingsController::Current().PrintSettings();
}

void SettingsPanel::TurnConsole() {
  if (MyConsole* console = MyConsole::MC()) console->SetShow(true);
}

void SettingsPanel::GoToPlayMarket() {
  engine::Application::OpenURL(StorePageConfig::FromEnvironment().Url());
}

void SettingsPanel::PrintInstallReferrer() {
  platform::IInstallReferrer* referrer = platform::CurrentDevice().installReferrer.get();
  if (!referrer) return;
  const engine::Ref<SettingsPanel> self(this);
  referrer->GetInstallReferrer([self](const std::string& text) {
    // The answer may come after the panel is gone; it is then dropped.
    if (!self) return;
    InstallReferrerDetails details;
    // The stand-in answers "none" for an install that came from no referrer.
    if (text != "none") details.installReferrer = text;
    for (const ReportLine& line : InstallReferrerReport(details)) {
      if (line.error) {
        engine::Log::Error(line.text);
      } else {
        engine::Log::Info(line.text);
      }
    }
  });
}

void SettingsPanel::OpenMap() {
  GameManager* hub = GameManager::Find();
  // Without a hub or a loader the press does nothing, as in GenCrossScene; the room type passed
  // here is the map's.
  if (ILoader* loader = hub ? hub->Loader() : nullptr) loader->LoadScene(kMapScene, RoomType::map);
}

}  // namespace tg
