/*
 * Loads the shop catalogue from a text asset, builds the window around it and sells aquarium units
 * from cards. Each card looks up its catalogue entry by id and shows its texts, icon and price. A
 * second component on the same object does the selling. A press travels from PressItemButton
 * through OnTryToBuy to TryToBuy and on to the wallet, whose callback records the unit as owned
 * and hides the card. Cards keep raw pointers into the catalogue held by the context, so its
 * entries must stay in place once loaded.
 */
#include "leagues/league_market.h"

#include <utility>

#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/hub_parts.h"
#include "core/proxy.h"
#include "core/stat_controller.h"
#include "engine/art/palette.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
namespace pal = engine::palette;

// The pointer stays null until the first Instance() call, which is how that call knows it has to
// load.
struct MarketSlot {
  std::unique_ptr<LeagueMarketLibrary> library;
};

// Null without a hub. TryToBuy then does nothing, and the window shows a balance of 0.
IWallet* HubWallet() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Wallet() : nullptr;
}
}  // namespace

// An itemId of "turtle" looks up "lm_turtle_title", so a new catalogue entry needs its own
// translation keys.
std::string LeagueMarketItem::GetTitle() const {
  return Translate("lm_" + itemId + "_title");
}

std::string LeagueMarketItem::GetDescription() const {
  return Translate("lm_" + itemId + "_descr");
}

const LeagueMarketLibrary& LeagueMarketLibrary::Instance() {
  MarketSlot& slot = engine::PerContext<MarketSlot>();
  if (!slot.library) {
    // The library is stored before the asset is read, so a failed load is not tried again: later
    // calls find an empty catalogue and log nothing more.
    slot.library = std::make_unique<LeagueMarketLibrary>();
    std::optional<std::string> text = engine::Resources::LoadText(kAssetPath);
    engine::JsonResult read = text ? engine::FromJsonOverwrite(*text, *slot.library) : engine::JsonResult{};
    // The missing text is tested first, so the default result above never decides anything. The
    // reset drops whatever a failed read had already filled in.
    if (!text || !read) {
      engine::Log::Error(std::string("LeagueMarketLibrary: the catalogue ") + kAssetPath +
                         " does not read; the shop sells nothing");
      *slot.library = {};
    }
  }
  return *slot.library;
}

// With duplicate ids the first entry wins. The pointer leads into the vector itself and is valid
// only while that vector is unchanged.
const LeagueMarketItem* LeagueMarketLibrary::GetItemById(const std::string& id) const {
  for (const LeagueMarketItem& item : leagueMarketItems)
    if (item.itemId == id) return &item;
  return nullptr;
}

// Null when the catalogue does not list the currency; callers then keep the "coin" sprite in
// white.
const CurrencyImage* LeagueMarketLibrary::GetCurrencyImage(GameCurrencyType type) const {
  for (const CurrencyImage& image : currencyImages)
    if (image.currencyType == type) return &image;
  return nullptr;
}

// ---- the card ----

void LeagueMarketItemCard::Start() {
  // BuildItemCard sets itemId and the widget references after adding the component, so the lookup
  // has to wait until Start.
  Setup();
}

void LeagueMarketItemCard::Setup() {
  marketItem = LeagueMarketLibrary::Instance().GetItemById(itemId);
  // Leaving here keeps marketItem null, which TryToBuy checks before it spends anything.
  if (!marketItem) {
    engine::Log::Error("LeagueMarketItemCard: no catalogue entry \"" + itemId + "\"; the card is hidden");
    Hide();
    return;
  }
  // Each widget is tested on its own, so a card built without one of them still fills the others.
  if (engine::Text* t = priceText.get()) t->SetText(std::to_string(marketItem->price));
  if (engine::Text* t = titleText.get()) t->SetText(marketItem->GetTitle());
  if (engine::Text* t = descriptionText.get()) t->SetText(marketItem->GetDescription());
  if (engine::Image* i = itemImage.get()) i->sprite = marketItem->marketIcon;
  if (engine::Image* i = currencyImage.get())
    if (const CurrencyImage* c = LeagueMarketLibrary::Instance().GetCurrencyImage(marketItem->currencyType)) {
      i->sprite = c->sprite;
      i->color = {c->tint[0], c->tint[1], c->tint[2], c->tint[3]};
    }
}

// Only raises the event. Without a subscriber, as on a card whose unit is already owned, a press
// does nothing but log.
void LeagueMarketItemCard::PressItemButton() {
  engine::Log::Info("Pressed:" + itemId);
  OnTryToBuy.Invoke();
}

// Deactivates the whole card object, which also carries the buy component. The other card keeps
// its place.
void LeagueMarketItemCard::Hide() {
  gameObject()->SetActive(false);
}

// ---- the buy component ----

void BuyMarketAquariumUnit::Start() {
  LeagueMarketItemCard* c = card.get();
  if (!c) return;
  // An owned unit hides its card and returns before subscribing, so the sale is never connected.
  if (GameManager::Parts().OwnsAquariumUnit(unitType)) {
    c->Hide();
    return;
  }
  // The lambda captures this, so the subscription is kept as a member of the same component.
  press_ = c->OnTryToBuy.Subscribe(this, [this] { TryToBuy(); });
}

void BuyMarketAquariumUnit::TryToBuy() {
  LeagueMarketItemCard* c = card.get();
  IWallet* wallet = HubWallet();
  if (!c || !c->marketItem || !wallet) return;
  // The wallet is addressed by item name, so the entry's currency type is translated first.
  const std::string item = Wallet::GetCurrencyWalletItem(c->marketItem->currencyType);
  // The callback gets a copy of the unit number and a Ref to the card instead of this, so it
  // touches neither component directly if the window has gone by the time the wallet answers.
  const int type = unitType;
  engine::Ref<LeagueMarketItemCard> cardRef(c);
  wallet->TryToSpendWalletItem(item, c->marketItem->price, [type, cardRef](bool spent) {
    // A refused payment changes nothing here: the card stays visible and can be pressed again.
    if (!spent) {
      engine::Log::Info("LeagueMarket: not enough to buy it");
      return;
    }
    // Ownership is stored before the announcement and before the card is touched, so the paid unit
    // is recorded even if the card no longer exists.
    IHubParts& parts = GameManager::Parts();
    parts.StoreOwnedAquariumUnit(type);
    if (StatController* stats = StatController::Get()) stats->SetStatItem(1, StatItemType::GOT_FISH, true);
    parts.AnnounceNewFish(type);
    if (LeagueMarketItemCard* shown = cardRef.get()) shown->Hide();
  });
}

// ---- the window and its button ----

void LeagueMarketWindow::Show(Action onComplete) {
  // The sound is optional, but the base call must follow in any case, since it does the actual
  // showing; CloseButton works the same way.
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
  Win_Instant::Show(std::move(onComplete));
}

void LeagueMarketWindow::CloseButton() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
  Win_Instant::CloseButton();
}

void LeagueMarketButton::OpenLeagueMarket() {
  // A null lookup result means no window is created and the press has no effect.
  if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leagueMarketWindow))
    WindowsManager::instance().CreateWindow(content).Show();
}

namespace {

// One card: the unit's picture over its title, description and the price with its currency.
void BuildItemCard(engine::GameObject* parent, const std::string& id, int unitType, float x) {
  using namespace ui_build;
  // The id serves both as the object's name and as the catalogue key, so it must equal an itemId
  // there or Setup hides the card.
  engine::GameObject* root = Place(id, parent, {0.5f, 0.5f}, {x, -40}, {400, 760});
  Picture(root, "rounded:0.12", pal::Alpha(pal::deepTeal, 0.95f));
  auto* card = root->AddComponent<LeagueMarketItemCard>();
  card->itemId = id;
  Picture(Place("Glow", root, {0.5f, 1}, {0, -180}, {300, 300}), "orb", pal::Alpha(pal::teal, 0.55f));
  // The pictures and texts from here on are placeholders; Setup replaces them from the catalogue
  // entry when the card starts.
  card->itemImage =
      Picture(Place("Icon", root, {0.5f, 1}, {0, -180}, {260, 170}), "", engine::Color::white());
  card->itemImage->preserveAspect = true;
  card->titleText = Fit(Write(Place("Title", root, {0.5f, 1}, {0, -370}, {360, 70}), "", 44, pal::pearl), 28);
  engine::Text* descr = Write(Place("Description", root, {0.5f, 1}, {0, -490}, {350, 150}), "", 30,
                              pal::Alpha(pal::sandLight, 0.9f), false);
  Fit(descr, 20);
  card->descriptionText = descr;
  engine::GameObject* buy =
      PictureButton("BuyButton", root, {0.5f, 0}, {0, 90}, {320, 120}, "card:0.5", pal::gold, {});
  Clickable(buy, Call(card, &LeagueMarketItemCard::PressItemButton));
  card->currencyImage =
      Picture(Place("Currency", buy, {0, 0.5f}, {70, 0}, {72, 72}), "coin", engine::Color::white());
  card->priceText = Write(Span("Price", buy, {0, 0}, {1, 1}, {0, 0.5f}, {120, 0}, {-140, 0}), "0", 50,
                          pal::ink, true, engine::TextAnchor::MiddleLeft);
  // Both fields must be set before the buyer's Start runs, because it reads the card to subscribe
  // to and the unit to check for ownership.
  auto* buyer = root->AddComponent<BuyMarketAquariumUnit>();
  buyer->unitType = unitType;
  buyer->card = card;
}

}  // namespace

void RegisterLeagueMarketWindow() {
  // Only the builder is registered here; the widgets are made when it is run on a root object.
  engine::Resources::RegisterTemplate("Windows/Wins/leagueMarketWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    root.SetName(ToString(CanvasWins::leagueMarketWindow));
    engine::GameObject* card = BuildWindowCard(&root, {960, 1280});
    auto* window = root.AddComponent<LeagueMarketWindow>();
    window->destroyAfterClose = true;
    Label("Title", card, "leagueMarketTitle", 540, 64);
    engine::GameObject* balance = Place("Balance", card, {0.5f, 0.5f}, {0, 420}, {420, 90});
    Picture(balance, "rounded:0.5", pal::Alpha(pal::abyss, 0.6f));
    const LeagueMarketLibrary& lib = LeagueMarketLibrary::Instance();
    // Same fallback as on the cards: without a catalogue entry for the currency the icon is an
    // untinted "coin".
    const CurrencyImage* coin = lib.GetCurrencyImage(GameCurrencyType::tournamentCoin);
    engine::Image* icon = Picture(Place("Icon", balance, {0, 0.5f}, {60, 0}, {66, 66}),
                                  coin ? coin->sprite : "coin", engine::Color::white());
    if (coin) icon->color = {coin->tint[0], coin->tint[1], coin->tint[2], coin->tint[3]};
    IWallet* wallet = HubWallet();
    Write(Span("Amount", balance, {0, 0}, {1, 1}, {0, 0.5f}, {110, 0}, {-130, 0}),
          std::to_string(wallet ? wallet->GetWalletItem(WalletItem::TournamentCoins) : 0), 48, pal::pearl,
          true, engine::TextAnchor::MiddleLeft);
    // The shop's units, as core numbers the aquarium kinds: clownFish 7, turtle 8.
    BuildItemCard(card, "clownFish", 7, -215);
    // Cards 400 wide centred at -215 and 215 span -415 to 415 with a gap of 30 between them,
    // inside a window card 960 wide. A third card would need new offsets.
    BuildItemCard(card, "turtle", 8, 215);
    CloseButtonOf(window, card, "CloseButton", "close", -540);
  });
}

engine::GameObject* BuildLeagueMarketButton(engine::GameObject* parent, engine::Vector2 offset) {
  using namespace ui_build;
  engine::GameObject* button = Place("LeagueMarketButton", parent, {1, 1}, offset, {190, 190});
  Picture(button, "orb", pal::Alpha(pal::deepTeal, 0.95f), true);
  Picture(Place("Icon", button, {0.5f, 0.5f}, {0, 14}, {110, 110}), "shell", engine::Color::white());
  Fit(WriteKey(Place("Label", button, {0.5f, 0}, {0, 30}, {190, 44}), "leagueMarketButton", 28, pal::pearl),
      18);
  // The component is added to the button object itself, so the caller has no click handler to
  // connect.
  Clickable(button, Call(button->AddComponent<LeagueMarketButton>(), &LeagueMarketButton::OpenLeagueMarket));
  return button;
}

}  // namespace tg
