/*
 * Holds the table of reward kinds and answers what a kind looks like, what it is called and which
 * wallet item it feeds. Instance registers the bomb drawing and the library asset on demand, then
 * loads the asset. GameEntity looks its settings up there by kind on each query and falls back to
 * defaults when there is no entry. Titles and descriptions come from translations, not from the
 * table.
 */
#include "ui/game_entities_library.h"

#include <memory>

#include "core/proxy.h"
#include "core/wallet.h"
#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/text/strings.h"

namespace tg {

namespace {

constexpr const char* kPath = "GameEntitiesLibrary";

// A cannon bomb with a lit fuse.
void Bomb(engine::Pixmap& img, const engine::SpriteRequest&) {
  namespace pal = engine::palette;
  namespace sdf = engine::sdf;
  using engine::Paint;
  engine::IconSquare q(img);
  // Shapes are painted back to front: the fuse first, then the spark at its tip, the collar over
  // its foot, and the body over the collar's lower part. Reordering the calls changes what covers
  // what.
  FillShape(img, sdf::Capsule(q.At(0.62f, 0.3f), q.At(0.74f, 0.16f), q(0.03f)), Paint::Solid(pal::sandDark));
  FillShape(img, sdf::Grow(sdf::Star(q.At(0.76f, 0.13f), q(0.1f), q(0.04f), 6), q(0.01f)),
            Paint::Radial(pal::goldLight, pal::coral, q.At(0.76f, 0.13f), q(0.1f)));
  FillShape(img, sdf::RoundedBox(q.At(0.58f, 0.34f), {q(0.09f), q(0.07f)}, q(0.02f)),
            Paint::Solid(pal::deepNavy));
  FillShape(img, sdf::Circle(q.At(0.46f, 0.6f), q(0.36f)),
            Paint::Radial({0.36f, 0.42f, 0.52f, 1}, pal::abyss, q.At(0.36f, 0.48f), q(0.4f)));
  FillShape(img, sdf::Ellipse(q.At(0.34f, 0.46f), {q(0.08f), q(0.045f)}), Paint::Solid({1, 1, 1, 0.35f}), 3);
}

// Several kinds share a picture: the three coin kinds all use "coin" and differ only in background
// colour.
std::unique_ptr<GameEntitiesLibrary> Build() {
  auto library = std::make_unique<GameEntitiesLibrary>();
  const engine::Color violet{58 / 255.f, 57 / 255.f, 140 / 255.f, 1};
  library->entitySettings = {
      {GameEntityType::coins, "coin", {0.95f, 0.7f, 0.2f, 1}},
      {GameEntityType::tournamentCoin, "coin", violet},
      {GameEntityType::pirateBombs, "bomb", {0.56f, 0.64f, 0.72f, 1}},
      {GameEntityType::rocket, "glyph:↑", {0.8f, 0.3f, 0.25f, 1}},
      {GameEntityType::targetRocket, "glyph:◎", {0.8f, 0.3f, 0.25f, 1}},
      {GameEntityType::duelCoin, "coin", {0.3f, 0.55f, 0.85f, 1}},
      {GameEntityType::fish, "fish", {0.1f, 0.55f, 0.6f, 1}},
  };
  return library;
}

}  // namespace

GameEntitiesLibrary& GameEntitiesLibrary::Instance() {
  // Both registrations are guarded, so repeated calls register nothing twice. The drawing is
  // registered before the library that refers to it by name is loaded.
  if (!engine::Art().Has("bomb")) engine::Art().Register("bomb", Bomb, true, 1);
  auto& registry = engine::Resources::Registry();
  if (!registry.assets.count(kPath)) engine::Resources::RegisterAsset<GameEntitiesLibrary>(kPath, Build);
  return *engine::Resources::LoadAsset<GameEntitiesLibrary>(kPath);
}

// The first match wins, so a duplicate entry further down is never found. The pointer leads into
// the vector and becomes invalid if entries are added or removed.
const GameEntitySettings* GameEntitiesLibrary::GetEntitySettingsByType(GameEntityType type) const {
  for (const auto& s : entitySettings) {
    if (s.entityType == type) return &s;
  }
  return nullptr;
}

GameEntityInfo GameEntitySettings::GetInfo() const {
  const std::string key = std::string("info_") + ToString(entityType);
  engine::Log::Info("locId:" + key);
  // The translation holds title and description separated by '#'. "Bomb#Clears a field#more"
  // yields the first two parts and drops the third; "Bomb" alone yields the default info, without
  // even its title. Empty parts are removed first, so "#Bomb" also counts as one.
  auto parts = engine::Split(Translate(key), '#', engine::SplitOptions::removeEmpty);
  if (parts.size() < 2) return {};
  return {parts[0], parts[1]};
}

std::string GameEntity::GetWalletItemType() const {
  switch (entityType) {
    case GameEntityType::coins:
      return WalletItem::Coins;
    case GameEntityType::tournamentCoin:
      return WalletItem::TournamentCoins;
    case GameEntityType::pirateBombs:
      return WalletItem::CannonBombs;
    case GameEntityType::rocket:
      return WalletItem::Rockets;
    case GameEntityType::targetRocket:
      return WalletItem::Targets;
    case GameEntityType::duelCoin:
      return WalletItem::DuelCoins;
    default:
      // Fish lands here: it has a library entry but no wallet item.
      return "none";
  }
}

void GameEntity::Credit(IWallet& wallet) const {
  const std::string item = GetWalletItemType();
  wallet.AddWalletItem(item, AdditionNotBelowZero(wallet.GetWalletItem(item), amount));
}

const GameEntitySettings* GameEntity::GetSettings() const {
  return GameEntitiesLibrary::Instance().GetEntitySettingsByType(entityType);
}

std::string GameEntity::GetIcon() const {
  const GameEntitySettings* s = GetSettings();
  return s ? s->icon : std::string();
}

engine::Color GameEntity::GetBackGroundIconColor() const {
  const GameEntitySettings* s = GetSettings();
  // Takes the colour a freshly made settings record has, so the default is kept in one place.
  return s ? s->backgroundIconColor : GameEntitySettings{}.backgroundIconColor;
}

}  // namespace tg
