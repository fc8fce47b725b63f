/*
 * Builds the battle screen and the prefabs around it in code, and wires its components to one
 * another by hand. RegisterBattleScene must run before the scene is loaded or a template is
 * instantiated; loading the scene then runs BuildBattleScene. Most logic components sit on a
 * single controller object, while the visible parts are children of the canvas and reach the logic
 * through fields set here. Creation order matters, because later siblings draw over earlier ones.
 * BuildBattleButton is separate: it adds the entry button and the sliding lobby notice to a canvas
 * its caller supplies.
 */
#include "duels/battle_scene.h"

#include <string>

#include "core/proxy.h"
#include "core/scene_names.h"
#include "core/wallet.h"
#include "core/wallet_listener.h"
#include "crossword/game_scene.h"
#include "crossword/input_letters.h"
#include "crossword/input_word_strip.h"
#include "crossword/letter.h"
#include "crossword/overview_game.h"
#include "crossword/player_input.h"
#include "duels/battle_controller.h"
#include "duels/battle_scene_controller.h"
#include "duels/battle_widgets.h"
#include "duels/battle_window.h"
#include "duels/get_random_word_from_list.h"
#include "duels/leaderboard.h"
#include "duels/lobby_listener.h"
#include "duels/rival_anagram_gen.h"
#include "duels/rival_sim.h"
#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/ui_animator.h"
#include "ui/ui_build.h"
#include "ui/ui_particles.h"
#include "ui/waiting_animation.h"
#include "ui/window_card.h"

namespace tg {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
namespace pal = engine::palette;
using namespace ui_build;
using pal::Alpha;

// Offsets are taken from each object's anchor: negative values run down from the top edge,
// positive ones up from the bottom.
constexpr float kTopBarY = -96;
constexpr float kWordRowY = 835;  // the typed word, above the bottom edge
constexpr float kWheelY = 440;
constexpr float kSideY = -360;   // the two sides' cards, from the top edge
constexpr float kWordsY = -760;  // their word lists
// With the cards centred at -265 and 265, a width of 470 puts their inner edges at -30 and 30 and
// the outer ones at -500 and 500. A wider card narrows the 60 unit gap that holds the "versus"
// label.
constexpr Vector2 kSide{470, 330};

// What one side's builder hands back for wiring. The objects belong to the scene, and these
// pointers are only borrowed during the build.
struct SideParts {
  Text* name = nullptr;
  Text* points = nullptr;
  GameObject* wonImage = nullptr;
  BattlePrize* prize = nullptr;
  PlayerStateMessage* state = nullptr;
  GameObject* wordsBlock = nullptr;
  Text* words = nullptr;
};

// One side of the fight: its card with the name, the letters scored, the winner's star and the coins, the
// state bubble under the name, and the list of its words below.
SideParts Side(GameObject* canvas, const std::string& name, float x, Color tint) {
  SideParts s;
  GameObject* card = Place(name, canvas, {0.5f, 1}, {x, kSideY}, kSide);
  Picture(card, "card:0.12", Alpha(tint, 0.9f));
  s.name = Fit(Write(Place("Name", card, {0.5f, 1}, {0, -50}, {kSide.x - 150, 70}), "", 44, pal::pearl), 20);
  s.points = Write(Place("Points", card, {0.5f, 0.5f}, {0, -10}, {300, 150}), "0", 120, pal::goldLight);
  s.wonImage = Place("WonImage", card, {1, 1}, {-20, -20}, {110, 110});
  Picture(s.wonImage, "star", Color::white());
  // Hidden from the start; BattleResult receives both stars and decides about them at the round's
  // end.
  s.wonImage->SetActive(false);
  // Has no size because it draws nothing itself and only marks the spot for the prize coins.
  GameObject* prize = Place("Prize", card, {0.5f, 0}, {0, 60}, {0, 0});
  s.prize = prize->AddComponent<BattlePrize>();
  s.prize->randomZone = {150, 30};
  GameObject* holder = Place("State", card, {0.5f, 0}, {0, -40}, {kSide.x - 20, 70});
  // The component sits on the holder, which stays active, and the bubble is a child. Were it on
  // the bubble, hiding the bubble would disable the component as well.
  s.state = holder->AddComponent<PlayerStateMessage>();
  GameObject* bubble = Cover("Bubble", holder);
  Picture(bubble, "rounded:0.5", pal::sandLight);
  s.state->messageObject = bubble;
  s.state->messageText = Fit(Write(Cover("Text", bubble, 8), "", 34, pal::ink), 18);
  bubble->SetActive(false);
  // A child of the canvas, not of the card, so it can be hidden apart from it; the scene gets the
  // rival's block for that as rivalTextBlock.
  s.wordsBlock = Place(name + "Words", canvas, {0.5f, 1}, {x, kWordsY}, {kSide.x, 380});
  Picture(s.wordsBlock, "rounded:0.08", Alpha(pal::abyss, 0.5f));
  s.words = Write(Cover("Text", s.wordsBlock, 22), "", 36, pal::pearl, false, TextAnchor::UpperLeft);
  // The whole list is one text, so it has to wrap to use the block's height.
  s.words->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  Fit(s.words, 16);
  return s;
}

GameObject* Overlay(const std::string& name, GameObject* canvas) {
  // At an alpha of 0.82 a little of the fight still shows through behind the panel.
  GameObject* go = Panel(name, canvas, Alpha(pal::abyss, 0.82f), true);
  return go;
}

void WaitingPanelObject(GameObject* canvas, BattleController* match, BattleSceneController* scene) {
  // The panel is left active, so the scene opens on the wait for a rival.
  GameObject* root = Overlay("WaitingForRivalPanel", canvas);
  auto* panel = root->AddComponent<WaitingForRivalPanel>();
  panel->battleController = match;
  GameObject* card = Place("Card", root, {0.5f, 0.5f}, {0, 0}, {900, 900});
  Picture(card, "card:0.12", pal::navy, true);
  Fit(WriteKey(Place("Title", card, {0.5f, 1}, {0, -100}, {800, 110}), "battleTitle", 70, pal::goldLight),
      34);
  panel->messageText = Fit(Write(Place("Message", card, {0.5f, 1}, {0, -260}, {800, 160}),
                                 Translate("searchingRival"), 46, pal::pearl),
                           24);
  BuildSpinner(card, {0, 30}, pal::seafoam);
  panel->compBattleButton = WideButton("StartCompBattle", card, {0.5f, 0}, {0, 280}, {620, 140}, pal::gold,
                                       "fightCrab", Call(panel, &WaitingForRivalPanel::StartCompBattle));
  panel->exitButton = WideButton("ExitButton", card, {0.5f, 0}, {0, 110}, {620, 140}, pal::coral,
                                 "battleExit", Call(panel, &WaitingForRivalPanel::ExitButton));
  // Both buttons stay hidden while a rival may still come. BattleController calls ShowButtons when
  // the wait runs out or the join fails.
  panel->compBattleButton->SetActive(false);
  panel->exitButton->SetActive(false);
  // Both controllers need the panel: the match side calls ShowButtons on it, and the scene side
  // gets its own reference.
  scene->waitingPanel = panel;
  match->waitingPanel = panel;
}

BattleDictionaryWindow* DictionaryObjects(GameObject* canvas, GameObject* controller,
                                          BattleSceneController* scene) {
  // Lives on the controller object because the panel starts inactive, and the button must still
  // reach a working component to open it.
  auto* dict = controller->AddComponent<BattleDictionaryWindow>();
  dict->battleSceneController = scene;
  dict->dictButton = RoundButton("ButtonDictionary", canvas, {0.5f, 0}, {-425, kWheelY - 200}, 138, pal::navy,
                                 "icon-book", Call(dict, &BattleDictionaryWindow::OpenDictionary));
  GameObject* panel = Overlay("DictionaryPanel", canvas);
  GameObject* card = Place("Card", panel, {0.5f, 0.5f}, {0, 0}, {940, 1500});
  Picture(card, "card:0.08", pal::navy, true);
  Fit(WriteKey(Place("Title", card, {0.5f, 1}, {0, -80}, {800, 100}), "battleWordsTitle", 60, pal::goldLight),
      30);
  Text* text = Write(Place("Text", card, {0.5f, 0.5f}, {0, -20}, {860, 1200}), "", 38, pal::sand, false,
                     TextAnchor::UpperLeft);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  dict->text = Fit(text, 14);
  dict->window = panel;
  // No window object is passed, as this panel is not one of the popup windows; closing is
  // therefore given as an explicit call.
  CornerCloseButton(nullptr, card, "CloseDictionary", Call(dict, &BattleDictionaryWindow::CloseDictionary));
  panel->SetActive(false);
  // The caller needs it to raise the panel above its siblings and to point the hint at its button.
  return dict;
}

void BuildBattleScene() {
  // The backdrop comes first and the panels that cover the screen near the end, because sibling
  // order is drawing order.
  GameObject* canvas = Canvas("BattleCanvas", 0);
  Backdrop(canvas);
  GameObject* controller = GameObject::Create("BattleSceneController", canvas);
  auto* words = controller->AddComponent<GetRandomWordFromList>();
  auto* input = controller->AddComponent<PlayerInput>();
  auto* wheel = controller->AddComponent<InputLetters>();
  LetterWheelParts parts = BuildLetterWheel(canvas, kWheelY, kWordRowY);
  // The wheel builder creates only the objects; the input component has to be told which blockers,
  // hint text and trail are its own.
  input->blockPanelForChooseLetterOnCircle = parts.chooseOnCircleBlock;
  input->blockPanelTransparent = parts.swipeBlock;
  input->chooseAnyLetterText = parts.chooseAnyLetterText;
  input->ps = parts.trail;
  input->inputLetters = wheel;
  wheel->letterCenter = parts.letterCenter;
  wheel->blockPanel = parts.wheelBlock;
  // The wheel and the input refer to each other, so both must exist before either can be wired.
  wheel->playerInput = input;

  // The typed word: the strip behind it grows a letter at a time, as on the game scene.
  constexpr float kStripScale = 3.2f;
  // Width starts at 0, as the strip grows with the word. The height is 112 / 3.2 = 35, which the
  // scale set on the next line brings back to 112; changing the scale alone keeps the visible
  // height.
  GameObject* strip = Place("WordStrip", canvas, {0.5f, 0}, {0, kWordRowY}, {0, 112 / kStripScale});
  strip->transform().SetLocalScale({kStripScale, kStripScale, 1});
  Picture(strip, "rounded:0.5", Alpha(pal::abyss, 0.5f));
  auto* stripGroup = strip->AddComponent<engine::CanvasGroup>();
  // Invisible until InputWordStrip raises it, so no empty strip shows before typing.
  stripGroup->alpha = 0;
  auto* stripper = strip->AddComponent<InputWordStrip>();
  stripper->playerInput = input;
  stripper->strip = strip;
  stripper->stripCanvasGroup = stripGroup;
  // Centred on the same point as the strip and created after it, so the letters lie on top of the
  // strip.
  GameObject* grid = Place("WordGrid", canvas, {0.5f, 0}, {0, kWordRowY}, {1000, 104});
  auto* row = grid->AddComponent<engine::GridLayoutGroup>();
  // One fixed row, so a long word never breaks onto a second line. Cells of 90 with gaps of 6 make
  // n letters 96n - 6 wide: ten take 954 of the 1000, eleven would take 1050.
  row->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  row->SetConstraintCount(1);
  row->SetCellSize({90, 90});
  row->SetSpacing({6, 0});
  row->SetChildAlignment(TextAnchor::MiddleCenter);

  auto* scene = controller->AddComponent<BattleSceneController>();
  auto* finder = controller->AddComponent<RivalAnagramGen>();
  auto* match = controller->AddComponent<BattleController>();
  match->getRandomWordFromList = words;
  // The scene and match controllers point at each other: the match starts rounds on the scene, and
  // the scene needs the match for live play.
  match->battleSceneController = scene;
  scene->getRandomWordFromList = words;
  scene->battleController = match;
  scene->wordGrid = grid;
  // The scene gets the same wheel, input and strip objects that are wired above, not copies of its
  // own.
  scene->inputLetters = wheel;
  scene->playerInput = input;
  scene->inputWordStrip = strip;

  // The top bar: leaving, the round's seconds and the coins.
  GameObject* quit =
      RoundButton("QuitButton", canvas, {0, 1}, {96, kTopBarY}, 124, pal::teal, "icon-home", {});
  // The button is made with an empty handler because its action belongs to a component that can
  // only be added once the button exists; Clickable attaches it afterwards.
  auto* quitter = quit->AddComponent<BattleQuitButton>();
  quitter->battleSceneController = scene;
  Clickable(quit, Call(quitter, &BattleQuitButton::Quit));
  GameObject* clock = Place("Timer", canvas, {0.5f, 1}, {0, kTopBarY}, {220, 110});
  Picture(clock, "rounded:0.5", Alpha(pal::abyss, 0.6f));
  // The timer runs on the controller object and writes into the label on the canvas; "60" is just
  // the text shown before its first update.
  auto* timer = controller->AddComponent<BattleTimer>();
  timer->battleSceneController = scene;
  timer->timerText = Write(Cover("Seconds", clock), "60", 64, pal::goldLight);
  scene->battleTimer = timer;
  GameObject* coins = Place("Coins", canvas, {1, 1}, {-170, kTopBarY}, {260, 92});
  Picture(coins, "rounded:0.5", Alpha(pal::abyss, 0.55f));
  Picture(Place("Icon", coins, {0, 0.5f}, {46, 0}, {72, 72}), "coin", Color::white());
  GameObject* amount = Cover("Amount", coins);
  // Moves the amount's left edge in by 92, clear of the icon: 72 wide and centred at 46, the icon
  // ends at 82.
  amount->transform().SetOffsetMin({92, 0});
  auto* wallet = coins->AddComponent<IntWalletListener>();
  wallet->walletItem = WalletItem::Coins;
  wallet->text = Write(amount, "0", 44, pal::goldLight, true, TextAnchor::MiddleLeft);

  SideParts me = Side(canvas, "PlayerSide", -265, pal::deepTeal);
  SideParts rival = Side(canvas, "RivalSide", 265, pal::coralDeep);
  me.name->SetText(Translate("you"));
  // The rival's card shows the searching text until a name is known, matching the message on the
  // waiting panel.
  rival.name->SetText(Translate("searchingRival"));
  Fit(WriteKey(Place("Versus", canvas, {0.5f, 1}, {0, kSideY}, {90, 90}), "versus", 48, pal::pearl), 24);
  // The sides are wired differently: the scene gets the player's title and word list, while the
  // rival's go to RivalSim further down.
  scene->playerTitle = me.name;
  scene->playerWordsPanelText = me.words;
  scene->rivalTextBlock = rival.wordsBlock;
  scene->playerStateMessage = me.state;
  scene->rivalStateMessage = rival.state;

  auto* points = controller->AddComponent<BattlePoints>();
  // Points and result are separate components that share the two cards: one holds the numbers, the
  // other the stars and prizes.
  points->battleSceneController = scene;
  points->playerPointsText = me.points;
  points->rivalPointsText = rival.points;
  scene->battlePoins = points;
  auto* result = controller->AddComponent<BattleResult>();
  result->battleSceneController = scene;
  result->playerWonImage = me.wonImage;
  result->rivalWonImage = rival.wonImage;
  result->playerPrize = me.prize;
  result->rivalPrize = rival.prize;
  auto* sim = controller->AddComponent<RivalSim>();
  sim->battleSceneController = scene;
  // RivalSim needs the anagram finder on the same object, as well as the rival's word list and
  // name title.
  sim->rivalAnagramGen = finder;
  sim->wordsText = rival.words;
  sim->rivalNameTitle = rival.name;
  scene->rivalSim = sim;
  auto* cpu = controller->AddComponent<BattleCPUController>();
  cpu->battleSceneController = scene;
  cpu->rivalSim = sim;

  // Shares its column with the dictionary button, which sits 200 lower; at a size of 138 that
  // leaves 62 between them.
  RoundButton("ButtonShuffle", canvas, {0.5f, 0}, {-425, kWheelY}, 138, pal::teal, "icon-shuffle",
              Call(scene, &BattleSceneController::ShuffleButton));
  BattleDictionaryWindow* dict = DictionaryObjects(canvas, controller, scene);
  // Takes the same place as the typed word, so it has to stay hidden while letters can be entered
  // and is switched off right after it is built.
  scene->rematchButton = WideButton("RematchButton", canvas, {0.5f, 0}, {0, kWordRowY}, {560, 140}, pal::gold,
                                    "rematch", Call(scene, &BattleSceneController::RematchButton));
  scene->rematchButton->SetActive(false);
  // Built after the playing field so that it covers everything made so far.
  WaitingPanelObject(canvas, match, scene);
  // Raised over the waiting panel as well, so an open dictionary is not hidden beneath it.
  dict->window->SetAsLastSibling();
  // The dictionary's one-time hint lies over the word list it explains.
  OverviewButtons explained;
  explained.dict = dict->dictButton.get();
  BuildOverviewGame(canvas, explained);
}

void BuildPrizeCoin(GameObject& root) {
  // Template builders receive an existing root and only fill it, so size and picture are set on
  // the root itself.
  root.transform().SetSizeDelta({64, 64});
  Picture(&root, "coin", Color::white());
}

void BuildLeaderboardRow(GameObject& root) {
  root.transform().SetSizeDelta({880, 110});
  // The preferred height lets the scrolling list's layout give each row its 110 units; it should
  // match the height set on the line above.
  root.AddComponent<engine::LayoutElement>()->SetPreferredHeight(110);
  auto* card = root.AddComponent<LeaderboardUserCard>();
  card->buttonImage = Picture(&root, "rounded:0.3", pal::deepNavy);
  card->meColor = pal::goldDeep;
  // The columns just fit the 880 width: place spans 15 to 125, username 150 to 710 and rating 710
  // to 870. Widening one means moving its neighbours.
  card->placeText = Write(Place("Place", &root, {0, 0.5f}, {70, 0}, {110, 90}), "", 44, pal::goldLight);
  card->usernameText = Fit(Write(Place("Username", &root, {0, 0.5f}, {430, 0}, {560, 90}), "", 40, pal::pearl,
                                 true, TextAnchor::MiddleLeft),
                           20);
  card->infoText = Write(Place("Rating", &root, {1, 0.5f}, {-90, 0}, {160, 90}), "", 40, pal::seafoam);
}

void BattleWindowTemplate(GameObject& root) {
  GameObject* card = BuildWindowCard(&root, {920, 1240});
  auto* window = root.AddComponent<BattleWindow>();
  // BuildWindowCard only makes the card; the window has to be told which object is its scaledRoot.
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "battleTitle", 520, 72);
  Picture(Place("Shell", card, {0.5f, 0.5f}, {0, 375}, {170, 150}), "shell", Color::white());
  // The rules are translated once, when the template is built. The username and stats below start
  // empty and are handed to the window to fill.
  Fit(WrappedText(card, "Rules", 180, 38, {820, 230}), 24)->SetText(Translate("battleRules"));
  window->usernameText =
      Fit(Write(Place("Username", card, {0.5f, 0.5f}, {0, 20}, {800, 70}), "", 46, pal::goldLight), 24);
  window->statsText =
      Fit(Write(Place("Stats", card, {0.5f, 0.5f}, {0, -50}, {800, 70}), "", 40, pal::pearl), 22);
  GameObject* bet = Place("Bet", card, {0.5f, 0.5f}, {0, -140}, {440, 84});
  Picture(bet, "rounded:0.5", Alpha(pal::abyss, 0.5f));
  Fit(WriteKey(Place("Caption", bet, {0, 0.5f}, {130, 0}, {230, 70}), "battleBet", 38, pal::pearl), 20);
  Picture(Place("Coin", bet, {1, 0.5f}, {-150, 0}, {64, 64}), "coin", Color::white());
  // "5" is only the starting text; the field is passed on so that BattleWindow can write the
  // price.
  window->battlePriceText =
      Write(Place("Price", bet, {1, 0.5f}, {-70, 0}, {100, 70}), "5", 44, pal::goldLight);
  WideButton("MakeDeal", card, {0.5f, 0}, {0, 270}, {560, 140}, pal::gold, "battlePlay",
             Call(window, &BattleWindow::MakeDeal));
  window->leaderboardButton = WideButton("GetLeaderboard", card, {0.5f, 0}, {0, 105}, {560, 120}, pal::teal,
                                         "leaderboard", Call(window, &BattleWindow::GetLeaderboard));
  // Given the window itself, the close button needs no separate call, unlike the dictionary's.
  CornerCloseButton(window, card, "CloseButton");
}

void LeaveWindowTemplate(GameObject& root) {
  GameObject* card = BuildWindowCard(&root, {880, 780});
  auto* window = root.AddComponent<LeaveBattleWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "leaveBattleTitle", 290, 64);
  Fit(WrappedText(card, "Text", 120, 40, {780, 160}), 22)->SetText(Translate("leaveBattleText"));
  WideButton("QuitButton", card, {0.5f, 0}, {0, 340}, {560, 130}, pal::coral, "leaveBattle",
             Call(window, &LeaveBattleWindow::QuitButton));
  CloseButtonOf(window, card, "StayButton", "stayInBattle", -260);
  // Fully transparent and added after the card, so while active it lies over both buttons. The
  // window holds it to control when that happens.
  GameObject* block = Panel("BlockPanel", &root, Color::clear(), true);
  window->blockPanel = block;
}

void LeaderboardWindowTemplate(GameObject& root) {
  GameObject* card = BuildWindowCard(&root, {960, 1560});
  auto* window = root.AddComponent<LeaderboardWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "leaderboardTitle", 690, 64);
  GameObject* list = Place("Rows", card, {0.5f, 0.5f}, {0, -50}, {920, 1340});
  Picture(list, "rounded:0.06", Alpha(pal::abyss, 0.5f), true);
  // Rows must be added to the scroll's content and not to the list frame, so the content is what
  // the window gets as its root. Side padding of 10 leaves 900 of the frame's 920, enough for rows
  // 880 wide.
  GameObject* content = VerticalScroll(list, 10, 10, {10, 10, 10, 10}).content;
  window->root = content;
  CornerCloseButton(window, card, "CloseButton");
}

}  // namespace

void RegisterBattleScene() {
  // The battle borrows the crossword's art, input letters and word letters, so these registrations
  // are needed even if the crossword scene is never opened.
  RegisterGameSceneArt();
  RegisterInputLetter();
  RegisterCrossLetter();
  // The names must equal those used when the templates are instantiated. Coin and row take theirs
  // from the class that owns the constant, so only the window paths below are spelled out here.
  engine::Resources::RegisterTemplate(BattlePrize::kCoinTemplate, &BuildPrizeCoin);
  engine::Resources::RegisterTemplate(LeaderboardWindow::kRowTemplate, &BuildLeaderboardRow);
  engine::Resources::RegisterTemplate("Windows/Wins/battleWindow", &BattleWindowTemplate);
  engine::Resources::RegisterTemplate("Windows/Wins/leaveTheBattleWindow", &LeaveWindowTemplate);
  engine::Resources::RegisterTemplate("Windows/Wins/leaderboardWindow", &LeaderboardWindowTemplate);
  // The builder keeps no state, so each load of the scene makes a fresh set of objects.
  engine::Scenes().Register(kBattleScene, [](engine::Scene&) { BuildBattleScene(); });
}

BattleButton* BuildBattleButton(GameObject* canvas) {
  // As with the quit button, the handler starts empty and is attached once the BattleButton
  // component exists.
  GameObject* go =
      PictureButton("BattleButton", canvas, {1, 1}, {-130, -420}, {170, 170}, "orb", pal::coral, {});
  Fit(WriteKey(Place("Versus", go, {0.5f, 0.5f}, {0, 14}, {130, 100}), "versus", 64, pal::pearl), 30);
  GameObject* label = Place("Label", go, {0.5f, 0}, {0, -14}, {240, 56});
  Picture(label, "rounded:0.5", pal::navy);
  Fit(WriteKey(Cover("Text", label, 6), "battle", 36, pal::pearl), 20);
  auto* button = go->AddComponent<BattleButton>();
  Clickable(go, Call(button, &BattleButton::PressBattleButton));

  // BattleController finds this listener through LobbyListener::Instance() to pause and resume it,
  // so no reference has to be passed on.
  auto* lobby = canvas->AddComponent<LobbyListener>();
  (void)lobby;
  // The notice waits off the left edge; a new lobby game slides it in for a few seconds.
  GameObject* notice = Place("ListenerDuelButton", canvas, {0, 1}, {-260, -920}, {500, 150});
  Picture(notice, "card:0.3", pal::navy, true);
  auto* mover = notice->AddComponent<UIAnimation::UIMove>();
  mover->animatedTransform = notice;
  mover->translateVector = {520, 0, 0};
  // Tells the mover that the notice now stands at the start of its path, so the forward move is
  // the one that brings it in.
  mover->atTheStart = true;
  // outBack overshoots slightly on arrival, and inBack draws back a little before leaving; the way
  // out is the quicker one, 0.35 against 0.45.
  mover->forwardSettings = {engine::Ease::outBack, 0.45f, 0, false};
  mover->backwardSettings = {engine::Ease::inBack, 0.35f, 0, false};
  auto* duel = notice->AddComponent<ListenerDuelButton>();
  duel->uiMover = mover;
  GameObject* message = Cover("Message", notice, 14);
  // The group sits on the message alone, so the text can fade without fading the card behind it.
  duel->messageCanvasGroup = message->AddComponent<engine::CanvasGroup>();
  Fit(WriteKey(message, "lobbyNotice", 38, pal::goldLight), 20);
  Clickable(notice, Call(duel, &ListenerDuelButton::PressDuelButton));
  return button;
}

}  // namespace tg
