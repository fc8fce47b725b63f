/*
 * Decides whether the alternative store is switched off for this build, matches country codes
 * against its list, and keeps the consumed payment ids in the player prefs. The settings checks
 * are plain reads of the loaded document. The id record is loaded once, in the constructor, and
 * adding or removing an id writes the whole record back, so an instance doesn't see what another
 * one saved after it was built.
 */
#include "monetisation/iap_settings.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/strings.h"

namespace tg {

namespace {

std::string Normalised(const std::string& s) {
  std::string t(engine::Trim(s));
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes from 0x80 up would give as plain char.
  std::transform(t.begin(), t.end(), t.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t;
}

}  // namespace

bool IAPSettings::IsAlterStoreDisabled() const {
  if (!useAlterStore) {
    engine::Log::Info("RC.useAlterStore:False");
    return true;
  }
  const std::string version = engine::Application::version();
  // Versions are compared exactly: "1.2" in the list doesn't switch the store off for "1.2.0".
  return std::any_of(alterStoreDisableVersions.begin(), alterStoreDisableVersions.end(),
                     [&](const std::string& v) { return !v.empty() && v == version; });
}

bool IAPSettings::IsContryCodeForAlterStore(const std::string& code) const {
  // Both sides are normalised, so " RU" matches "ru".
  const std::string wanted = Normalised(code);
  return std::any_of(coutryCodesForAlterStore.begin(), coutryCodesForAlterStore.end(),
                     [&](const std::string& c) { return Normalised(c) == wanted; });
}

PaymentsIds::PaymentsIds() {
  const std::string text = engine::PlayerPrefs::GetString(PAYMENTS_STORAGE, "");
  if (!text.empty()) (void)engine::FromJsonOverwrite(text, record_);
}

bool PaymentsIds::IsPaymentId(const std::string& id) const {
  const auto& list = record_.consumedPayments;
  return std::find(list.begin(), list.end(), id) != list.end();
}

void PaymentsIds::AddConsumedPayment(const std::string& id) {
  record_.consumedPayments.push_back(id);
  Save();
  engine::Log::Info("Добавляем paymentId:" + id);
}

void PaymentsIds::RemoveConsumedPayment(const std::string& id) {
  auto& list = record_.consumedPayments;
  auto it = std::find(list.begin(), list.end(), id);
  if (it != list.end()) {
    list.erase(it);
    engine::Log::Info("Удаляем paymentId:" + id);
  }
  Save();
}

void PaymentsIds::Save() const {
  engine::PlayerPrefs::SetString(PAYMENTS_STORAGE, engine::ToJson(record_));
}

}  // namespace tg
