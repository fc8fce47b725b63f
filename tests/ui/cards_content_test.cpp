/*
 * Checks two kinds of UI that spawn objects at run time: a card list that fills a content object
 * from a template, and a coin effect whose generator, player and animator work on one root object.
 * Each fixture brings up an engine world, registers a template under a test name and hands that
 * name to the component under test. Results are read from the root's children and from what the
 * callbacks recorded: card indices in one fixture, a journal of arrivals in the other. In the
 * flight test the coins are generated before Play, because they are what the animator moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "ui/cards_content.h"
#include "ui/fly.h"
#include "ui/flying_object.h"
#include "ui/flying_object_gen.h"
#include "ui/flying_player.h"

using namespace engine;
using namespace tg;

namespace {

struct CardsContentTest : ::testing::Test {
  engine::testing::World world;
  CardsContent* list = nullptr;
  GameObject* root = nullptr;
  std::vector<int> indices;

  void SetUp() override {
    Resources::RegisterTemplate("Test/Card", [](GameObject&) {});
    GameObject* go = GameObject::Create("List");
    list = go->AddComponent<CardsContent>();
    root = GameObject::Create("Content", go);
    list->cardsContent = root;
    list->cardPrefab = "Test/Card";
    // The parent is checked inside the callback, so a card has to be attached to the content root
    // before its creation is reported. Indices pile up over successive fills, which lets a test
    // see repeated callbacks.
    list->OnCardCreated = [this](GameObject* card, int index) {
      EXPECT_EQ(card->transform().parent(), &root->transform());
      indices.push_back(index);
    };
  }
  // Ref handles are kept instead of raw pointers so that a test can still ask alive() after a
  // refill has destroyed the cards.
  std::vector<Ref<GameObject>> Children() const {
    std::vector<Ref<GameObject>> out;
    for (size_t i = 0; i < root->childCount(); ++i) out.emplace_back(root->GetChild(i));
    return out;
  }
};

TEST_F(CardsContentTest, AnUnchangedCountReusesTheCardsAndRaisesTheCallbackAgain) {
  list->SetupCards(5, false);
  const std::vector<Ref<GameObject>> first = Children();
  // One card is switched off so that the refill has something to undo; the equal child list shows
  // it was turned on again and not replaced.
  list->GetCard(2)->SetActive(false);
  list->SetupCards(5, false);
  EXPECT_EQ(Children(), first);
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
  EXPECT_TRUE(list->GetCard(2)->activeSelf()) << "every card is activated";

  list->SetupCards(5, true);
  ASSERT_EQ(list->GetCardsCount(), 5);
  EXPECT_FALSE(first[0].alive()) << "a forced fill makes new cards";
  // Shrinking from 5 to 2 must drop the surplus, and 0 must empty the root, after which GetCard(0)
  // gives null.
  list->SetupCards(2, false);
  EXPECT_EQ(list->GetCardsCount(), 2);
  list->SetupCards(0, false);
  EXPECT_EQ(root->childCount(), 0u);
  EXPECT_EQ(list->GetCard(0), nullptr);
}

TEST_F(CardsContentTest, AHiddenTemplateIsNeverACardAndSurvivesClears) {
  list->useHiddenAsCardPrefab = true;
  // The hidden template lives in the same root as the cards and takes child slot 0, so card 0 is
  // child 1 and the card count is one less than the child count.
  GameObject* hidden = GameObject::Create("Template", root);
  hidden->SetActive(false);
  int added = 0;
  list->SetupCards(3, [&](GameObject*, int) { ++added; });
  list->SetupCards(1, [&](GameObject*, int) { ++added; });
  EXPECT_EQ(added, 4) << "this fill only adds";
  EXPECT_EQ(list->GetCardsCount(), 4);
  EXPECT_EQ(list->GetCard(0), root->GetChild(1));
  list->Clear();
  ASSERT_EQ(root->childCount(), 1u);
  EXPECT_EQ(root->GetChild(0), hidden);
  EXPECT_EQ(list->GetCardsCount(), 0);
  EXPECT_FALSE(hidden->activeSelf());
}

struct FlyingObjectsTest : ::testing::Test {
  // Members are initialised in declaration order, so the world has to stay first: the initialisers
  // below it already create objects.
  engine::testing::World world;
  GameObject* effect = GameObject::Create("CoinsFly");
  FlyingPlayer* player = effect->AddComponent<FlyingPlayer>();
  GameObject* root = GameObject::Create("Objects", effect);
  FlyingObjectGen* gen = GameObject::Create("Gen", effect)->AddComponent<FlyingObjectGen>();
  std::vector<std::string> journal;

  void SetUp() override {
    Resources::RegisterTemplate("Test/Coin", [this](GameObject& coin) {
      // The template starts away from the origin, so a generated coin found at zero proves that
      // the generator placed it.
      coin.transform().SetLocalPosition({40, 40, 0});
      auto* hook = coin.AddComponent<FlyingObject>();
      // The coin is already a child of the root when this builder runs, so the first one sees a
      // count of 1 and is named coin0.
      std::string name = "coin" + std::to_string(root->childCount() - 1);
      hook->onComplete.Add([this, name] { journal.push_back(name + " arrived"); });
      hook->onFinish.Add([this, name] { journal.push_back(name + " finished"); });
    });
    gen->flyingObjectPrefab = "Test/Coin";
    gen->root = root;
    player->objectsRoot = root;
  }
};

TEST_F(FlyingObjectsTest, TheGeneratorSpawnsAtTheRootAndKeepsItsAmount) {
  gen->GenObjects(3);
  EXPECT_EQ(root->childCount(), 3u);
  // A count passed straight to the generator is used for that call only. The player's
  // GenObjects(2), further down, does store its count in the generator.
  EXPECT_EQ(gen->genObjectsAmount, 1);
  for (size_t i = 0; i < root->childCount(); ++i)
    EXPECT_EQ(root->GetChild(i)->transform().localPosition(), Vector3::zero());
  gen->GenObjects();
  EXPECT_EQ(root->childCount(), 4u);
  gen->ClearObjects();
  EXPECT_EQ(root->childCount(), 0u);

  player->SetGenObjectsAmount(5);
  EXPECT_EQ(gen->genObjectsAmount, 5);
  EXPECT_EQ(root->childCount(), 0u) << "setting the amount spawns nothing";
  player->GenObjects(2);
  EXPECT_EQ(gen->genObjectsAmount, 2);
  EXPECT_EQ(root->childCount(), 2u);
}

TEST_F(FlyingObjectsTest, EachArrivingElementIsToldAndOnlyTheLastFinishes) {
  GameObject* animator = GameObject::Create("Animator", effect);
  Fly* fly = animator->AddComponent<Fly>();
  // Three coins start at 0, 0.1 and 0.2 s and fly for 0.2 s, so the last lands at about 0.4 s,
  // well inside the one second stepped below.
  fly->time = 0.2f;
  fly->pauseStep = 0.1f;
  fly->sendCompleteToFlyingObjects = true;
  FlyingPlayer::FlyingAnimator entry;
  entry.animatorObject = animator;
  player->flyingAnimators.push_back(entry);
  player->GenObjects(3);
  player->Play();
  world.StepFor(1);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"coin0 arrived", "coin1 arrived", "coin2 arrived", "coin2 finished"}));
}

}  // namespace
