// The "+N" counter that steps up while coin effects fly: each arriving coin adds a step, the last one
// shows the final amount, and the counter fades out and resets itself.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace tg {

class IWallet;
class UIParticles;

class CoinAdder : public engine::Component {
 public:
  engine::Ref<UIParticles> particles;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Text> amountText;
  int finalAmount = 0;
  int totalAmount = 0;
  int addStep = 0;
  bool useFinalAmount = false;
  bool activated = false;
  int tweenId = 0;
  // Where coins are credited; null: the hub's wallet.
  IWallet* wallet = nullptr;

  engine::Event<> OnFinalStep;
  engine::Event<> OnAdd;
  engine::Event<> OnComplete;

  // count coins will arrive carrying finalAmount in all; both are taken as at least 1.
  void Setup(int count, int finalAmount);
  void AddStep() { Add(addStep); }
  void Add(int amount);
  void Finish();
  void AddCoin(int amount);
  void AddCoinsToWalletSilence(int amount);
  // Adds nothing with the change event, so every coin counter shows the balance.
  void UpdateWallet();

 private:
  void Refresh();
  IWallet* Wallet() const;
};

}  // namespace tg
