// The device's country from its public address, through the region lookup service (its address is the
// setting `geoLocationUrl`), and the country rules that go with it. A component on the hub's object;
// every lookup is a new request.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/json/record.h"
#include "engine/scene/component.h"

namespace tg {

class GeoLoc final : public engine::Component {
 public:
  // The service's answer; unknown keys are ignored.
  struct Responce {
    std::string status;
    std::string country;
    std::string countryCode;  // two upper-case letters, or empty when no country could be read
    TG_RECORD(status, country, countryCode)
    std::string ToJSON() const { return engine::ToJson(*this); }
  };

  static const std::array<const char*, 65> gdprCountryCodes;

  // Sends the request; `onComplete` hears the record on the main thread, also when the request failed.
  void GetLocInfo(std::function<void(const Responce&)> onComplete);
  // What a body reads as: a body that is not a JSON object, or a code that is not two letters, gives
  // an empty code.
  static Responce Parse(const std::string& body);

  static bool IsGDPRCountry(const std::string& countryCode);
  static bool IsDefaultStore(const std::string& countryCode);
};

}  // namespace tg
