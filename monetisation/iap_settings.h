// The remote document "iapSettings" and the stored record of consumed payment ids.
#pragma once

#include <string>
#include <vector>

#include "core/settings_document.h"

namespace tg {

struct IAPSettings {
  bool useAlterStore = true;
  bool showAlterStoreNotice = false;
  int minLevelForShowStoreNotice = 5;
  std::vector<std::string> alterStoreDisableVersions;
  std::vector<std::string> coutryCodesForAlterStore = {"ru"};
  int xsollaCheckInventoryTime = 10;
  int yoomoneyCheckInventoryTime = 10;
  std::string alterStoreName = "yoomoney";
  TG_RECORD(useAlterStore, showAlterStoreNotice, minLevelForShowStoreNotice, alterStoreDisableVersions,
            coutryCodesForAlterStore, xsollaCheckInventoryTime, yoomoneyCheckInventoryTime, alterStoreName)
  TG_SETTINGS_JSON()

  static IAPSettings GetSettings() { return ReadSettingsDocument<IAPSettings>(SettName::iapSettings); }
  bool IsAlterStoreDisabled() const;
  bool IsContryCodeForAlterStore(const std::string& code) const;
};

// "PaymentsStorage": the payment-server ids whose consumable products were granted. Every user makes a
// fresh instance, which reads the stored record anew.
class PaymentsIds {
 public:
  static constexpr const char* PAYMENTS_STORAGE = "PaymentsStorage";
  struct Record {
    std::vector<std::string> consumedPayments;
    TG_RECORD(consumedPayments)
  };

  PaymentsIds();
  bool IsPaymentId(const std::string& id) const;
  std::vector<std::string> GetList() const { return record_.consumedPayments; }
  void AddConsumedPayment(const std::string& id);
  void RemoveConsumedPayment(const std::string& id);
  void Save() const;

 private:
  Record record_;
};

}  // namespace tg
