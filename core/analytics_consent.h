// What the analytics providers share: the player's analytics consent, the build keys of the services and
// the conversion of event data into what the SDKs take.
#pragma once

#include "core/analytics_data.h"
#include "platform/analytics_sdk.h"

namespace tg {

// The privacy record's allowCollectUserAnalytics, read afresh at every call so that a changed choice
// applies at once.
bool AnalyticsConsent();

// Build settings, passed to the services as they are.
namespace AnalyticsKeys {
inline constexpr const char* amplitudeApiKey = "00000000000000000000000000000000";
inline constexpr const char* devToDevAppId = "00000000-0000-0000-0000-000000000000";
inline constexpr const char* devToDevSecret = "00000000000000000000000000000000";
inline constexpr const char* tenjinApiKey = "00000000000000000000000000000000";
}  // namespace AnalyticsKeys

// Typed values as they are; null data gives null.
platform::SdkParams ToSdkParams(const AnalyticsData* data);
// Every value as its text.
platform::SdkParams ToSdkStringParams(const AnalyticsData* data);

}  // namespace tg
