// A list of cards: copies of a card template under a content root, reused while their count stays.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class CardsContent : public engine::Component {
 public:
  using CardCallback = std::function<void(engine::GameObject* card, int index)>;

  std::string cardPrefab;  // the card's template path
  engine::Ref<engine::GameObject> cardsContent;
  // The root's first child is a hidden template: never a card, never cleared.
  bool useHiddenAsCardPrefab = false;
  // Raised for every card a fill makes or reuses; a reused card must be fully reset by it.
  CardCallback OnCardCreated;

  // New cards when forced or when the count differs, else the cards there are, each activated.
  void SetupCards(int cardsCount, bool forceClear);
  // Adds count new cards after the ones there are; nothing is cleared.
  void SetupCards(int count, const CardCallback& onCardCreated);
  int GetCardsCount() const;
  // Null past the end.
  engine::GameObject* GetCard(int index) const;
  void Clear();
  engine::GameObject* GetContentRoot() const { return cardsContent.get(); }

 private:
  engine::GameObject* NewCard(engine::GameObject* root) const;
};

}  // namespace tg
