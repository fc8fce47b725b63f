// The settings documents: one JSON text per SettName with a field, built-in defaults overlaid by the
// remote configuration of the current game language.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/sett_name.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace platform {
class IRemoteConfig;
struct ConfigResponse;
}  // namespace platform

namespace tg {

class TimeOutWatcher;

// The document texts, one per SettName that has a field.
class GameSettings {
 public:
  GameSettings();
  // The fields in their declared order (also the order an update scans them in).
  static std::span<const SettName> FieldOrder();
  // Null for a name without a field.
  std::string* Field(SettName name);
  const std::string* Field(SettName name) const;
  // The built-in document of a subsystem above core; kept only where nothing else has given that field
  // a text (the GameSettings asset wins).
  void SetDefault(SettName name, std::string json);

 private:
  std::array<std::string, static_cast<size_t>(SettName::count)> docs_;
};

// White space removed outside string literals; the texts of strings stay as they are.
std::string StripJsonWhitespace(std::string_view json);

class RemoteConfigController {
 public:
  enum class DebugSettings { googleplay, ios, editor };

  RemoteConfigController();
  ~RemoteConfigController();

  // Raised with true when the fetch succeeded.
  engine::Event<bool> OnUpdatedWithRemoteConfig;

  void Init(DebugSettings debugSettings);
  void FetchRemoteSettings(DebugSettings debugSettings);
  void ApplyRemoteSettings(const platform::ConfigResponse& response);

 private:
  DebugSettings debugSettings_ = DebugSettings::googleplay;
  engine::Subscription fetchSub_;
  std::unique_ptr<TimeOutWatcher> watcher_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Signs in to the remote services as soon as its scene starts, when there is a connection.
class RemoteConfigInit final : public engine::Component {
 public:
  void Start() override;
};

class SettingsController {
 public:
  using DebugSettings = RemoteConfigController::DebugSettings;

  SettingsController();
  ~SettingsController();

  // The shared settings object of the current context ("GameSettings/GameSettings"): the built-in
  // documents, replaced by the texts of the asset GameSettings/GameSettings.json where it has them.
  static SettingsController& Current();

  // The document of a name; empty for a name without a field.
  std::string GetByName(SettName name) const;
  // Starts an update from remote configuration; onUpdateCompleted reports its end.
  void Init();
  void PrintSettings() const;

  GameSettings settings;
  DebugSettings debugSettings = DebugSettings::googleplay;
  engine::Event<bool> onUpdateCompleted;

 private:
  void OnUpdatedWithRemoteConfig(bool success);
  void UpdateByRemoteConfig();
  static std::optional<std::string> GetValFromRemoteConfigByName(const platform::IRemoteConfig& config,
                                                                 SettName name);

  std::unique_ptr<RemoteConfigController> remoteConfigManager_;
  engine::Subscription updatedSub_;
};

}  // namespace tg
