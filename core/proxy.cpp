/*
 * Translates keys and keeps three things in step: the localization's language, the stored option
 * and the game's own language value. SetupLanguage restores a usable stored choice or makes the
 * first one; ApplyLanguage stores a new choice and then runs SetupLanguage again. The hub is
 * reached through the Host callbacks, each of which may be empty, so the class also works with
 * other hosts.
 */
#include "core/proxy.h"

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/options.h"
#include "engine/core/log.h"
#include "platform/localization.h"

namespace tg {

namespace {
constexpr const char* kLanguageOption = "Language";

bool IsRussianSpeakingDevice(const std::string& code) {
  return code == "ru" || code == "uk" || code == "be" || code == "kk";
}

// The language of a first start: Russian on a device that speaks it or a neighbour, else English.
const char* FirstStartCode(const std::string& deviceCode) {
  return IsRussianSpeakingDevice(deviceCode) ? "ru" : "en";
}
}  // namespace

Proxy::Proxy()
    : Proxy(Host{[]() -> IOptions* {
                   // The hub is looked up on each call, not captured, so the proxy can be built
                   // before the hub exists. Until then the options are null and the other two
                   // callbacks do nothing.
                   GameManager* hub = GameManager::Find();
                   return hub ? hub->Options() : nullptr;
                 },
                 [](GameLanguage language) {
                   if (GameManager* hub = GameManager::Find()) hub->SetGameLanguage(language);
                 },
                 [] {
                   GameManager* hub = GameManager::Find();
                   if (IGameObjects* objects = hub ? hub->GameObjects() : nullptr)
                     objects->UpdateByLanguage();
                 }}) {}

Proxy::Proxy(Host host, platform::Localization* localization)
    : host_(std::move(host)), localization_(localization) {}

// A localization given to the constructor wins; otherwise the current one is asked for on each
// use.
platform::Localization& Proxy::localization() const {
  return localization_ ? *localization_ : platform::Localization::Current();
}

void Proxy::SetGameLanguage(GameLanguage language) {
  if (host_.setGameLanguage) host_.setGameLanguage(language);
}

std::string Proxy::Translate(const std::string& key) const {
  std::optional<std::string> text = localization().GetTranslation(key);
  // An empty translation counts as missing, so the screen shows the key rather than a blank.
  return text && !text->empty() ? *text : key;
}

std::optional<std::string> Proxy::StoredLanguage() const {
  IOptions* options = host_.options ? host_.options() : nullptr;
  std::string stored = options ? options->GetValue<std::string>(kLanguageOption) : std::string();
  // A stored name the localization does not have is treated like no choice, which sends
  // SetupLanguage down its first-start path.
  if (stored.empty() || !localization().HasLanguage(stored)) return std::nullopt;
  return stored;
}

std::string Proxy::TranslateInChosenLanguage(const std::string& key) const {
  const platform::Localization& loc = localization();
  const std::optional<std::string> stored = StoredLanguage();
  // The option holds a language name such as "Russian", while the lookup takes a code, so the name
  // is converted. The fallback uses the same rule as SetupLanguage, and the two must stay alike.
  const std::string code = stored ? loc.CodeOf(*stored) : FirstStartCode(loc.CurrentLanguageCode());
  std::optional<std::string> text = loc.GetTranslation(key, code);
  return text && !text->empty() ? *text : key;
}

void Proxy::SetupLanguage() {
  platform::Localization& loc = localization();
  IOptions* options = host_.options ? host_.options() : nullptr;
  std::string code = loc.CurrentLanguageCode();
  std::string stored = options ? options->GetValue<std::string>(kLanguageOption) : std::string();
  engine::Log::Info("currentLangCode:" + code);
  engine::Log::Info("languageInOptions:" + stored);
  if (!StoredLanguage()) {
    engine::Log::Info("INIT LANGUAGE");
    loc.SetCurrentLanguageCode(FirstStartCode(code));
    // Stores the name the localization reports after the switch above, not the device's code. A
    // device with "uk" and no stored choice is switched to "ru", and later starts restore the
    // stored name.
    if (options) options->SetValue<std::string>(kLanguageOption, loc.CurrentLanguage());
  } else {
    engine::Log::Info("RESTORE LANGUAGE:" + stored);
    loc.SetCurrentLanguage(stored);
  }
  std::string name = loc.CurrentLanguage();
  engine::Log::Info("CURRENT LANGUAGE=" + name);
  engine::Log::Info("CURRENT LANGUAGE CODE=" + loc.CurrentLanguageCode());
  // The game knows two languages here: any name other than "Russian" plays as English.
  SetGameLanguage(name == "Russian" ? GameLanguage::Russian : GameLanguage::English);
}

void Proxy::ApplyLanguage(const std::string& language) {
  platform::Localization& loc = localization();
  bool has = loc.HasLanguage(language);
  engine::Log::Info("SetLanguage.ApplyLanguage");
  engine::Log::Info(std::string("      HasLanguage = ") + (has ? "True" : "False"));
  engine::Log::Info("      Language = " + language);
  engine::Log::Info("      Current = " + loc.CurrentLanguage());
  if (has) {
    loc.SetCurrentLanguage(language);
    // Must be stored before SetupLanguage runs below, which reads the option again and would
    // otherwise bring back the former language.
    if (IOptions* options = host_.options ? host_.options() : nullptr)
      options->SetValue<std::string>(kLanguageOption, language);
  }
  GameLanguage chosen = language == "Russian" ? GameLanguage::Russian : GameLanguage::English;
  SetGameLanguage(chosen);
  SetupLanguage();
  // Objects are rebuilt once the language is settled, and the event comes last, so its listeners
  // run after the rebuild.
  if (host_.updateByLanguage) host_.updateByLanguage();
  engine::Log::Info("Игрок установил язык: " + language);
  OnLanguageChanged.Invoke(chosen);
}

std::string Translate(const std::string& key) {
  GameManager* hub = GameManager::Find();
  tg::Proxy* proxy = hub ? hub->Proxy() : nullptr;
  return proxy ? proxy->Translate(key) : key;
}

}  // namespace tg
