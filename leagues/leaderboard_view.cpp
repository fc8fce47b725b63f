/*
 * Assembles the leaderboard list from UI parts, either plain or with two marker rows for the
 * promotion and demotion borders. Both builders share one template that creates the frame, the
 * scroll column and the card source and wires them into the board component. The variant with gaps
 * then adds the rows under a hidden root. Filling the list with users is left to the board
 * component.
 */
#include "leagues/leaderboard_view.h"

#include <string>

#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "leagues/league_lb_user_card.h"
#include "leagues/scroll_leaderboard.h"
#include "ui/cards_content.h"
#include "ui/ui_build.h"

namespace tg {

namespace {

namespace pal = engine::palette;

template <class Board>
Board* BuildView(engine::GameObject* parent, engine::Vector2 offset, engine::Vector2 size) {
  using namespace ui_build;
  // The card template is registered before its name is handed to CardsContent below, so the name
  // is known by the time cards are made from it.
  RegisterLeaderboardCard();
  engine::GameObject* list = Place("Leaderboard", parent, {0.5f, 0.5f}, offset, size);
  Picture(list, "rounded:0.08", pal::Alpha(pal::abyss, 0.55f), true);
  const ScrollColumn column = VerticalScroll(list, 12, 8, {6, 6, 8, 8});
  auto* board = list->AddComponent<Board>();
  board->scroll = column.scroll;
  auto* cards = list->AddComponent<CardsContent>();
  cards->cardPrefab = kLeaderboardCardTemplate;
  cards->cardsContent = column.content;
  board->userCardContent = cards;
  return board;
}

engine::GameObject* GapRow(engine::GameObject* parent, const std::string& name, const std::string& key,
                           engine::Color color) {
  using namespace ui_build;
  engine::GameObject* row = Span(name, parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kLeaderboardGapHeight});
  // The same height goes to the rectangle and to the layout element, so a layout group that sizes
  // the row by its preferred height keeps the size it was built with.
  row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(kLeaderboardGapHeight);
  Picture(Place("Line", row, {0.5f, 0.5f}, {0, 0}, {900, 6}), "rounded:0.5", color);
  engine::GameObject* tag = Place("Tag", row, {0.5f, 0.5f}, {0, 0}, {460, 52});
  Picture(tag, "rounded:0.5", color);
  Fit(WriteKey(Cover("Label", tag, 6), key, 30, pal::ink), 18);
  row->AddComponent<ScrollLeaderboardGap>();
  return row;
}

}  // namespace

ScrollLeaderboardWithGap* BuildLeaderboardView(engine::GameObject* parent, engine::Vector2 offset,
                                               engine::Vector2 size) {
  auto* board = BuildView<ScrollLeaderboardWithGap>(parent, offset, size);
  engine::GameObject* park = ui_build::Cover("GapsRoot", board->gameObject());
  // An inactive root hides the rows inside it while they stay available to the board.
  park->SetActive(false);
  board->prefabsInitRoot = park;
  // The braced list is evaluated from left to right, so gaps holds the promotion row at index 0
  // and the demotion row at index 1. GapRow adds the component fetched here, so the pointer isn't
  // null.
  for (engine::GameObject* row : {GapRow(park, "PromotionLine", "leaguePromotionLine", pal::seafoam),
                                  GapRow(park, "DemotionLine", "leagueDemotionLine", pal::shellPink)})
    board->gaps.push_back(row->GetComponent<ScrollLeaderboardGap>());
  return board;
}

ScrollLeaderboard* BuildPlainLeaderboardView(engine::GameObject* parent, engine::Vector2 offset,
                                             engine::Vector2 size) {
  return BuildView<ScrollLeaderboard>(parent, offset, size);
}

}  // namespace tg
