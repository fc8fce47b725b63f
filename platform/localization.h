// The localization stand-in: term tables per language, read from the assets
//   localization/languages.json   [{"name": "Russian", "code": "ru"}, {"name": "English", "code": "en"}]
//   localization/<code>.json      {"key": "text", ...}
// Until a language is chosen the current language code is the device's (Application::systemLanguage),
// as the real package reports it; the current language name is that of the matching table, if any.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

class Localization {
 public:
  struct Language {
    std::string name;
    std::string code;
  };

  explicit Localization(engine::Engine& engine);
  static Localization& Current();

  const std::vector<Language>& languages() const { return languages_; }
  bool HasLanguage(std::string_view name) const;
  // The name of the current language; empty while the device's language has no table.
  std::string CurrentLanguage() const;
  const std::string& CurrentLanguageCode() const { return currentCode_; }
  // Unknown names and codes change nothing.
  void SetCurrentLanguage(std::string_view name);
  void SetCurrentLanguageCode(std::string_view code);
  // The term in the current language; nothing when the language or the term is missing.
  std::optional<std::string> GetTranslation(std::string_view key) const;
  // The term in the language of `code`, whatever the current one is.
  std::optional<std::string> GetTranslation(std::string_view key, std::string_view code) const;
  // The code of a language by its name; empty when it has no table.
  std::string CodeOf(std::string_view name) const;

 private:
  const Language* FindByName(std::string_view name) const;
  const Language* FindByCode(std::string_view code) const;
  void LoadTerms(const Language& language);

  std::vector<Language> languages_;
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> terms_;  // by code
  std::string currentCode_;
};

}  // namespace platform
