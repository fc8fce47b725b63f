/*
 * Loads the language list and then the term table of each listed language, all in the constructor.
 * After that only the current code changes, and lookups go from code to table to key. The code
 * starts as the device's and may name no listed language, in which case lookups find nothing.
 * Names serve just to find a code.
 */
#include "platform/localization.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "engine/text/letter_case.h"

namespace platform {

namespace {
// "ru-RU", "ru_RU" and "RU" all give "ru".
std::string DeviceCode() {
  std::string code = engine::ToLowerUtf8(engine::Application::systemLanguage());
  // Cuts at the first separator: "en_us.utf-8" gives "en".
  size_t cut = code.find_first_of("-_.");
  return cut == std::string::npos ? code : code.substr(0, cut);
}
}  // namespace

Localization::Localization(engine::Engine&) {
  if (std::optional<std::string> text = engine::Resources::LoadText("localization/languages")) {
    std::optional<engine::Json> list = engine::ParseJson(*text);
    if (list && list->is_array()) {
      for (const engine::Json& entry : *list) {
        // A malformed entry is skipped and the rest of the list still counts.
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("code")) continue;
        if (!entry["name"].is_string() || !entry["code"].is_string()) continue;
        languages_.push_back({entry["name"].get<std::string>(), entry["code"].get<std::string>()});
      }
    } else {
      engine::Log::Error("localization/languages is not a JSON array of languages");
    }
  }
  for (const Language& l : languages_) LoadTerms(l);
  // Set without checking the list, unlike the setters, so CurrentLanguage() can be empty while the
  // code is not.
  currentCode_ = DeviceCode();
}

Localization& Localization::Current() {
  return engine::Engine::Current().Service<Localization>();
}

void Localization::LoadTerms(const Language& language) {
  // Creates the table before reading, so a language whose file is absent has an empty one.
  auto& table = terms_[language.code];
  std::optional<std::string> text = engine::Resources::LoadText("localization/" + language.code);
  if (!text) return;
  std::optional<engine::Json> doc = engine::ParseJson(*text);
  if (!doc || !doc->is_object()) {
    engine::Log::Error("localization/" + language.code + " is not a JSON object of terms");
    return;
  }
  // Values other than strings are left out, and such a key then reads as missing.
  for (const auto& [key, value] : doc->items())
    if (value.is_string()) table[key] = value.get<std::string>();
}

// The pointer goes into languages_, which is filled by the constructor alone and so does not move
// its entries later. With duplicate names the first entry wins.
const Localization::Language* Localization::FindByName(std::string_view name) const {
  for (const Language& l : languages_)
    if (l.name == name) return &l;
  return nullptr;
}

const Localization::Language* Localization::FindByCode(std::string_view code) const {
  for (const Language& l : languages_)
    if (l.code == code) return &l;
  return nullptr;
}

bool Localization::HasLanguage(std::string_view name) const {
  return FindByName(name) != nullptr;
}

std::string Localization::CurrentLanguage() const {
  const Language* l = FindByCode(currentCode_);
  return l ? l->name : std::string();
}

void Localization::SetCurrentLanguage(std::string_view name) {
  if (const Language* l = FindByName(name)) currentCode_ = l->code;
}

void Localization::SetCurrentLanguageCode(std::string_view code) {
  // The comparison is exact: "EN" does not select a language listed as "en".
  if (FindByCode(code)) currentCode_ = std::string(code);
}

std::optional<std::string> Localization::GetTranslation(std::string_view key) const {
  return GetTranslation(key, currentCode_);
}

std::string Localization::CodeOf(std::string_view name) const {
  const Language* l = FindByName(name);
  return l ? l->code : std::string();
}

std::optional<std::string> Localization::GetTranslation(std::string_view key, std::string_view code) const {
  // find instead of operator[] keeps an unknown code from adding an empty table.
  auto table = terms_.find(std::string(code));
  if (table == terms_.end()) return std::nullopt;
  auto it = table->second.find(std::string(key));
  if (it == table->second.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform
