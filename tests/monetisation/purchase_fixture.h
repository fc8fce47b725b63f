// A hub whose purchase controller has providers that a test answers for: each keeps its Init answer,
// its ownership and the purchases asked of it, and raises what a test tells it to.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "monetisation/iap_controller.h"
#include "tests/monetisation/ad_fixture.h"

namespace tg::testing {

class FakeProvider final : public IAPProviderBase {
 public:
  explicit FakeProvider(IAPProviderName name) : name_(name) {}

  void Init(std::function<void(bool)> onComplete) override { onInit_ = std::move(onComplete); }
  void PurchaseProduct(const std::string& productId) override { asked.push_back(productId); }
  std::string GetLocalizedPrice(const std::string& productId) override { return "$" + productId; }
  bool IsInitialized() const override { return initialized; }
  IAPProviderName GetProvderName() const override { return name_; }
  bool IsProductPurchased(const std::string& productId) override { return owned.count(productId) > 0; }
  bool KnowsPurchases() const override { return initialized && knows; }

  // Its answer to Init; a provider may give a second one.
  void Answer(bool success) {
    initialized = initialized || success;
    if (onInit_) onInit_(success);
  }
  void Complete(const std::string& productId) {
    onStore_(StorePurchaseRecord{productId, "T-" + productId, "receipt", productId, "USD", 1.99});
    onPurchaseSuccess_();
  }
  void Fail() { onPurchaseFail_(); }

  bool initialized = false;
  bool knows = true;
  std::set<std::string> owned;
  std::vector<std::string> asked;

 private:
  IAPProviderName name_;
  std::function<void(bool)> onInit_;
};

// The four providers in the hub's order: an answering dummy, then three fakes.
struct PurchaseParts final : UiParts {
  FakeProvider* store = nullptr;
  FakeProvider* xsolla = nullptr;
  FakeProvider* yoomoney = nullptr;
  std::string region;

  std::unique_ptr<IAdController> MakeAdController() override { return std::make_unique<AdController>(); }
  std::unique_ptr<IAdRules> MakeAdRules() override { return std::make_unique<GameStateAdRules>(); }
  std::unique_ptr<IGameObjects> MakeGameObjects() override { return std::make_unique<LevelObjects>(); }
  std::unique_ptr<IIAPController> MakeIAPController() override {
    auto iap = std::make_unique<IAPController>();
    iap->SetRegionLookup([this](std::function<void(const std::string&)> answer) { answer(region); });
    return iap;
  }
  void AddIAPProviders(IIAPController& controller) override {
    controller.AddProvider(std::make_unique<IAPDummy>());
    for (auto [slot, name] : {std::pair{&store, IAPProviderName::store},
                              {&xsolla, IAPProviderName::xsolla},
                              {&yoomoney, IAPProviderName::yoomoney}}) {
      auto provider = std::make_unique<FakeProvider>(name);
      *slot = provider.get();
      controller.AddProvider(std::move(provider));
    }
  }
};

class PurchaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<PurchaseParts>();
    parts = owned.get();
    GameManager::InstallParts(std::move(owned));
    hub = BuildHubObjects(world);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return parts->yoomoney != nullptr; }, 300));
    iap = static_cast<IAPController*>(hub->IAPController());
    // The providers have been started (0.1 s apart) once all three fakes were asked.
    world.StepFor(0.5);
  }
  // The hub's log line for the end of the controller's start.
  bool Completed() const { return engine::Log::Contains("Сервис игровых покупок инициализирован"); }
  IWallet& Wallet() { return *hub->Wallet(); }
  void SetIapSettings(const std::string& json) {
    *SettingsController::Current().settings.Field(SettName::iapSettings) = json;
  }

  engine::testing::World world;
  PurchaseParts* parts = nullptr;
  GameManager* hub = nullptr;
  IAPController* iap = nullptr;
};

}  // namespace tg::testing
