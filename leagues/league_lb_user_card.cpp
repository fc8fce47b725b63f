/*
 * Draws one leaderboard row: place, medal, avatar, name and points. Setup fills the whole row, and
 * SetPlace changes only the place of a row already set up. Both go the same way: clamp the place,
 * derive the zone from it, then let UpdateByPlace choose the medal and the colours. The zone has
 * to be current before the colours are picked, because SetPlaceColor reads it.
 */
#include "leagues/league_lb_user_card.h"

#include <algorithm>
#include <string>

#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "leagues/league_art.h"
#include "ui/ui_build.h"

namespace tg {

namespace pal = engine::palette;

void LeagueLBUserCard::Setup(int newPlace, const std::string& username, int points, const std::string& avatar,
                             bool me, const LeagueZones& zones) {
  // Places start at 1. A 0 would count as a medal place below and give the colour arrays an index
  // of -1.
  place = std::max(newPlace, 1);
  leagueSettings = zones;
  itsMe = me;
  username_ = username;
  points_ = points;
  avatarSprite = avatar;
  SetPlaceZone();
  // Escaped so that markup typed into a name shows as plain characters instead of styling the row.
  if (engine::Text* t = usernameText.get()) t->SetText(engine::EscapeRichText(username));
  if (engine::Text* t = infoText.get()) t->SetText(std::to_string(points));
  if (engine::Image* icon = iconImage.get()) icon->sprite = avatar;
  if (engine::Image* back = buttonImage.get()) back->color = itsMe ? meColor : defaultColor;
  if (engine::Text* t = placeText.get()) t->SetText(std::to_string(place));
  if (engine::Text* t = placeOutline.get()) t->SetText(std::to_string(place));
  UpdateByPlace();
}

void LeagueLBUserCard::SetDebugLine(const std::string& line) {
  engine::Text* text = debugInfoText.get();
  if (!text) return;
  // The holder is toggled rather than the text itself, because BuildCard leaves the holder
  // inactive. A line shows only with showDebug on, and an empty one hides the holder.
  if (engine::GameObject* holder = text->gameObject()->parent())
    holder->SetActive(showDebug && !line.empty());
  text->SetText(line);
}

void LeagueLBUserCard::SetPlace(int newPlace) {
  place = std::max(newPlace, 1);
  if (engine::Text* t = placeText.get()) t->SetText(std::to_string(place));
  if (engine::Text* t = placeOutline.get()) t->SetText(std::to_string(place));
  SetPlaceZone();
  UpdateByPlace();
}

// A limit of 0 or less switches its zone off. With promotionPos 3 and demotionPos 8, places 1 to 3
// win, 4 to 7 stay and 8 onwards lose. Promotion is tested first, so it takes a place that meets
// both limits.
void LeagueLBUserCard::SetPlaceZone() {
  const LeagueZones& z = leagueSettings;
  if (z.promotionPos > 0 && place <= z.promotionPos)
    zone = Zone::win;
  else if (z.demotionPos > 0 && place >= z.demotionPos)
    zone = Zone::lose;
  else
    zone = Zone::stay;
}

void LeagueLBUserCard::UpdateByPlace() {
  if (engine::Image* medal = medalSprite.get()) {
    medal->gameObject()->SetActive(place < 4);
    // A sprite is requested for places 1 to 3 only; from 4 on the medal is just hidden.
    if (place < 4) medal->sprite = MedalSprite(place);
  }
  SetPlaceColor();
}

void LeagueLBUserCard::SetPlaceColor() {
  engine::Text* text = placeText.get();
  engine::Text* outline = placeOutline.get();
  if (place > 3) {
    if (outline) outline->gameObject()->SetActive(false);
    // The zone's numeric value is the index, so the order of placeTextColor must follow the order
    // of the Zone enum.
    if (text) text->color = placeTextColor[static_cast<size_t>(zone)];
    return;
  }
  // Medal places ignore the zone colour: place 2 takes entry 1 of both medal arrays.
  const size_t i = static_cast<size_t>(place - 1);
  if (text) text->color = medalPlaceTextColor[i];
  if (outline) {
    // Switched on again because the row may have been below third place before.
    outline->gameObject()->SetActive(true);
    outline->color = outlineMedalPlaceColor[i];
  }
}

void LeagueLBUserCard::OnPress() {
  // Every row is clickable, but only the player's own reacts, and only once a handler is set.
  if (itsMe && onPressPlayer) onPressPlayer();
}

namespace {

void BuildCard(engine::GameObject& root) {
  using namespace ui_build;
  root.SetName("LeaderboardCard");
  root.transform().SetSizeDelta({960, kLeaderboardCardHeight});
  root.AddComponent<engine::LayoutElement>()->SetPreferredHeight(kLeaderboardCardHeight);
  auto* card = root.AddComponent<LeagueLBUserCard>();
  engine::GameObject* back = Cover("Button", &root, 6);
  card->buttonImage = Picture(back, "rounded:0.3", pal::navy, true);
  Clickable(back, Call(card, &LeagueLBUserCard::OnPress));
  card->meColor = pal::Alpha(pal::teal, 0.98f);
  card->defaultColor = pal::Alpha(pal::navy, 0.95f);
  card->placeTextColor = {pal::seafoam, pal::pearl, pal::shellPink};
  card->medalPlaceTextColor = {pal::goldLight, pal::pearl, pal::sandLight};
  card->outlineMedalPlaceColor = {pal::goldDeep, engine::Color::FromRgba8(0x5A, 0x6B, 0x7B),
                                  engine::Color::FromRgba8(0x7A, 0x42, 0x1E)};
  card->medalSprite =
      Picture(Place("Medal", back, {0, 0.5f}, {70, 0}, {104, 104}), MedalSprite(1), engine::Color::white());
  // Sits 3 units to the right of the number and 3 below it, so it shows as an edge. Both texts
  // must be given the same place, as Setup and SetPlace do.
  card->placeOutline =
      Write(Place("PlaceOutline", back, {0, 0.5f}, {73, -11}, {110, 80}), "1", 46, pal::ink, true);
  card->placeText = Write(Place("Place", back, {0, 0.5f}, {70, -8}, {110, 80}), "1", 46, pal::pearl, true);
  engine::GameObject* avatar = Place("Avatar", back, {0, 0.5f}, {190, 0}, {104, 104});
  card->iconImage = Picture(avatar, AvatarSprite(0), engine::Color::white());
  // The name ends 238 units before the right edge and the points box begins at 36 + 200 = 236, so
  // they do not overlap at any card width. Long names shrink to fit.
  card->usernameText = Fit(Write(Span("Username", back, {0, 0}, {1, 1}, {0, 0.5f}, {262, 0}, {-500, -20}), "",
                                 44, pal::pearl, true, engine::TextAnchor::MiddleLeft),
                           28);
  card->infoText = Write(Span("Points", back, {1, 0}, {1, 1}, {1, 0.5f}, {-36, 0}, {200, 0}), "0", 46,
                         pal::goldLight, true, engine::TextAnchor::MiddleRight);
  engine::GameObject* debug = Span("Debug", back, {0, 0}, {1, 0}, {0, 0}, {262, 6}, {-300, 30});
  card->debugInfoText = Write(Cover("Text", debug), "", 22, pal::Alpha(pal::sandLight, 0.8f), false,
                              engine::TextAnchor::LowerLeft);
  debug->SetActive(false);
}

}  // namespace

void RegisterLeaderboardCard() {
  // A card asks for a medal and an avatar sprite as soon as it is built, so the league art is
  // registered along with it.
  RegisterLeagueArt();
  engine::Resources::RegisterTemplate(kLeaderboardCardTemplate, &BuildCard);
}

}  // namespace tg
