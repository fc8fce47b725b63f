/*
 * Decides whether this installation sends a given Amplitude event, by comparing one stored number
 * with a percentage. GetSettings reads the document and has ParseEvents turn its text list into
 * events; IsEventUser then looks there and falls back on randomOf100. Without ParseEvents, each
 * event would count as unlisted.
 */
#include "core/amplitude_settings.h"

#include <memory>
#include <optional>

#include "core/settings_document.h"
#include "engine/core/engine.h"
#include "engine/format/format.h"
#include "engine/format/invariant.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"

namespace tg {

namespace {
constexpr const char* kRandomKey = "AmplitudeRandom";

struct AmplitudeSettingsCache {
  explicit AmplitudeSettingsCache(engine::Engine&) {}
  std::unique_ptr<AmplitudeSettings> settings;
};

std::string Key(std::string_view name) {
  return engine::ToLowerUtf8(engine::Trim(name));
}
}  // namespace

AmplitudeSettings& AmplitudeSettings::GetSettings(bool reinit) {
  auto& cache = engine::Engine::Current().Service<AmplitudeSettingsCache>();
  if (!cache.settings || reinit) {
    // A reinit destroys the previous object, so a reference from an earlier call must not be kept
    // across it.
    cache.settings = std::make_unique<AmplitudeSettings>(
        ReadSettingsDocument<AmplitudeSettings>(SettName::amplitudeSettings));
    cache.settings->ParseEvents();
  }
  return *cache.settings;
}

void AmplitudeSettings::ParseEvents() {
  events.clear();
  for (const std::string& entry : eventSettsList) {
    std::vector<std::string> parts = engine::Split(entry, ':', engine::SplitOptions::removeEmpty);
    // "gotFish:25" gives two parts and is kept; "gotFish" or "a:b:c" is skipped.
    if (parts.size() != 2) continue;
    // An unreadable percentage becomes 0, which no installation passes, as the sample number
    // starts at 1.
    events.push_back({parts[0], engine::ParseInt(parts[1]).value_or(0)});
  }
}

int AmplitudeSettings::GetMyRandom() {
  // 0 stands for "not drawn yet"; the draw itself cannot give it.
  if (engine::PlayerPrefs::GetInt(kRandomKey, 0) == 0) GenerateRandomValue();
  return engine::PlayerPrefs::GetInt(kRandomKey, 0);
}

void AmplitudeSettings::GenerateRandomValue() {
  int value = engine::Random::Range(1, 100);  // 1..99
  engine::Log::Info(engine::Format("Generate value for Amplitude: {0}", value));
  engine::PlayerPrefs::SetInt(kRandomKey, value);
}

bool AmplitudeSettings::IsEventUser(const std::string& eventName) const {
  int n = GetMyRandom();
  std::string key = Key(eventName);
  // The first matching entry decides. With partValue 30, the numbers 1 to 29 send the event; 100
  // lets every number through and 1 none.
  for (const Event& e : events)
    if (Key(e.eventName) == key) return n < e.partValue;
  return n < randomOf100;
}

}  // namespace tg
