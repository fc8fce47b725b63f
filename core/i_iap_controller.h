// The purchase controller as the hub and the screens below the store see it: its providers, its
// initialisation result and the purchase events that the analytics listen to.
#pragma once

#include <functional>
#include <memory>

#include "core/purchase_events.h"
#include "engine/core/event.h"

namespace tg {

class IIAPProvider {
 public:
  virtual ~IIAPProvider() = default;
  virtual IAPProviderName GetProvderName() const = 0;
  virtual void Init(std::function<void(bool)> onDone) = 0;
};

class IIAPController : public IPurchaseEvents {
 public:
  virtual void Init() = 0;
  virtual void AddProvider(std::unique_ptr<IIAPProvider> provider) = 0;
  virtual bool IsInitialized() const = 0;
  virtual IIAPProvider* GetCurrent() = 0;
  virtual void RestorePurchasesForIOS() = 0;
  // Whether RestorePurchasesForIOS reaches a store that can give purchases back.
  virtual bool CanRestorePurchases() const { return false; }
  virtual engine::Event<bool>& OnInitializeCompleted() = 0;
};

}  // namespace tg
