/*
 * Builds the settings documents and replaces their texts with remote configuration values.
 * SettingsController::Current creates the shared object, in which asset texts override the
 * built-in ones. Its Init starts a RemoteConfigController, which signs in, fetches and raises
 * OnUpdatedWithRemoteConfig; the settings controller then reads the configuration key by key and
 * stores the new texts only if no read failed. Each event is subscribed to before the call that
 * can lead to it, so an early answer is not lost.
 */
#include "core/settings_controller.h"

#include <nlohmann/json.hpp>

#include "core/crab_game_settings.h"
#include "core/game_manager.h"
#include "core/game_prices_settings.h"
#include "core/multiplayer_settings.h"
#include "core/remote_command_settings.h"
#include "core/remote_reward_settings.h"
#include "core/review_settings.h"
#include "core/service_settings.h"
#include "core/time_out_watcher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "platform/remote_config.h"

namespace tg {

namespace {
// Only names with a field may stand here: UpdateByRemoteConfig and PrintSettings dereference
// Field(name) without a null check. A name left out would be neither updated from the remote
// configuration nor printed.
constexpr SettName kFieldOrder[] = {
    SettName::settingsType,         SettName::gamePricesSettings,    SettName::adSettings,
    SettName::reviewSettings,       SettName::amplitudeSettings,     SettName::notificationSettings,
    SettName::notificationVariants, SettName::serviceSettings,       SettName::additionalWords,
    SettName::aquariumSettings,     SettName::shopSettings,          SettName::noAdsOfferSettings,
    SettName::rewardedGiftSettings, SettName::giftProgressSettings,  SettName::boostersSettings,
    SettName::battleSettings,       SettName::iapSettings,           SettName::dragWordSettings,
    SettName::piratesSettings,      SettName::timerWordSettings,     SettName::crabGameSettings,
    SettName::mapSettings,          SettName::leaguesSettings,       SettName::multiplayerSettings,
    SettName::remoteRewardSettings, SettName::remoteCommandSettings,
};

constexpr const char* kSettingsPath = "GameSettings/GameSettings";
}  // namespace

// The default document of a name is the JSON of its reader's defaults; the subsystems above core give
// theirs through SetDefault. Readers that have not been built yet contribute the empty text, which
// overlays nothing.
GameSettings::GameSettings() {
  *Field(SettName::gamePricesSettings) = GamePricesSettings().ToJSON();
  *Field(SettName::serviceSettings) = ServiceSettings().ToJSON();
  *Field(SettName::multiplayerSettings) = MultiplayerSettings().ToJSON();
  *Field(SettName::crabGameSettings) = CrabGameSettings().ToJSON();
  *Field(SettName::remoteCommandSettings) = RemoteCommandSettings().ToJSON();
  *Field(SettName::remoteRewardSettings) = RemoteRewardSettings().ToJSON();
  *Field(SettName::reviewSettings) = ReviewSettings().ToJSON();
}

// Fills an empty field only, so the order of calls matters: the first non-empty default stays, and
// a call after a remote update cannot undo it. A name without a field is ignored.
void GameSettings::SetDefault(SettName name, std::string json) {
  if (std::string* field = Field(name); field && field->empty()) *field = std::move(json);
}

std::span<const SettName> GameSettings::FieldOrder() {
  return kFieldOrder;
}

// The pointer leads into docs_, so it is valid only as long as this object and writing through it
// changes the document itself.
std::string* GameSettings::Field(SettName name) {
  return SettNameHasField(name) ? &docs_[static_cast<size_t>(name)] : nullptr;
}

const std::string* GameSettings::Field(SettName name) const {
  return SettNameHasField(name) ? &docs_[static_cast<size_t>(name)] : nullptr;
}

// One pass with two flags. `{"a b" : 1}` becomes `{"a b":1}`: the space in the key is copied, the
// ones around the colon are dropped.
std::string StripJsonWhitespace(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  bool inString = false;
  bool escaped = false;
  for (char c : json) {
    if (inString) {
      out.push_back(c);
      // The character after a backslash is copied without being examined, so \" does not end the
      // string. In \\" the second backslash uses up the escape and the quote does end it.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '"') inString = true;
    out.push_back(c);
  }
  return out;
}

// ---- RemoteConfigController ----

RemoteConfigController::RemoteConfigController() = default;
// Defined here because the header only declares TimeOutWatcher, and destroying the unique_ptr to
// it needs the full type.
RemoteConfigController::~RemoteConfigController() {
  *alive_ = false;
}

void RemoteConfigController::Init(DebugSettings debugSettings) {
  debugSettings_ = debugSettings;
  // The callbacks below can outlive this object. They hold a weak pointer that expires with alive_
  // and test it before touching any member.
  std::weak_ptr<bool> alive = alive_;
  watcher_ = std::make_unique<TimeOutWatcher>();
  // Lets the fetch go ahead when sign-in takes too long. A failed initialization or sign-in only
  // logs and leaves this watch running, so the fetch can still be started from here.
  watcher_->WatchTimeOut("EngineAuthenticationService", 5, [this, alive] {
    if (!alive.expired()) FetchRemoteSettings(debugSettings_);
  });
  platform::IRemoteConfig& config = platform::RemoteConfig();
  auto fail = [](const std::string& error) { engine::Log::Error(error); };
  config.InitializeServices([this, alive, fail](bool ok, const std::string& error) {
    if (alive.expired()) return;
    if (!ok) return fail(error);
    platform::IRemoteConfig& config = platform::RemoteConfig();
    auto signedIn = [this, alive, fail](bool ok, const std::string& error) {
      if (alive.expired()) return;
      if (!ok) return fail(error);
      // Cancelled before fetching, otherwise the timeout could start a second fetch after a
      // successful sign-in.
      watcher_->Cancel();
      FetchRemoteSettings(debugSettings_);
    };
    if (config.IsSignedIn())
      signedIn(true, "");
    else
      config.SignInAnonymously(signedIn);
  });
}

void RemoteConfigController::FetchRemoteSettings(DebugSettings) {
  platform::IRemoteConfig& config = platform::RemoteConfig();
  const auto settings = platform::RemoteConfigSettings::Load(engine::Engine::Current().dataDir());
  GameManager* hub = GameManager::Find();
  // The language selects the environment to fetch from, so it is read anew for each fetch. Without
  // a hub, Russian is used.
  GameLanguage language = hub ? hub->GameLanguage() : GameLanguage::Russian;
  config.SetEnvironmentID(settings.EnvironmentFor(ToString(language)));
  // Assigning replaces the subscription of an earlier fetch, so one completion is not handled
  // twice when the timeout and a late sign-in both fetch.
  fetchSub_ = config.FetchCompleted().Subscribe(
      [this](const platform::ConfigResponse& response) { ApplyRemoteSettings(response); });
  config.FetchConfigs();
}

void RemoteConfigController::ApplyRemoteSettings(const platform::ConfigResponse& response) {
  // One subscription serves one response; the next fetch makes its own.
  fetchSub_.reset();
  engine::Log::Info(
      engine::Format("configResponse.status:{0}", platform::ConfigRequestStatusName(response.requestStatus)));
  switch (response.requestOrigin) {
    case platform::ConfigOrigin::Default:
      engine::Log::Info("Default values will be returned");
      break;
    case platform::ConfigOrigin::Cached:
      engine::Log::Info("Cached values loaded");
      break;
    case platform::ConfigOrigin::Remote:
      engine::Log::Info("Remote Values changed");
      break;
  }
  OnUpdatedWithRemoteConfig(response.requestStatus == platform::ConfigRequestStatus::Success);
}

// Signs in without fetching, so a later RemoteConfigController::Init can find the session ready
// and skip its own sign-in. The callbacks capture nothing and therefore do not depend on this
// component's lifetime.
void RemoteConfigInit::Start() {
  platform::IRemoteConfig& config = platform::RemoteConfig();
  if (!config.HasInternet()) return;
  config.InitializeServices([](bool ok, const std::string& error) {
    if (!ok) return engine::Log::Error(error);
    platform::IRemoteConfig& config = platform::RemoteConfig();
    if (!config.IsSignedIn())
      config.SignInAnonymously([](bool ok, const std::string& error) {
        if (!ok) engine::Log::Error(error);
      });
  });
}

// ---- SettingsController ----

SettingsController::SettingsController() = default;
SettingsController::~SettingsController() = default;

SettingsController& SettingsController::Current() {
  auto& registry = engine::Resources::Registry();
  // The factory is registered once per registry; later calls go straight to LoadAsset.
  if (!registry.assets.count(kSettingsPath)) {
    engine::Resources::RegisterAsset<SettingsController>(kSettingsPath, [] {
      auto controller = std::make_unique<SettingsController>();
      if (auto text = engine::Resources::LoadText(kSettingsPath)) {
        // With exceptions turned off, broken text gives a discarded value, which is not an object
        // and so ends in the error branch with the built-in documents unchanged.
        auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (doc.is_object()) {
          for (auto& [key, value] : doc.items()) {
            auto name = SettNameFromName(key);
            std::string* field = name ? controller->settings.Field(*name) : nullptr;
            // Unknown keys and names without a field are passed over. A document may be given as a
            // string holding JSON or as JSON itself, which is dumped back to text; either way it
            // replaces the whole built-in text and is not merged with it.
            if (!field) continue;
            *field = value.is_string() ? value.get<std::string>() : value.dump();
          }
        } else {
          engine::Log::Error(std::string(kSettingsPath) + " is not a JSON object; built-in settings apply");
        }
      }
      return controller;
    });
  }
  return *engine::Resources::LoadAsset<SettingsController>(kSettingsPath);
}

std::string SettingsController::GetByName(SettName name) const {
  const std::string* field = settings.Field(name);
  return field ? *field : std::string();
}

void SettingsController::Init() {
  debugSettings = DebugSettings::googleplay;
  engine::Log::Info("Забираем настройки игры из RemoteConfig, среда для загрузки:googleplay");
  remoteConfigManager_ = std::make_unique<RemoteConfigController>();
  // Subscribed before Init because the sign-in callback is called directly when a session already
  // exists.
  updatedSub_ = remoteConfigManager_->OnUpdatedWithRemoteConfig.Subscribe(
      [this](bool success) { OnUpdatedWithRemoteConfig(success); });
  remoteConfigManager_->Init(debugSettings);
}

void SettingsController::OnUpdatedWithRemoteConfig(bool success) {
  // One result is taken per Init; a further fetch by the same RemoteConfigController finds no
  // subscriber here. The success flag only picks the log line, since the update below runs on
  // whatever values the configuration holds.
  updatedSub_.reset();
  if (success) {
    engine::Log::Info("Настройки из RemoteConfig пришли успешно!");
  } else {
    engine::Log::Info("Не получилось принять настройки из RemoteConfig. Пробуем применить кешированные...");
  }
  UpdateByRemoteConfig();
}

std::optional<std::string> SettingsController::GetValFromRemoteConfigByName(
    const platform::IRemoteConfig& config, SettName name) {
  std::string key = SettNameName(name);
  try {
    // A non-empty string value is returned exactly as it came. Only an empty one leads to the JSON
    // read, whose line breaks and spaces are then removed.
    std::string value = config.GetString(key, "");
    if (!value.empty()) return value;
    std::string json = config.GetJson(key, "{}");
    std::erase(json, '\r');
    std::erase(json, '\n');
    // Plain texts keep their spaces; JSON loses only the spaces between its tokens.
    return name == SettName::textSettings ? json : StripJsonWhitespace(json);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    engine::Log::Error("Error on GetValFromRemoteConfigByName, name:" + key + ", type:System.String");
    // No value means the read threw, which makes the caller reject the whole update; an empty text
    // would not.
    return std::nullopt;
  }
}

void SettingsController::UpdateByRemoteConfig() {
  const platform::IRemoteConfig& config = platform::RemoteConfig();
  bool invalid = false;
  // Values are gathered first and stored after the scan, so one unreadable key leaves every
  // document as it was. The scan still goes on after a failure, to log each bad key.
  std::vector<std::pair<SettName, std::string>> collected;
  for (SettName name : GameSettings::FieldOrder()) {
    // A key that the configuration lacks keeps its present text.
    if (!config.HasKey(SettNameName(name))) continue;
    std::optional<std::string> value = GetValFromRemoteConfigByName(config, name);
    if (!value) {
      engine::Log::Error(std::string("Некорректное значение для [") + SettNameName(name) + "]");
      invalid = true;
      continue;
    }
    collected.emplace_back(name, std::move(*value));
  }
  if (invalid) {
    engine::Log::Error("При обновлении RemoteConfig найдены некорректные значения, не обновляем.");
  } else {
    for (auto& [name, value] : collected) *settings.Field(name) = std::move(value);
    engine::Log::Info("Обновление настроек из RemoteConfig успешно!");
  }
  // Raised after the texts are stored, so a subscriber reading a document gets the new one. It
  // also reports true when no key was present and nothing changed.
  onUpdateCompleted(!invalid);
}

void SettingsController::PrintSettings() const {
  for (SettName name : GameSettings::FieldOrder())
    engine::Log::Info(std::string(SettNameName(name)) + ":" + *settings.Field(name));
}

}  // namespace tg
