// Purchases. The least the core needs: the controller with its providers, its initialisation result and
// the purchase events the analytics listen to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/i_iap_controller.h"
#include "engine/core/event.h"

namespace tg {

class IAPController final : public IIAPController {
 public:
  IAPController();
  ~IAPController() override;
  void Init() override;
  void AddProvider(std::unique_ptr<IIAPProvider> provider) override;
  bool IsInitialized() const override { return initialized_; }
  IIAPProvider* GetCurrent() override { return providers_.empty() ? nullptr : providers_.front().get(); }
  // Nothing to restore from until the store subsystem lands.
  void RestorePurchasesForIOS() override {}
  bool CanRestorePurchases() const override { return false; }
  engine::Event<bool>& OnInitializeCompleted() override { return onInitializeCompleted_; }
  engine::Event<>& OnPurchaseSuccess() override { return onPurchaseSuccess_; }
  engine::Event<const StorePurchaseRecord&>& OnStorePurchaseCompleted() override { return onStore_; }
  engine::Event<const CustomPurchaseEventArgs&>& OnCustomPurchaseCompleted() override { return onCustom_; }
  IAPProviderName CurrentProviderName() const override;
  // No currency service is reachable from here: the lookup is logged and never answers.
  void GetUSDPriceOfRub(double rub, std::function<void(double usd)> onComplete) override;

 private:
  void InitNext(size_t index);
  void Complete();

  std::vector<std::unique_ptr<IIAPProvider>> providers_;
  bool initialized_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::Event<bool> onInitializeCompleted_;
  engine::Event<> onPurchaseSuccess_;
  engine::Event<const StorePurchaseRecord&> onStore_;
  engine::Event<const CustomPurchaseEventArgs&> onCustom_;
};

// The four providers, added by the hub in this order. Until the store subsystem lands each answers its
// initialisation at once.
class ImmediateIAPProvider : public IIAPProvider {
 public:
  explicit ImmediateIAPProvider(IAPProviderName name) : name_(name) {}
  IAPProviderName GetProvderName() const override { return name_; }
  void Init(std::function<void(bool)> onDone) override {
    if (onDone) onDone(true);
  }

 private:
  IAPProviderName name_;
};
class IAPDummy final : public ImmediateIAPProvider {
 public:
  IAPDummy() : ImmediateIAPProvider(IAPProviderName::dummy) {}
};
class IAPProviderDefaultStore final : public ImmediateIAPProvider {
 public:
  IAPProviderDefaultStore() : ImmediateIAPProvider(IAPProviderName::store) {}
};
class IAPProviderXsolla final : public ImmediateIAPProvider {
 public:
  IAPProviderXsolla() : ImmediateIAPProvider(IAPProviderName::xsolla) {}
};
class YoomoneyIAPProvider final : public ImmediateIAPProvider {
 public:
  YoomoneyIAPProvider() : ImmediateIAPProvider(IAPProviderName::yoomoney) {}
};

}  // namespace tg
