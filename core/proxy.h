// The game's access to localization: translates text keys, chooses the language at start-up and switches
// it when the player picks another one.
//
// The language chosen once is kept in the option "Language"; until then the device decides: Russian
// for ru, uk, be and kk, English for every other device language.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/game_language.h"
#include "engine/core/event.h"

namespace platform {
class Localization;
}

namespace tg {

class IOptions;

class Proxy {
 public:
  struct Host {
    std::function<IOptions*()> options;
    std::function<void(GameLanguage)> setGameLanguage;
    // Rebuilds the language-bound game objects.
    std::function<void()> updateByLanguage;
  };

  // Works with the hub of the current context.
  Proxy();
  explicit Proxy(Host host, platform::Localization* localization = nullptr);

  // The text of the key in the current language; the key itself when there is none.
  std::string Translate(const std::string& key) const;
  void SetupLanguage();
  // In the language SetupLanguage will choose, changing, storing and logging nothing: for a screen that
  // shows before the hub settles the language.
  std::string TranslateInChosenLanguage(const std::string& key) const;
  // language: a localization language name ("Russian", "English").
  void ApplyLanguage(const std::string& language);

  engine::Event<GameLanguage> OnLanguageChanged;

 private:
  // The stored language, when the localization has it.
  std::optional<std::string> StoredLanguage() const;

  platform::Localization& localization() const;
  void SetGameLanguage(GameLanguage language);

  Host host_;
  platform::Localization* localization_;
};

// The hub's translation of `key`; the key itself when there is no hub yet.
std::string Translate(const std::string& key);

}  // namespace tg
