#include "monetisation/iap_controller.h"

#include "core/game_manager.h"
#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/tween/tween.h"

namespace tg {

IAPController::IAPController() = default;
IAPController::~IAPController() {
  *alive_ = false;
}

void IAPController::AddProvider(std::unique_ptr<IIAPProvider> provider) {
  if (provider) providers_.push_back(std::move(provider));
}

void IAPController::Init() {
  std::weak_ptr<bool> alive = alive_;
  GameManager::Instance().CheckInternetConnection(5, [this, alive](bool online) {
    if (alive.expired()) return;
    engine::Log::Info(engine::Format("IAP: Проверка наличие интернета:{0}", online));
    if (!online) {
      engine::Log::Info("IAP: Интернет отсутствует, завершаем установку с дефолтным провайдером");
      Complete();
      return;
    }
    // The no-ads flags stay: only a provider's answer that the item is not owned may clear them.
    InitNext(0);
  });
}

void IAPController::InitNext(size_t index) {
  if (index >= providers_.size()) {
    Complete();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  providers_[index]->Init([this, alive, index](bool) {
    if (alive.expired()) return;
    engine::Tween::DelayedCall(0.1, [this, alive, index] {
      if (!alive.expired()) InitNext(index + 1);
    });
  });
}

void IAPController::Complete() {
  initialized_ = true;
  onInitializeCompleted_(true);
}

IAPProviderName IAPController::CurrentProviderName() const {
  return providers_.empty() ? IAPProviderName::dummy : providers_.front()->GetProvderName();
}

void IAPController::GetUSDPriceOfRub(double rub, std::function<void(double)>) {
  engine::Log::Warning(engine::Format("GetUSDPriceOfRub: сервис курсов недоступен ({0} RUB)", rub));
}

}  // namespace tg
