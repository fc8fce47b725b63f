/*
 * Shows one card for each league game and keeps its place and countdown up to date. The window's
 * Setup pairs the controller's games with cards by index, and each card then holds its game and
 * registers as a ticker listener. The countdown is written by UpdateListener, while the place
 * changes only through UpdateCard, which the window's UpdateWindow calls for its cards. Both
 * templates have to be registered before a window is created from them.
 */
#include "leagues/league_games_window.h"

#include <utility>

#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/temp_variables.h"
#include "core/proxy.h"
#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "leagues/league_controller.h"
#include "leagues/league_window.h"
#include "ui/cards_content.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
namespace pal = engine::palette;
constexpr const char* kGameCardTemplate = "Leagues/LeagueGameCard";
}  // namespace

// For example, 86400 seconds uses the days format, while 86399 uses hours, minutes and seconds.
std::string FormatLeagueGameTimeLeft(double seconds) {
  // At exactly one day left the days still show.
  return TimerManager::GetFormatTime(seconds, seconds >= 86400 ? TimeFormat::dhm : TimeFormat::hms);
}

void LeagueGameCard::Setup(std::shared_ptr<LeagueGame> game) {
  leagueGame = std::move(game);
  // Stored before registering, because GetId returns this string and RemoveListener compares
  // against it. A null game leaves it empty.
  timerId = leagueGame ? leagueGame->GetTimerName() : std::string();
  if (ITimerManager* timers = TimerManager::Find()) timers->AddTickerListener(this);
  UpdateCard();
  // The duel button shows only where the duel window is available, as RunGame has nothing to open
  // otherwise.
  if (engine::GameObject* duel = duelButton.get())
    duel->SetActive(WinStorage::HasWindow(CanvasWins::crabGameWindow));
}

void LeagueGameCard::UpdateCard() {
  LeagueController* leagues = LeagueController::Find();
  // Without a game or a controller the texts stay as they were.
  if (!leagueGame || !leagues) return;
  if (engine::Text* t = gameNameText.get()) t->SetText(leagueGame->name);
  if (engine::Text* t = playerPosText.get())
    t->SetText("#" + std::to_string(leagues->GetPlayerPosByGameId(leagueGame->id)));
}

void LeagueGameCard::UpdateListener() {
  if (!leagueGame) return;
  Timer* timer = leagueGame->GetTimer();
  engine::Text* text = timerText.get();
  // A game without a timer keeps the text it last had.
  if (!timer || !text) return;
  text->SetText(timer->IsTimeUp() ? std::string("Турнир завершен!")
                                  : FormatLeagueGameTimeLeft(timer->GetLeftTime()));
}

void LeagueGameCard::RemoveListener(const std::string& id) {
  // Ids of other timers are ignored, so the end of one game's timer does not stop another card's
  // countdown.
  if (id != timerId) return;
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTickerListener(this);
}

void LeagueGameCard::OnDestroy() {
  // The manager was given a pointer to this card, so the card must leave the list before it goes
  // away. The manager itself may already be gone, hence the check.
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTickerListener(this);
}

void LeagueGameCard::ChartButton() {
  if (leagueGame) ShowLeagueWindowForGame(*leagueGame);
}

void LeagueGameCard::RunGame() {
  GameManager* hub = GameManager::Find();
  // The game's id is stored before the window is created, so that it is already in place when the
  // window's own code runs. A missing hub or game skips only this step.
  if (TempVariables* temp = hub ? hub->TempVariables() : nullptr; temp && leagueGame)
    temp->duelLeagueGameId = leagueGame->id;
  if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::crabGameWindow))
    WindowsManager::instance().CreateWindow(content).Show();
}

void LeagueGamesWindow::Show(Action onComplete) {
  // The cards are filled before the base class shows the window, so it does not appear with empty
  // ones.
  Setup();
  Win_Basic::Show(std::move(onComplete));
}

void LeagueGamesWindow::Setup() {
  CardsContent* cards = cardsContent.get();
  LeagueController* leagues = LeagueController::Find();
  if (!cards || !leagues) return;
  const auto& games = leagues->GetGamesController().GetAllGames();
  // The card count must match the games first, since the loop below gives card i the game i. Each
  // card shares ownership of its game through the shared_ptr.
  cards->SetupCards(static_cast<int>(games.size()), false);
  for (size_t i = 0; i < games.size(); ++i)
    if (engine::GameObject* card = cards->GetCard(static_cast<int>(i)))
      if (auto* c = card->GetComponent<LeagueGameCard>()) c->Setup(games[i]);
}

// Refreshes the existing cards only. A game added since Setup gets its card at the next Setup.
void LeagueGamesWindow::UpdateWindow() {
  Win_Basic::UpdateWindow();
  if (CardsContent* cards = cardsContent.get())
    for (int i = 0; i < cards->GetCardsCount(); ++i)
      if (auto* c = cards->GetCard(i)->GetComponent<LeagueGameCard>()) c->UpdateCard();
}

void RegisterLeagueGamesWindow() {
  engine::Resources::RegisterTemplate(kGameCardTemplate, [](engine::GameObject& root) {
    using namespace ui_build;
    root.SetName("LeagueGameCard");
    root.transform().SetSizeDelta({860, 300});
    root.AddComponent<engine::LayoutElement>()->SetPreferredHeight(300);
    Picture(&root, "rounded:0.15", pal::Alpha(pal::deepTeal, 0.95f));
    auto* card = root.AddComponent<LeagueGameCard>();
    card->gameNameText =
        Fit(Write(Place("Title", &root, {0.5f, 1}, {0, -50}, {800, 70}), "", 44, pal::pearl), 26);
    card->playerPosText =
        Write(Place("Place", &root, {0, 0.5f}, {110, 10}, {180, 90}), "", 60, pal::goldLight);
    card->timerText = Write(Place("Timer", &root, {0.5f, 0.5f}, {40, 10}, {420, 70}), "", 40, pal::sandLight);
    engine::GameObject* chart =
        PictureButton("ChartButton", &root, {0.5f, 0}, {-200, 60}, {340, 90}, "card:0.5", pal::gold,
                      Call(card, &LeagueGameCard::ChartButton));
    Fit(WriteKey(Cover("Label", chart, 8), "leagueTable", 36, pal::ink), 20);
    engine::GameObject* duel = PictureButton("DuelButton", &root, {0.5f, 0}, {200, 60}, {340, 90}, "card:0.5",
                                             pal::coral, Call(card, &LeagueGameCard::RunGame));
    Fit(WriteKey(Cover("Label", duel, 8), "leagueDuel", 36, pal::ink), 20);
    // Kept so that Setup can hide the button.
    card->duelButton = duel;
  });
  engine::Resources::RegisterTemplate("Windows/Wins/leagueGamesWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    root.SetName(ToString(CanvasWins::leagueGamesWindow));
    engine::GameObject* card = BuildWindowCard(&root, {960, 1100});
    auto* window = root.AddComponent<LeagueGamesWindow>();
    window->scaledRoot = card;
    window->destroyAfterClose = true;
    Label("Title", card, "leagueGamesTitle", 460, 64);
    engine::GameObject* list = Place("Games", card, {0.5f, 0.5f}, {0, 20}, {880, 700});
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(20);
    // Cards keep their preferred height of 300 instead of stretching over the list: two of them
    // with the spacing take 620 of its 700 units.
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(engine::TextAnchor::UpperCenter);
    auto* cards = root.AddComponent<CardsContent>();
    // Must be the same key the card template is registered under above, as the cards are made from
    // it.
    cards->cardPrefab = kGameCardTemplate;
    cards->cardsContent = list;
    window->cardsContent = cards;
    CloseButtonOf(window, card, "CloseButton", "close", -430);
  });
}

}  // namespace tg
