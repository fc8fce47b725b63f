/*
 * Builds the duel's screens in code: the round, the rival search, the invitation and the main
 * menu's button. RegisterDuelWindows hands one builder per window to the resource system; each
 * builder names the root it receives, adds the window component and connects it to the objects it
 * creates. BuildRound does the widest wiring: a single controller receives the panels, timer,
 * buttons and wheel, and the banner is pointed at that controller. Click handlers are bound to
 * components that have already been added, so the order of creation matters.
 */
#include "duels/duel_windows.h"

#include <functional>
#include <string>

#include "core/canvas_wins.h"
#include "core/proxy.h"
#include "crossword/game_scene.h"
#include "crossword/input_dictionary_window.h"
#include "crossword/letter.h"
#include "crossword/letter_circle.h"
#include "crossword/letter_circle_build.h"
#include "crossword/letter_circle_letters.h"
#include "duels/crab_game_controller.h"
#include "duels/crab_game_input_letter_animator.h"
#include "duels/crab_game_window.h"
#include "duels/duel_notice.h"
#include "duels/get_random_word_from_list.h"
#include "duels/random_rival_window.h"
#include "duels/rival_anagram_gen.h"
#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "leagues/league_art.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace pal = engine::palette;
using namespace ui_build;

constexpr const char* kSea = "gradient:#137A80:#061224";
// The round's layout in canvas units of the 1080 x 1920 reference.
constexpr float kRivalPanelY = -290;  // from the top edge
// The panels are 240 high and their rows 270 apart, which leaves 30 units between the rival's
// panel and the player's.
constexpr float kPlayerPanelY = -560;
// The wheel's height, its size and the word row go together to BuildLetterCircle; the add-letter
// button is also placed from kWheelY.
constexpr float kWheelY = 430;  // from the bottom edge
constexpr float kWheelSize = 560;
constexpr float kWordRowY = 800;

// A duellist's row: avatar, name, points and words; its winner frame glows behind it.
GameObject* DuelistPanel(const std::string& name, GameObject* round, float y, Color tint, WinnerFrame& frame,
                         engine::Ref<engine::Image>& avatar, engine::Ref<engine::Text>& username,
                         engine::Ref<engine::Text>& points, engine::Ref<engine::Text>& words) {
  // The frame, avatar and text references are the controller's own fields, filled in here, so both
  // duellists share one layout. y counts from the round's top edge, hence the negative values.
  GameObject* panel = Place(name, round, {0.5f, 1}, {0, y}, {1000, 240});
  // Created before Back so that it lies behind it; the negative margin lets it stick out as a rim.
  // It starts inactive and is kept in frame.objs, through which it can be switched on for the
  // winner.
  GameObject* glow = Cover("WinFrame", panel, -14);
  Picture(glow, "rounded:0.14", pal::gold);
  glow->SetActive(false);
  frame.objs.emplace_back(glow);
  Picture(Cover("Back", panel), "rounded:0.12", tint);
  GameObject* face = Place("Avatar", panel, {0, 0.5f}, {120, 0}, {170, 170});
  Picture(face, "orb", pal::pearl);
  avatar = Picture(Cover("Face", face, 8), AvatarSprite(0), Color::white());
  username = Fit(Write(Place("Name", panel, {0, 1}, {495, -52}, {510, 64}), "", 44, pal::pearl, true,
                       engine::TextAnchor::MiddleLeft),
                 24);
  GameObject* wordsBox = Place("Words", panel, {0, 0}, {495, 80}, {510, 120});
  words = Write(wordsBox, "", 32, pal::sandLight, false, engine::TextAnchor::UpperLeft);
  // Wrapping lets a growing list of words use the 510 x 120 box instead of running on in one line.
  words->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  Fit(words.get(), 16);
  GameObject* score = Place("Points", panel, {1, 0.5f}, {-100, 0}, {150, 150});
  Picture(score, "orb", pal::Alpha(pal::abyss, 0.6f));
  points = Fit(Write(Cover("Value", score, 10), "0", 70, pal::goldLight), 30);
  return panel;
}

// The dictionary component sits on the round, not on the panel it shows, so deactivating the panel
// does not deactivate the component as well.
void BuildDictionaryPanel(GameObject* round, CrabGameController* c) {
  auto* dict = round->AddComponent<InputDictionaryWindow>();
  dict->gameControllerObject = round;
  GameObject* panel = Cover("DictionaryPanel", round);
  Panel("Dim", panel, pal::Alpha(pal::abyss, 0.75f), true);
  GameObject* card = Place("Card", panel, {0.5f, 0.5f}, {0, 0}, {920, 1300});
  Picture(card, "rounded:0.08", pal::navy, true);
  Label("Title", card, "duelDictionary", 560, 60);
  dict->text = WrappedText(card, "Text", 40, 34, {840, 1000});
  dict->dictWindow = panel;
  // The handler keeps a Ref and checks it, so a click does nothing once the panel is gone.
  GameObject* close = PictureButton("DictionaryClose", card, {1, 1}, {-20, -20}, {110, 110}, "orb",
                                    pal::coral, [ref = engine::Ref<GameObject>(panel)] {
                                      if (GameObject* p = ref.get()) p->SetActive(false);
                                    });
  Fit(Write(Cover("X", close, 18), "✕", 52, pal::pearl), 26);
  // Hidden once its content is complete. DictButton is made a child of the round, not of this
  // panel, so it stays reachable while the panel is inactive.
  panel->SetActive(false);
  GameObject* button = RoundButton("DictButton", round, {0, 0}, {120, 200}, 150, pal::teal, "icon-book",
                                   Call(dict, &InputDictionaryWindow::OpenDictionary));
  c->dictButton = button;
}

// The controller is added first because the panels fill its fields and the buttons call its
// methods. The window gets both the controller and the word list, so it can reach them without
// searching the round.
void BuildRound(GameObject* round, CrabGameWindow* window) {
  Picture(round, kSea, Color::white(), true);
  auto* c = round->AddComponent<CrabGameController>();
  window->crabGameController = c;
  auto* list = round->AddComponent<GetRandomWordFromList>();
  c->getRandomWordFromList = list;
  window->wordList = list;
  c->rivalAnagramGen = round->AddComponent<RivalAnagramGen>();

  GameObject* rival =
      DuelistPanel("RivalPanel", round, kRivalPanelY, pal::Alpha(pal::coralDeep, 0.85f), c->rivalWinFrame,
                   c->rivalAvatar, c->rivalNameText, c->rivalPointsText, c->rivalWordsText);
  GameObject* player =
      DuelistPanel("PlayerPanel", round, kPlayerPanelY, pal::Alpha(pal::deepTeal, 0.9f), c->playerWinFrame,
                   c->playerAvatar, c->playerNameText, c->playerPointsText, c->playerWordsText);
  c->rivalPanel = rival;
  c->playerPanel = player;
  // Added after the panel's other children, so its half-transparent dark lies over the avatar,
  // name and words. It is left active here.
  GameObject* block = Cover("RivalBlockPanel", rival);
  Picture(block, "rounded:0.12", pal::Alpha(pal::abyss, 0.5f));
  c->rivalBlockPanel = block;

  GameObject* timer = Place("TimerPanel", round, {0.5f, 1}, {0, -92}, {150, 150});
  Picture(timer, "orb", pal::navy);
  Picture(Cover("Rim", timer), "ring:0.06", pal::goldLight);
  c->timerText = Fit(Write(Cover("Time", timer, 14), "45", 72, pal::pearl), 30);
  GameObject* addTime = Place("AddTimePanel", round, {0.5f, 1}, {170, -92}, {170, 90});
  // A CanvasGroup lets the controller fade the panel and its text as one.
  c->addTimePanel = addTime->AddComponent<engine::CanvasGroup>();
  Fit(Write(Cover("Text", addTime), "+15", 60, pal::goldLight), 30);
  addTime->SetActive(false);

  GameObject* home = RoundButton("HomeButton", round, {0, 1}, {96, -92}, 124, pal::teal, "icon-home",
                                 Call(c, &CrabGameController::Surrender));
  c->homeButton = home;

  // Placed relative to the wheel: 430 - 40 = 390 units from the bottom edge, so a change of
  // kWheelY moves the button too.
  GameObject* add = PictureButton("AddLetterButton", round, {0.5f, 0}, {410, kWheelY - 40}, {190, 190}, "orb",
                                  pal::navy, Call(c, &CrabGameController::AddLetterButton));
  Fit(Write(Cover("Plus", add, 30), "+A", 70, pal::goldLight), 30);
  GameObject* price = Place("PriceBlock", add, {0.5f, 0}, {0, -8}, {160, 58});
  Picture(price, "rounded:0.5", pal::gold);
  Picture(Place("Coin", price, {0, 0.5f}, {30, 0}, {46, 46}), "coin", Color::white());
  c->priceAddLetterButton =
      Write(Place("Price", price, {0.5f, 0.5f}, {22, 0}, {100, 58}), "15", 38, pal::ink);
  c->addLetterButton = add;

  // The result, where the wheel stood.
  GameObject* result = Place("ResultText", round, {0.5f, 0}, {0, 640}, {960, 200});
  c->resultText = Fit(Write(result, "", 96, pal::goldLight), 40);
  result->SetActive(false);
  // Stands at the same point as ResultText, 640 from the bottom edge, so the two overlap if both
  // are shown. Unlike ResultText, it is not deactivated here.
  GameObject* title = Place("PointsTitle", round, {0.5f, 0}, {0, 640}, {960, 300});
  Fit(WriteKey(Place("Title", title, {0.5f, 1}, {0, -50}, {900, 90}), "duelLeaguePoints", 52, pal::pearl),
      26);
  c->pointsText =
      Fit(Write(Place("Points", title, {0.5f, 0.5f}, {0, -30}, {500, 140}), "+ 0", 110, pal::goldLight), 40);
  c->pointsTitle = title;
  GameObject* exit = Button("ExitButton", round, "duelExit", -700, Call(c, &CrabGameController::ExitButton));
  c->exitButton = exit->AddComponent<engine::CanvasGroup>();

  // The banner of the extra letter, over the player's panel.
  GameObject* notice = Place("DuelNotice", round, {0.5f, 1}, {0, -760}, {960, 110});
  Picture(notice, "rounded:0.5", pal::Alpha(pal::abyss, 0.85f));
  auto* noticeGroup = notice->AddComponent<engine::CanvasGroup>();
  GameObject* noticeText = Cover("Text", notice, 12);
  auto* noticeTextGroup = noticeText->AddComponent<engine::CanvasGroup>();
  // DuelNotice sits on the round and not on the banner it switches. On the banner,
  // SetActive(false) would also disable the component, and its OnDisable would drop the
  // subscription.
  auto* banner = round->AddComponent<DuelNotice>();
  banner->root = notice;
  banner->canvasGroup = noticeGroup;
  banner->textCanvasGroup = noticeTextGroup;
  banner->messageText = Fit(Write(noticeText, "", 40, pal::pearl), 20);
  // Assigned after AddComponent, so OnEnable may already have run without a controller;
  // DuelNotice::Start then makes the subscription.
  banner->gameController = c;

  BuildDictionaryPanel(round, c);
  InputCircleManager* circle = BuildLetterCircle(round, {"DuelCircle", kWheelY, kWheelSize, kWordRowY});
  // The controller needs both: the manager for its methods, and the object so that the wheel can
  // be handled as a whole.
  c->inputCircleManager = circle;
  c->inputCircle = circle->gameObject();
  // The ring goes with the wheel when it shrinks at the end.
  for (size_t i = 0; i < round->childCount(); ++i)
    if (GameObject* ring = round->GetChild(i); ring->name() == "ImageCircle") {
      // The ring is looked up by name among the round's direct children, so it must keep the name
      // ImageCircle. It becomes the wheel's first child and so lies behind the letters.
      ring->SetParent(circle->gameObject(), true);
      ring->SetAsFirstSibling();
      // Reparenting has just changed the child list that the loop walks, so the loop must end
      // here.
      break;
    }
  // An empty marker with the same anchor and offset as the Points orb in DuelistPanel, {1, 0.5}
  // and {-100, 0}. If the orb moves, this must move with it, or the animator's target is off.
  GameObject* centre = Place("PlayerPointsCenter", player, {1, 0.5f}, {-100, 0}, {10, 10});
  auto* animator = round->AddComponent<CrabGameInputLetterAnimator>();
  animator->playerPointsCenter = centre;
  // The field takes the object that carries the animator, not the animator itself, so the
  // component has to stay on the round.
  circle->inputLettersAnimator = round;
}

// The root gets the 1080 x 1920 size that the round's layout constants assume. The round is a
// child with its own CanvasGroup, so it can fade without the window's root.
void BuildCrabGameWindow(GameObject& root) {
  root.SetName(ToString(CanvasWins::crabGameWindow));
  root.transform().SetSizeDelta({1080, 1920});
  auto* window = root.AddComponent<CrabGameWindow>();
  window->destroyAfterClose = true;
  GameObject* round = Cover("CrabGame", &root);
  window->crabPanelAlphaGroup = round->AddComponent<engine::CanvasGroup>();
  BuildRound(round, window);
}

// A duellist's card of the search: the avatar column, the name and the points.
GetRandomRivalIcon* SearchCard(const std::string& name, GameObject* card, float x, Color tint) {
  // The card starts farther out than its place: x of -220 or 220 becomes -484 or 484, while the
  // window's target markers stand at -220 and 220 on the same height, 40.
  GameObject* go = Place(name, card, {0.5f, 0.5f}, {x * 2.2f, 40}, {340, 460});
  Picture(go, "rounded:0.12", tint);
  auto* icon = go->AddComponent<GetRandomRivalIcon>();
  GameObject* view = Place("Column", go, {0.5f, 1}, {0, -150}, {220, 220});
  Picture(view, "orb", pal::pearl);
  // The mask cuts the column to the 220 x 220 view. The content is 660 high, three slots of 220,
  // so one avatar fills the view at a time; a change in the number of slots needs a new content
  // height.
  view->AddComponent<engine::RectMask2D>();
  GameObject* content = Span("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 660});
  auto* columnLayout = content->AddComponent<engine::VerticalLayoutGroup>();
  columnLayout->SetChildForceExpandHeight(true);
  for (int i = 0; i < 3; ++i)
    Picture(Place("Slot" + std::to_string(i), content, {0.5f, 1}, {0, 0}, {200, 220}), AvatarSprite(i),
            Color::white());
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  // The column moves vertically only, and without inertia it does not drift on after it has been
  // moved.
  scroll->SetContent(&content->transform());
  scroll->horizontal = false;
  scroll->inertia = false;
  // The scroller is on the card rather than on the view, and the icon holds it, so the window
  // reaches the column through its icon.
  auto* column = go->AddComponent<RandomIconScroll>();
  column->scroll = scroll;
  icon->randomIconScroll = column;
  icon->usernameText = Fit(Write(Place("Name", go, {0.5f, 0}, {0, 150}, {320, 70}), "", 40, pal::pearl), 20);
  icon->userPoints =
      Fit(Write(Place("Points", go, {0.5f, 0}, {0, 70}, {320, 70}), "", 44, pal::goldLight), 20);
  return icon;
}

void BuildRandomRivalWindow(GameObject& root) {
  root.SetName(ToString(CanvasWins::randomRivalWindow));
  GameObject* card = BuildWindowCard(&root, {960, 1200});
  auto* window = root.AddComponent<RandomRivalWindow>();
  // The window is given the inner card to scale, which leaves the root at its own size.
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "duelSearchTitle", 500, 64);
  window->duelDescriptionText = WrappedText(card, "Description", 340, 38, {860, 150});
  // Empty markers that give the cards' final places; SearchCard puts the cards themselves farther
  // out.
  window->targetPlayer = Place("TargetPlayer", card, {0.5f, 0.5f}, {-220, 40}, {10, 10});
  window->targetRival = Place("TargetRival", card, {0.5f, 0.5f}, {220, 40}, {10, 10});
  window->playerIcon = SearchCard("PlayerCard", card, -220, pal::Alpha(pal::deepTeal, 0.95f));
  window->getRandomRivalIcon = SearchCard("RivalCard", card, 220, pal::Alpha(pal::coralDeep, 0.9f));
  GameObject* swords = Place("Swords", card, {0.5f, 0.5f}, {0, 80}, {150, 150});
  swords->AddComponent<engine::CanvasGroup>();
  Picture(swords, "orb", pal::gold);
  Fit(Write(Cover("Vs", swords, 16), "VS", 64, pal::ink), 30);
  GameObject* close =
      Button("CloseButton", card, "close", -480, Call(window, &RandomRivalWindow::CloseButton));
  window->closeButton = close;
}

void BuildTryDuelWindow(GameObject& root) {
  root.SetName(ToString(CanvasWins::duelTryWindow));
  GameObject* card = BuildWindowCard(&root, {920, 1100});
  auto* window = root.AddComponent<TryDuelWindow>();
  Label("Title", card, "duelTryTitle", 430, 68);
  GameObject* faces = Place("Faces", card, {0.5f, 0.5f}, {0, 200}, {600, 220});
  for (int i = 0; i < 2; ++i) {
    // The faces stand at -170 and 170 and are 200 wide, which leaves 140 between them; the orb
    // with VS, 110 wide, fits into that gap.
    GameObject* face =
        Place("Face" + std::to_string(i), faces, {0.5f, 0.5f}, {i == 0 ? -170.f : 170.f, 0}, {200, 200});
    Picture(face, "orb", pal::pearl);
    // The indexes come out as 1 and 6, so the two faces ask for different avatars.
    Picture(Cover("Avatar", face, 8), AvatarSprite(i * 5 + 1), Color::white());
  }
  Picture(Place("Vs", faces, {0.5f, 0.5f}, {0, 0}, {110, 110}), "orb", pal::gold);
  Fit(Write(Place("VsText", faces, {0.5f, 0.5f}, {0, 0}, {90, 90}), "VS", 48, pal::ink), 24);
  // Translated once, when the window is built; an open window does not follow a later change of
  // language.
  WrappedText(card, "Text", -40, 40, {820, 240})->SetText(Translate("duelTryText"));
  Button("AcceptButton", card, "duelTryAccept", -300, Call(window, &TryDuelWindow::AcceptButton));
  GameObject* decline =
      PictureButton("DeclineButton", card, {0.5f, 0.5f}, {0, -460}, {400, 100}, "card:0.5",
                    pal::Alpha(pal::abyss, 0.6f), Call(window, &TryDuelWindow::DeclineButton));
  Fit(WriteKey(Cover("Label", decline, 10), "duelTryDecline", 40, pal::pearl), 20);
}

}  // namespace

// The shared crossword art and letters are registered before the window builders that rely on
// them. The builders are passed as functions and work on whatever root they are later given.
void RegisterDuelWindows() {
  RegisterGameSceneArt();
  RegisterInputLetterObject();
  RegisterCrossLetter();
  engine::Resources::RegisterTemplate("Windows/Wins/crabGameWindow", BuildCrabGameWindow);
  engine::Resources::RegisterTemplate("Windows/Wins/randomRivalWindow", BuildRandomRivalWindow);
  engine::Resources::RegisterTemplate("Windows/Wins/duelTryWindow", BuildTryDuelWindow);
}

CrabGameButton* BuildCrabGameButton(GameObject* canvas) {
  // Registers the art itself, so the button does not depend on RegisterDuelWindows having run
  // before.
  RegisterGameSceneArt();
  GameObject* go =
      PictureButton("CrabGameButton", canvas, {0, 1}, {130, -920}, {170, 170}, "orb", pal::coral, {});
  Picture(Place("Icon", go, {0.5f, 0.5f}, {0, 10}, {130, 130}), AvatarSprite(1), Color::white());
  GameObject* label = Place("Label", go, {0.5f, 0}, {0, -14}, {240, 56});
  Picture(label, "rounded:0.5", pal::navy);
  Fit(WriteKey(Cover("Text", label, 6), "leagueDuel", 36, pal::pearl), 20);
  // The button is created with an empty handler because its component needs the object first;
  // Clickable then connects the click to OnPressButton.
  auto* button = go->AddComponent<CrabGameButton>();
  Clickable(go, Call(button, &CrabGameButton::OnPressButton));
  return button;
}

}  // namespace tg
