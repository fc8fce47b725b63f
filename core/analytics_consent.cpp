/*
 * Reads the analytics consent and builds the SDKs' parameter objects from event data.
 */
#include "core/analytics_consent.h"

#include "core/user_privacy.h"

namespace tg {

bool AnalyticsConsent() {
  return UserPrivacy::GetSettings().allowCollectUserAnalytics;
}

platform::SdkParams ToSdkParams(const AnalyticsData* data) {
  if (!data) return nullptr;
  platform::SdkParams params = platform::SdkParams::object();
  // Each value keeps its own type, so 5 stays a number. The capture renames key because C++17
  // lambdas cannot capture a structured binding.
  for (const auto& [key, value] : data->entries())
    std::visit([&, &k = key](const auto& v) { params[k] = v; }, value);
  return params;
}

platform::SdkParams ToSdkStringParams(const AnalyticsData* data) {
  if (!data) return nullptr;
  platform::SdkParams params = platform::SdkParams::object();
  for (const auto& [key, value] : data->entries()) params[key] = AnalyticsValueText(value);
  return params;
}

}  // namespace tg
