// The league shop: a window of cards, each selling one special aquarium unit for a price in one of the
// game's currencies (above all the tournament coins won in tournaments). The catalogue is the text asset
// "leagues/league_market" (assets/leagues/league_market.json, described in assets/leagues/README.md).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/wallet.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/json/record.h"
#include "engine/scene/component.h"
#include "ui/win_instant.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tg {

struct LeagueMarketItem {
  std::string itemId;
  int price = 0;
  GameCurrencyType currencyType = GameCurrencyType::tournamentCoin;
  std::string marketIcon;  // a sprite id
  TG_RECORD(itemId, price, currencyType, marketIcon)

  // "lm_" + itemId + "_title" / "_descr", translated.
  std::string GetTitle() const;
  std::string GetDescription() const;
};

struct CurrencyImage {
  GameCurrencyType currencyType = GameCurrencyType::none;
  std::string sprite;
  std::array<float, 4> tint{1, 1, 1, 1};
  TG_RECORD(currencyType, sprite, tint)
};

class LeagueMarketLibrary {
 public:
  static constexpr const char* kAssetPath = "leagues/league_market";

  std::vector<LeagueMarketItem> leagueMarketItems;
  std::vector<CurrencyImage> currencyImages;
  TG_RECORD(leagueMarketItems, currencyImages)

  // The catalogue of the context, read from the asset on first use and kept (an unreadable asset: an
  // empty catalogue, logged).
  static const LeagueMarketLibrary& Instance();
  const LeagueMarketItem* GetItemById(const std::string& id) const;
  const CurrencyImage* GetCurrencyImage(GameCurrencyType type) const;
};

class LeagueMarketItemCard final : public engine::Component {
 public:
  std::string itemId;
  const LeagueMarketItem* marketItem = nullptr;
  engine::Ref<engine::Text> priceText, titleText, descriptionText;
  engine::Ref<engine::Image> itemImage, currencyImage;
  engine::Event<> OnTryToBuy;

  void Start() override;
  // Finds the entry; a card whose id the catalogue lacks is hidden (it could sell nothing).
  void Setup();
  void PressItemButton();
  void Hide();
};

// The buy component on a card: sells the aquarium unit of the card's id.
class BuyMarketAquariumUnit final : public engine::Component {
 public:
  int unitType = 0;  // the aquarium kind, as core's aquarium kinds number it
  engine::Ref<LeagueMarketItemCard> card;

  void Start() override;
  void TryToBuy();

 private:
  engine::Subscription press_;
};

class LeagueMarketWindow final : public Win_Instant {
 public:
  void Show(Action onComplete) override;
  void CloseButton() override;
};

class LeagueMarketButton final : public engine::Component {
 public:
  void OpenLeagueMarket();
};

void RegisterLeagueMarketWindow();
// The shop's button at `offset` from the parent's upper-right corner.
engine::GameObject* BuildLeagueMarketButton(engine::GameObject* parent, engine::Vector2 offset);

}  // namespace tg
