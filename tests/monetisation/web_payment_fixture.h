// A hub whose purchase controller has the dummy, a store that answers at once and one real web-payment
// provider (Xsolla or Yoomoney, the other place left unconfigured), with the region Russia; and what the
// tests of those providers read: the coins, the purchase events, the return to the game.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/loopback.h"
#include "monetisation/shop_settings.h"
#include "tests/monetisation/purchase_fixture.h"

namespace tg::testing {

inline constexpr const char* kDevice = "device-1";

struct WebPaymentParts final : UiParts {
  IAPProviderName web = IAPProviderName::yoomoney;
  std::function<std::unique_ptr<IIAPProvider>()> makeWebProvider;
  IIAPProvider* provider = nullptr;

  std::unique_ptr<IAdController> MakeAdController() override { return std::make_unique<AdController>(); }
  std::unique_ptr<IAdRules> MakeAdRules() override { return std::make_unique<GameStateAdRules>(); }
  std::unique_ptr<IGameObjects> MakeGameObjects() override { return std::make_unique<LevelObjects>(); }
  std::unique_ptr<IIAPController> MakeIAPController() override {
    auto iap = std::make_unique<IAPController>();
    iap->SetRegionLookup([](std::function<void(const std::string&)> answer) { answer("RU"); });
    return iap;
  }
  void AddIAPProviders(IIAPController& controller) override {
    controller.AddProvider(std::make_unique<IAPDummy>());
    auto store = std::make_unique<FakeProvider>(IAPProviderName::store);
    store->initialized = true;
    FakeProvider* s = store.get();
    controller.AddProvider(std::move(store));
    engine::Tween::DelayedCall(0.5, [s] { s->Answer(true); });
    for (IAPProviderName name : {IAPProviderName::xsolla, IAPProviderName::yoomoney}) {
      if (name != web) {
        controller.AddProvider(std::make_unique<UnconfiguredIAPProvider>(name));
        continue;
      }
      auto made = makeWebProvider();
      provider = made.get();
      controller.AddProvider(std::move(made));
    }
  }
};

class WebPaymentTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::PlayerPrefs::SetString("DeviceUniqueIdentifier", kDevice); }

  // Builds the hub with `make` in the place of `web`; the caller waits for the provider's start.
  template <class Provider>
  Provider* BuildHub(IAPProviderName web, std::function<std::unique_ptr<Provider>()> make) {
    auto owned = std::make_unique<WebPaymentParts>();
    parts = owned.get();
    parts->web = web;
    parts->makeWebProvider = [make] { return std::unique_ptr<IIAPProvider>(make()); };
    GameManager::InstallParts(std::move(owned));
    hub = BuildHubObjects(world);
    if (!hub) return nullptr;
    iap = static_cast<IAPController*>(hub->IAPController());
    customs = iap->OnCustomPurchaseCompleted().Subscribe([this](const auto& r) { custom.push_back(r); });
    fails = iap->OnPurchaseFail().Subscribe([this] { ++failEvents; });
    Until([&] { return parts->provider != nullptr; });
    return static_cast<Provider*>(parts->provider);
  }
  bool Until(const std::function<bool()>& done) { return engine::testing::StepUntilTransfers(world, done); }
  // The player comes back from the payment pages.
  void PauseAndResume() {
    world.Pause(true);
    world.Step();
    world.Pause(false);
    world.Step();
  }
  int Coins() { return hub->Wallet()->GetWalletItem(WalletItem::Coins); }
  static int Pack(InappProductName product) { return ShopSettings::GetCoinsAmount(product); }

  engine::testing::World world;
  WebPaymentParts* parts = nullptr;
  GameManager* hub = nullptr;
  IAPController* iap = nullptr;
  std::vector<CustomPurchaseEventArgs> custom;
  int failEvents = 0;
  engine::Subscription customs, fails;
};

}  // namespace tg::testing
