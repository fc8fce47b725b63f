/*
 * Fills a content root with cards, either rebuilding them or handing the existing ones back to the
 * callback for new data. Counting, indexing and clearing all skip the hidden template when there
 * is one, so card 0 is then child 1.
 */
#include "ui/cards_content.h"

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"

namespace tg {

engine::GameObject* CardsContent::NewCard(engine::GameObject* root) const {
  return engine::Resources::Instantiate(cardPrefab, root);
}

void CardsContent::SetupCards(int cardsCount, bool forceClear) {
  engine::GameObject* root = cardsContent.get();
  if (!root) return;
  const bool fresh = forceClear || cardsCount != GetCardsCount();
  if (fresh) Clear();
  for (int i = 0; i < cardsCount; ++i) {
    engine::GameObject* card = fresh ? NewCard(root) : GetCard(i);
    if (!card) continue;
    // The callback runs before activation, so a new card is filled before it is switched on.
    if (OnCardCreated) OnCardCreated(card, i);
    card->SetActive(true);
  }
}

// Indexes passed to the callback start at 0 on each call, even when the root already holds cards.
void CardsContent::SetupCards(int count, const CardCallback& onCardCreated) {
  engine::GameObject* root = cardsContent.get();
  if (!root) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* card = NewCard(root);
    if (!card) continue;
    if (onCardCreated) onCardCreated(card, i);
    card->SetActive(true);
  }
}

int CardsContent::GetCardsCount() const {
  engine::GameObject* root = cardsContent.get();
  if (!root) return 0;
  const int children = static_cast<int>(root->childCount());
  // With the hidden template, 4 children count as 3 cards; an empty root stays at 0 rather than
  // -1.
  return useHiddenAsCardPrefab && children > 0 ? children - 1 : children;
}

engine::GameObject* CardsContent::GetCard(int index) const {
  engine::GameObject* root = cardsContent.get();
  if (!root || index < 0) return nullptr;
  return root->GetChild(static_cast<size_t>(index) + (useHiddenAsCardPrefab ? 1 : 0));
}

void CardsContent::Clear() {
  engine::GameObject* root = cardsContent.get();
  if (!root) return;
  // Removal must be immediate: the loop below ends on childCount, which a deferred destroy would
  // not lower in time.
  const size_t keep = useHiddenAsCardPrefab ? 1 : 0;
  while (root->childCount() > keep) engine::DestroyImmediate(root->GetChild(root->childCount() - 1));
}

}  // namespace tg
