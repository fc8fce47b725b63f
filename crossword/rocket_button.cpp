#include "crossword/rocket_button.h"

#include "core/game_prices_settings.h"
#include "core/stat_controller.h"
#include "core/wallet.h"
#include "crossword/cross_controller.h"
#include "crossword/hint_build.h"
#include "crossword/hint_payment.h"
#include "crossword/rocket_runner.h"
#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "meta/boosters.h"
#include "ui/uix.h"

namespace tg {

std::vector<engine::Subscription> SubscribeHintPrices(engine::Component* owner, const char* item,
                                                      std::function<void(const std::string&)> update) {
  std::vector<engine::Subscription> subs;
  if (IWallet* wallet = HintWallet()) subs.push_back(wallet->onItemUpdated().Subscribe(owner, update));
  const std::string own = item;
  subs.push_back(Boosters::OnBoosterStart().Subscribe(owner, [update, own](Boosters::Booster booster) {
    if (booster.boosterType == Boosters::BoosterType::discount) update(own);
  }));
  subs.push_back(Boosters::OnBoosterEnd().Subscribe(owner, [update, own](Boosters::BoosterType type) {
    if (type == Boosters::BoosterType::discount) update(own);
  }));
  return subs;
}

HintButtonFaces BuildHintButtonFaces(engine::GameObject* button) {
  namespace pal = engine::palette;
  using namespace hint_build;
  HintButtonFaces faces;
  const float size = button->transform().sizeDelta().x;
  faces.priceBlock = Box("PriceBlock", button, {0.5f, 0}, {0, -size * 0.08f}, {size * 0.95f, 58});
  Picture(faces.priceBlock, "rounded:0.5", pal::abyss);
  Picture(Box("Coin", faces.priceBlock, {0, 0.5f}, {26, 0}, {44, 44}), "coin", engine::Color::white());
  faces.priceText = Caption(Box("Price", faces.priceBlock, {0.5f, 0.5f}, {18, 0}, {size * 0.55f, 54}), "", 36,
                            pal::goldLight);
  faces.freeBlock = Box("FreeBlock", button, {1, 1}, {-size * 0.12f, -size * 0.12f}, {62, 62});
  Picture(faces.freeBlock, "circle", pal::coral);
  faces.freeText = Caption(Cover("Count", faces.freeBlock), "0", 34, pal::pearl);
  return faces;
}

void RocketButton::OnEnable() {
  subs_ =
      SubscribeHintPrices(this, WalletItem::Rockets, [this](const std::string& item) { UpdatePrices(item); });
  UpdatePrices(WalletItem::Rockets);
}

void RocketButton::OnDisable() {
  subs_.clear();
}

int RocketButton::Price() const {
  return HintButtonPrice(GamePricesSettings::GetSettings().GetActualCoinPrices().coinsForOpenRandomLetter);
}

void ShowHintButtonFaces(engine::GameObject* button, const char* item, int price,
                         engine::GameObject* priceBlock, engine::Text* priceText,
                         engine::GameObject* freeBlock, engine::Text* freeText) {
  IWallet* wallet = HintWallet();
  const int count = wallet ? wallet->GetWalletItem(item) : 0;
  if (freeBlock) freeBlock->SetActive(count > 0);
  if (priceBlock) priceBlock->SetActive(count <= 0);
  if (priceText) priceText->SetText(std::to_string(price));
  if (freeText) freeText->SetText(std::to_string(count));
  UIX::UpdateLayout(button);
}

void RocketButton::UpdatePrices(const std::string& item) {
  if (item != WalletItem::Rockets) return;
  ShowHintButtonFaces(gameObject(), WalletItem::Rockets, Price(), priceBlock.get(), priceText.get(),
                      freeBlock.get(), freeText.get());
}

void RocketButton::OnPressedButton() {
  RocketRunner* runner = rocketRunner.get();
  // Every closed cell already has a rocket on its way: a press now would be paid for nothing.
  if (blocked || !runner || !runner->HasFreeCell()) return;
  PayForHint(WalletItem::Rockets, Price(), [self = engine::MakeRef(this)](bool) {
    RocketButton* button = self.get();
    if (!button) return;
    if (StatController* stats = StatController::Get())
      stats->SetStatItem(1, StatItemType::USED_HINT_ROCKETS, true);
    if (RocketRunner* r = button->rocketRunner.get()) r->RunRocket(nullptr);
    button->UpdatePrices(WalletItem::Rockets);
    CrossController* controller = button->crossController.get();
    LogHintEvent(AnalyticsEventName::openRandomLetter, controller ? controller->GetLevelId() : 0);
  });
}

RocketButton* BuildRocketButton(engine::GameObject* button, CrossController* controller,
                                RocketRunner* runner) {
  engine::ConstructionScope scope(button);  // enabled once wired
  const HintButtonFaces faces = BuildHintButtonFaces(button);
  auto* rocket = button->AddComponent<RocketButton>();
  rocket->crossController = controller;
  rocket->rocketRunner = runner;
  rocket->priceBlock = faces.priceBlock;
  rocket->priceText = faces.priceText;
  rocket->freeBlock = faces.freeBlock;
  rocket->freeText = faces.freeText;
  hint_build::Clickable(button, hint_build::Call(rocket, &RocketButton::OnPressedButton));
  return rocket;
}

}  // namespace tg
