/*
 * Keeps the face of a hint button in step with the wallet and the discount booster. While enabled,
 * wallet changes and the discount's start and end all lead to UpdatePrices, which switches and
 * fills the objects made by BuildFaces. The derived class supplies the coin price.
 */
#include "crossword/hint_price_button.h"

#include "core/wallet.h"
#include "crossword/hint_payment.h"
#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "meta/boosters.h"
#include "ui/ui_build.h"
#include "ui/uix.h"

namespace tg {

void HintPriceButton::OnEnable() {
  const std::string own = item_;
  auto update = [this](const std::string& changed) { UpdatePrices(changed); };
  if (IWallet* wallet = HintWallet()) subs_.push_back(wallet->onItemUpdated().Subscribe(this, update));
  // A booster event names no wallet item, so the handler passes the button's own item to get
  // through the filter in UpdatePrices.
  subs_.push_back(Boosters::OnBoosterStart().Subscribe(this, [update, own](Boosters::Booster booster) {
    if (booster.boosterType == Boosters::BoosterType::discount) update(own);
  }));
  subs_.push_back(Boosters::OnBoosterEnd().Subscribe(this, [update, own](Boosters::BoosterType type) {
    if (type == Boosters::BoosterType::discount) update(own);
  }));
  // Changes made while the button was disabled were not heard, so the faces are refreshed at once.
  UpdatePrices(own);
}

void HintPriceButton::OnDisable() {
  subs_.clear();
}

void HintPriceButton::UpdatePrices(const std::string& changed) {
  if (changed != item_) return;
  IWallet* wallet = HintWallet();
  // No wallet counts as no items, which leaves the price face showing.
  const int count = wallet ? wallet->GetWalletItem(item_) : 0;
  if (engine::GameObject* block = freeBlock.get()) block->SetActive(count > 0);
  if (engine::GameObject* block = priceBlock.get()) block->SetActive(count <= 0);
  if (engine::Text* text = priceText.get()) text->SetText(std::to_string(Price()));
  if (engine::Text* text = freeText.get()) text->SetText(std::to_string(count));
  // Runs last, when the visible face and both texts are already settled.
  UIX::UpdateLayout(gameObject());
}

// Scales the faces by the button's size delta, which is its real width only while its left and
// right anchors coincide. A 200 wide button gets a price block 190 wide, centred 16 below its
// bottom edge, and a count badge centred 24 in from the top right corner.
void HintPriceButton::BuildFaces(engine::GameObject* button) {
  namespace pal = engine::palette;
  using namespace ui_build;
  const float size = button->transform().sizeDelta().x;
  engine::GameObject* price = Place("PriceBlock", button, {0.5f, 0}, {0, -size * 0.08f}, {size * 0.95f, 58});
  Picture(price, "rounded:0.5", pal::abyss);
  Picture(Place("Coin", price, {0, 0.5f}, {26, 0}, {44, 44}), "coin", engine::Color::white());
  priceText = Fit(
      Write(Place("Price", price, {0.5f, 0.5f}, {18, 0}, {size * 0.55f, 54}), "", 36, pal::goldLight), 22);
  priceBlock = price;
  engine::GameObject* free = Place("FreeBlock", button, {1, 1}, {-size * 0.12f, -size * 0.12f}, {62, 62});
  Picture(free, "circle", pal::coral);
  freeText = Fit(Write(Cover("Count", free), "0", 34, pal::pearl), 22);
  freeBlock = free;
}

}  // namespace tg
