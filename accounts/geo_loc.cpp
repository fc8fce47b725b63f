/*
 * Asks a web service for the player's country and classifies country codes. GetLocInfo fetches the
 * answer and Parse reduces its code to two capital letters or nothing. The two classifying
 * functions normalise their argument themselves, so they also take raw codes.
 */
#include "accounts/geo_loc.h"

#include <algorithm>

#include "accounts/http_query.h"
#include "core/service_settings.h"
#include "engine/core/log.h"

namespace tg {

// The size must equal the number of entries: a larger one would leave null pointers, which
// IsGDPRCountry would compare with a string. Entries must be in capitals to match normalised
// codes.
const std::array<const char*, 65> GeoLoc::gdprCountryCodes = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
    "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
    "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
    "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG"};

namespace {

// Trimmed and upper-cased.
std::string Normalised(const std::string& code) {
  // For " de\n" begin is 1 and end is 2, so two characters are kept and become "DE". Text of
  // blanks alone gives an empty string.
  size_t begin = code.find_first_not_of(" \t\r\n"), end = code.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  std::string out = code.substr(begin, end - begin + 1);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool TwoLetters(const std::string& code) {
  return code.size() == 2 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

GeoLoc::Responce GeoLoc::Parse(const std::string& body) {
  Responce record;
  if (!engine::FromJsonOverwrite(body, record)) return {};
  std::string code = Normalised(record.countryCode);
  // "Germany" becomes "GERMANY", which is not two letters, so the code is emptied; the record's
  // other fields stay.
  record.countryCode = TwoLetters(code) ? code : "";
  return record;
}

void GeoLoc::GetLocInfo(std::function<void(const Responce&)> onComplete) {
  std::string url = ServiceSettings::GetSettings().geoLocationUrl;
  StartRoutine(HTTPQuery::GetRequest(url, [onComplete](engine::WebRequest& request) {
    engine::Log::Info(request.text());
    // A body that cannot be parsed still reaches onComplete, as an empty record.
    Responce record = Parse(request.text());
    engine::Log::Info("Регион:" + record.countryCode);
    if (onComplete) onComplete(record);
  }));
}

bool GeoLoc::IsGDPRCountry(const std::string& countryCode) {
  std::string code = Normalised(countryCode);
  return std::any_of(gdprCountryCodes.begin(), gdprCountryCodes.end(),
                     [&](const char* c) { return code == c; });
}

bool GeoLoc::IsDefaultStore(const std::string& countryCode) {
  // An unknown country counts as the default store; " ru" normalises to "RU" and does not.
  return countryCode.empty() || Normalised(countryCode) != "RU";
}

}  // namespace tg
