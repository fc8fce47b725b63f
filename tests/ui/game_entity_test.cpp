/*
 * Checks how a game entity, a type with an amount, maps to a wallet item and how a card shows and
 * pays it out. The mapping is a plain table test. The card tests set an entity with Setup, then
 * either let Show grow the card and credit the wallet, or call Reward to credit at once. The
 * wallet belongs to the fixture, so balances can be read directly.
 */
#include <gtest/gtest.h>

#include "core/wallet.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/testing/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/game_entities_library.h"
#include "ui/game_entity.h"
#include "ui/game_entity_card.h"

using namespace engine;
using namespace tg;

namespace {

// Types without a wallet item, and even a value outside the enum such as 42, must give the string
// "none" instead of failing.
TEST(GameEntityTest, WalletItemsByType) {
  struct Case {
    GameEntityType type;
    const char* item;
  };
  const Case cases[] = {
      {GameEntityType::coins, "Coins"},
      {GameEntityType::tournamentCoin, "TournamentCoins"},
      {GameEntityType::pirateBombs, "CannonBombs"},
      {GameEntityType::rocket, "Rockets"},
      {GameEntityType::targetRocket, "Targets"},
      {GameEntityType::duelCoin, "DuelCoins"},
      {GameEntityType::fish, "none"},
      {GameEntityType::none, "none"},
      {static_cast<GameEntityType>(42), "none"},
  };
  for (const Case& c : cases) {
    GameEntity entity{c.type, 1};
    EXPECT_EQ(entity.GetWalletItemType(), c.item);
  }
}

struct GameEntityCardTest : ::testing::Test {
  engine::testing::World world;
  Wallet wallet;
  GameEntityCard* card = nullptr;

  void SetUp() override {
    GameObject* g = GameObject::Create("Card");
    card = g->AddComponent<GameEntityCard>();
    card->amountText = GameObject::Create("Amount", g)->AddComponent<Text>();
    card->icon = GameObject::Create("Icon", g)->AddComponent<Image>();
    card->backGroundIcon = GameObject::Create("Back", g)->AddComponent<Image>();
    card->wallet = &wallet;
    // The card starts at zero scale, so reaching 1 later is the work of Show.
    g->transform().SetLocalScale(Vector3::zero());
  }
};

TEST_F(GameEntityCardTest, ShowsTheEntityAndCreditsItWhenItHasGrown) {
  card->Setup({GameEntityType::rocket, 3});
  EXPECT_EQ(card->amountText.get()->text(), "3");
  EXPECT_EQ(card->icon.get()->sprite,
            GameEntitiesLibrary::Instance().GetEntitySettingsByType(GameEntityType::rocket)->icon);
  card->Show(0.3f, 0.2f);
  // The two times given to Show add up to 0.5 s. At 0.4 s nothing may be credited yet; at 0.6 s
  // the card is full size and the 3 rockets are in the wallet.
  world.StepFor(0.4);
  EXPECT_EQ(wallet.GetWalletItem(WalletItem::Rockets), 0);
  world.StepFor(0.2);
  EXPECT_EQ(wallet.GetWalletItem(WalletItem::Rockets), 3);
  EXPECT_FLOAT_EQ(card->transform().localScale().x, 1);

  // Reward credits without Show or any stepping. The wallet takes "none" as an ordinary key, so
  // the amount is stored under it and not dropped.
  card->Setup({GameEntityType::fish, 2});
  card->Reward();
  EXPECT_EQ(wallet.GetWalletItem("none"), 2) << "a fish credits the item \"none\"";
}

TEST_F(GameEntityCardTest, InfoWithoutSeparatorIsEmpty) {
  // The logged key shows that the text is looked up as "info_coins". Without a separator the text
  // can't be split, so both parts stay empty rather than one holding the whole string.
  GameEntityInfo info = GameEntitySettings{GameEntityType::coins}.GetInfo();
  EXPECT_TRUE(world.Logged("locId:info_coins"));
  EXPECT_EQ(info.title, "");
  EXPECT_EQ(info.description, "");
}

}  // namespace
