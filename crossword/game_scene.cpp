#include "crossword/game_scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/develop_mode_listener.h"
#include "core/game_manager.h"
#include "core/game_prices_settings.h"
#include "core/hub_parts.h"
#include "core/proxy.h"
#include "core/wallet.h"
#include "core/wallet_listener.h"
#include "crossword/button_animation.h"
#include "crossword/combo_controller.h"
#include "crossword/combo_text.h"
#include "crossword/controll_banner_height.h"
#include "crossword/cross_controller.h"
#include "crossword/debug_hot_keys.h"
#include "crossword/dictionary_button.h"
#include "crossword/dictionary_win.h"
#include "crossword/find_in_scene.h"
#include "crossword/found_words_layout.h"
#include "crossword/game_complete_panel.h"
#include "crossword/game_scene_controller.h"
#include "crossword/grid_fitter.h"
#include "crossword/grid_words_effects.h"
#include "crossword/help_window.h"
#include "crossword/hints_tip.h"
#include "crossword/input_letters.h"
#include "crossword/input_word_strip.h"
#include "crossword/letter.h"
#include "crossword/level_complete_results_controller.h"
#include "crossword/level_num_listener.h"
#include "crossword/overview_game.h"
#include "crossword/player_input.h"
#include "crossword/rewarded_gift_button.h"
#include "crossword/rocket_button.h"
#include "crossword/rocket_runner.h"
#include "crossword/settings_panel.h"
#include "crossword/shuffle_button.h"
#include "crossword/stuck_word_hint.h"
#include "crossword/target_hint.h"
#include "crossword/timer_booster.h"
#include "crossword/tutorial_build.h"
#include "engine/art/palette.h"
#include "engine/core/context_slot.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "meta/boosters.h"
#include "meta/gift.h"
#include "ui/coin_adder.h"
#include "ui/delay_executor.h"
#include "ui/develop_panel.h"
#include "ui/fly_to_transform.h"
#include "ui/flying_player.h"
#include "ui/options_panel.h"
#include "ui/options_screen.h"
#include "ui/simple_floating.h"
#include "ui/sound_manager.h"
#include "ui/ui_animator.h"
#include "ui/ui_build.h"
#include "ui/ui_particles.h"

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

constexpr const char* kFoundButtonName = "ButtonExists";
constexpr const char* kFoundExistLinePath = "Crossword/foundExistLine";
constexpr const char* kCoinFlyPath = "Crossword/coinFly";

// The layout in canvas units of the 1080 x 1920 reference; each edge group keeps to its screen edge.
namespace layout {
constexpr float kTopBarY = -96;      // from the top edge
constexpr float kBoardTop = 215;     // free area of the board: from the top edge ...
constexpr float kBoardBottom = 905;  // ... down to this far above the bottom edge
constexpr float kBoardSide = 44;     // and this far from either side
constexpr float kWordRowY = 835;     // typed-word row, above the bottom edge
constexpr float kWheelY = 440;       // wheel centre, above the bottom edge
constexpr float kWheelSize = 590;
constexpr float kWheelLetterScale = 2.5f;  // 80 units x 2.5: the letters' circle has a radius of 200
constexpr float kStripScale = 3.2f;        // the strip's 30 units a letter to the row's 96
constexpr float kSideButtonX = 425;        // hint and shuffle buttons, either side of the wheel centre
constexpr float kSideButton = 138;
constexpr float kSideButtonStep = 200;  // between the buttons of one side
constexpr float kBoosterY = 80;         // booster buttons in the bottom corners, below the wheel
constexpr Vector2 kBooster{290, 104};
constexpr float kBoosterSlide = kBooster.x + 30;  // from off its edge to its place
constexpr int kGridStartSize = 180;               // the board's first cell size; the fitter shrinks it to fit
}  // namespace layout

// What the builder hands from the layout to the wiring.
struct Parts {
  GameObject* canvas = nullptr;
  GameObject* controller = nullptr;  // the crossword controller's object
  GameObject* gameElements = nullptr;
  GameObject* grid = nullptr;
  GameObject* leftUpCorner = nullptr;
  GameObject* rightBottomCorner = nullptr;
  GameObject* wordStrip = nullptr;
  GameObject* wordGrid = nullptr;
  GameObject* wheel = nullptr;
  GameObject* wheelImage = nullptr;
  GameObject* letterCenter = nullptr;
  GameObject* wheelBlock = nullptr;
  GameObject* chooseOnCircleBlock = nullptr;
  GameObject* chooseOnFieldBlock = nullptr;
  GameObject* swipeBlock = nullptr;
  GameObject* chooseAnyLetterText = nullptr;
  GameObject* buttonsPanel = nullptr;
  GameObject* buttonShuffle = nullptr;
  GameObject* buttonRocket = nullptr;
  GameObject* buttonTarget = nullptr;
  GameObject* buttonHelp = nullptr;
  GameObject* buttonExists = nullptr;
  GameObject* buttonDictionary = nullptr;
  GameObject* coins = nullptr;  // the top bar's coin counter
  GameObject* buttonSettings = nullptr;
  GameObject* buttonHome = nullptr;
  GameObject* buttonNext = nullptr;
  GameObject* winPanel = nullptr;
  GameObject* foundExistPanel = nullptr;
  GameObject* foundExistContent = nullptr;
  Text* foundWordsCounter = nullptr;
  GameObject* effects = nullptr;
  GameObject* flightLayer = nullptr;  // the hint rockets and the target flag, above the board
  GameObject* boosters = nullptr;
  GameObject* boosterX2 = nullptr;
  RewardedGiftButton* rewardedGift = nullptr;
  UIParticles* sparkles = nullptr;
  UIParticles* trail = nullptr;
  GameObject* blockPanel = nullptr;
  GameObject* gameCompletePanel = nullptr;
  Text* levelNum = nullptr;
};

void TopBar(Parts& p) {
  GameObject* bar = p.canvas;
  p.buttonHome =
      RoundButton("ButtonHome", bar, {0, 1}, {96, layout::kTopBarY}, 124, pal::teal, "icon-home", {});
  GameObject* caption = Place("LevelNum", bar, {0.5f, 1}, {0, layout::kTopBarY}, {360, 120});
  p.levelNum = Fit(Write(caption, "", 56, pal::pearl), 30);

  GameObject* coins = Place("Coins", bar, {1, 1}, {-170, layout::kTopBarY}, {260, 92});
  p.coins = coins;
  Picture(coins, "rounded:0.5", Alpha(pal::abyss, 0.55f), true);  // its tap opens the coins' info
  Picture(Place("Icon", coins, {0, 0.5f}, {46, 0}, {72, 72}), "coin", Color::white());
  GameObject* amount = Cover("Amount", coins);
  amount->transform().SetOffsetMin({92, 0});
  Text* amountText = Write(amount, "0", 44, pal::goldLight, true, TextAnchor::MiddleLeft);
  auto* wallet = coins->AddComponent<IntWalletListener>();
  wallet->walletItem = WalletItem::Coins;
  wallet->text = amountText;
  Clickable(coins, Call(wallet, &IntWalletListener::ShowInfo));

  p.buttonSettings =
      RoundButton("ButtonSettings", bar, {0, 1}, {246, layout::kTopBarY}, 124, pal::teal, "icon-gear", {});
}

void Board(Parts& p) {
  GameObject* area = Cover("BoardArea", p.gameElements);
  area->transform().SetOffsetMin({layout::kBoardSide, layout::kBoardBottom});
  area->transform().SetOffsetMax({-layout::kBoardSide, -layout::kBoardTop});
  // The fitter shrinks the cells until the first lies below the upper marker and the last left of the
  // lower one; the grid is centred, so that bounds the board on every side.
  p.leftUpCorner = Place("LeftUpCorner", area, {0, 1}, {0, 0}, {0, 0});
  p.rightBottomCorner = Place("RightBottomCorner", area, {1, 0}, {0, 0}, {0, 0});
  p.grid = Cover("Grid", area);
  auto* grid = p.grid->AddComponent<engine::GridLayoutGroup>();
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(1);
  grid->SetCellSize({layout::kGridStartSize, layout::kGridStartSize});
  grid->SetSpacing({10, 10});
  grid->SetChildAlignment(TextAnchor::MiddleCenter);
}

void WordRow(Parts& p) {
  // The strip behind the typed word grows by its own small unit a letter; its scale takes that unit to
  // the typed letters' pitch.
  p.wordStrip =
      Place("WordStrip", p.gameElements, {0.5f, 0}, {0, layout::kWordRowY}, {0, 112 / layout::kStripScale});
  p.wordStrip->transform().SetLocalScale({layout::kStripScale, layout::kStripScale, 1});
  Picture(p.wordStrip, "rounded:0.5", Alpha(pal::abyss, 0.5f));
  p.wordStrip->AddComponent<engine::CanvasGroup>()->alpha = 0;
  p.wordGrid = Place("WordGrid", p.gameElements, {0.5f, 0}, {0, layout::kWordRowY}, {1000, 104});
  auto* row = p.wordGrid->AddComponent<engine::GridLayoutGroup>();
  row->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  row->SetConstraintCount(1);
  row->SetCellSize({90, 90});
  row->SetSpacing({6, 0});
  row->SetChildAlignment(TextAnchor::MiddleCenter);
}

// A transparent or dimming blocker over `parent`, hidden until its mode needs it.
GameObject* Blocker(const std::string& name, GameObject* parent, Color color) {
  GameObject* go = Panel(name, parent, color, true);
  go->SetActive(false);
  return go;
}

void Wheel(Parts& p) {
  LetterWheelParts wheel = BuildLetterWheel(p.gameElements, layout::kWheelY, layout::kWordRowY);
  p.swipeBlock = wheel.swipeBlock;
  p.chooseOnCircleBlock = wheel.chooseOnCircleBlock;
  p.chooseAnyLetterText = wheel.chooseAnyLetterText;
  p.wheelImage = wheel.wheelImage;
  p.wheel = wheel.wheel;
  p.trail = wheel.trail;
  p.letterCenter = wheel.letterCenter;
  p.wheelBlock = wheel.wheelBlock;
}

void SideButtons(Parts& p) {
  p.buttonsPanel = Cover("ButtonsPanel", p.gameElements);
  const float x = layout::kSideButtonX, y = layout::kWheelY, s = layout::kSideButton;
  const float step = layout::kSideButtonStep;
  const Vector2 bottom{0.5f, 0};
  p.buttonExists =
      RoundButton(kFoundButtonName, p.buttonsPanel, bottom, {-x, y + step}, s, pal::navy, "star", {});
  p.buttonShuffle =
      RoundButton("ButtonShuffle", p.buttonsPanel, bottom, {-x, y}, s, pal::teal, "icon-shuffle", {});
  p.buttonDictionary =
      RoundButton("ButtonDictionary", p.buttonsPanel, bottom, {-x, y - step}, s, pal::navy, "icon-book", {});
  p.buttonHelp =
      RoundButton("OpenHelpWindow", p.buttonsPanel, bottom, {x, y + step}, s, pal::teal, "icon-bulb", {});
  p.buttonRocket = RoundButton("ButtonRocket", p.buttonsPanel, bottom, {x, y}, s, pal::navy, "rocket", {});
  p.buttonTarget =
      RoundButton("ButtonTarget", p.buttonsPanel, bottom, {x, y - step}, s, pal::navy, "target", {});
}

// Shown at the win: the board's congratulation and, once the result window has gone, its Next button.
void WinPanel(Parts& p) {
  p.winPanel = Cover("WinPanel", p.canvas);
  GameObject* banner = Place("Banner", p.winPanel, {0.5f, 0.5f}, {0, 260}, {760, 200});
  Picture(banner, "card:0.4", pal::gold);
  Fit(Write(Cover("Label", banner, 26), Translate("levelComplete"), 72, pal::ink), 32);
  for (float x : {-300.f, 300.f})
    Picture(Place("Star", banner, {0.5f, 1}, {x, 10}, {110, 110}), "star", Color::white());
  p.buttonNext = WideButton("ButtonNext", p.winPanel, {0.5f, 0}, {0, layout::kWheelY}, {520, 170}, pal::coral,
                            "next", {});
  p.buttonNext->transform().SetLocalScale({0, 0, 1});
  p.winPanel->SetActive(false);
}

void FoundExistPanel(Parts& p) {
  p.foundExistPanel = Cover("FoundExistPanel", p.canvas);
  GameObject* dim = Panel("Dim", p.foundExistPanel, Alpha(pal::abyss, 0.7f), true);
  std::function<void()> hide = Call(p.foundExistPanel, &GameObject::SetActive, false);
  Clickable(dim, hide);
  GameObject* card = Place("Card", p.foundExistPanel, {0.5f, 0.5f}, {0, 80}, {860, 1080});
  Picture(card, "card:0.12", pal::sandLight, true);
  Fit(Write(Place("Title", card, {0.5f, 1}, {-40, -90}, {640, 100}), Translate("foundWordsTitle"), 60,
            pal::ink),
      30);
  GameObject* counter = Place("FoundWordsCounter", card, {1, 1}, {-90, -90}, {96, 96});
  Picture(counter, "circle", pal::gold);
  p.foundWordsCounter = Write(Cover("Count", counter), "0", 48, pal::ink);
  p.foundExistContent = Cover("FoundExistContent", card);
  p.foundExistContent->transform().SetOffsetMin({60, 200});
  p.foundExistContent->transform().SetOffsetMax({-60, -170});
  auto* list = p.foundExistContent->AddComponent<engine::GridLayoutGroup>();
  list->SetCellSize(kFoundWordsLine);
  list->SetSpacing(kFoundWordsSpacing);
  list->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  list->SetConstraintCount(1);
  list->SetChildAlignment(TextAnchor::UpperCenter);
  WideButton("CloseButton", card, {0.5f, 0}, {0, 110}, {420, 130}, pal::coral, "close", hide);
  GameManager::Parts().AddNoAdsOfferPanel(
      *Place("OfferSlot", p.foundExistPanel, {0.5f, 0.5f}, {0, -560}, {860, 150}),
      NoAdsPlace::foundWordsPanel);
  p.foundExistPanel->SetActive(false);
}

// A "+N" that shows while coins arrive and rests hidden between rewards.
CoinAdder* PlusCounter(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset) {
  GameObject* plus = Place(name, parent, anchor, offset, {180, 80});
  auto* group = plus->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  auto* adder = plus->AddComponent<CoinAdder>();
  adder->canvasGroup = group;
  adder->amountText = Write(plus, "+1", 52, pal::goldLight);
  plus->SetActive(false);
  return adder;
}

// The "+N" beside the found-words button while secret-word coins arrive.
void CoinCounter(Parts& p) {
  PlusCounter("CoinAdder", p.canvas, {0.5f, 0}, {-layout::kSideButtonX + 120, layout::kWheelY + 300});
}

// One line of the found-secret-words list: its first child shows the word.
void BuildFoundExistLine(GameObject& root) {
  root.transform().SetSizeDelta(kFoundWordsLine);
  Picture(&root, "rounded:0.5", Alpha(pal::teal, 0.9f));
  Fit(Write(Cover("Word", &root), "", 46, pal::pearl), 24);  // narrower in two or three columns
}

void CoinRow(GameObject* root, int n) {
  for (int i = 0; i < n; ++i)
    Picture(Place("Coin", root, {0.5f, 0.5f}, {(i - (n - 1) * 0.5f) * 40.f, 0}, {84, 84}), "coin",
            Color::white());
}

// Coins that set off from `coins` and fly to `target` one after another. They were credited when
// earned: a landing coin only steps `adder` (onLand), the last one finishes it.
FlyingPlayer* CoinFlight(GameObject& root, GameObject* coins, GameObject* target,
                         engine::Ref<CoinAdder> adder, std::function<void(CoinAdder&)> onLand) {
  auto* player = root.AddComponent<FlyingPlayer>();
  player->objectsRoot = coins;
  GameObject* flight = GameObject::Create("Fly", &root);
  auto* fly = flight->AddComponent<FlyToTransform>();
  fly->target = target;
  fly->time = 0.6f;
  fly->pauseStep = 0.12f;
  fly->tweenType = engine::Ease::inBack;
  player->flyingAnimators.push_back({0, flight});
  fly->onElementComplete.Add(fly, [adder, onLand = std::move(onLand)] {
    if (CoinAdder* a = adder.get()) onLand(*a);
    if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::coinDrop);
  });
  fly->onComplete.Add(fly, [adder] {
    if (CoinAdder* a = adder.get()) a->Finish();
  });
  return player;
}

// The coins of a new secret word: they set off from the typed word, fly to the found-words button and are
// credited there, one coin each.
void BuildCoinFly(GameObject& root) {
  Stretch(&root);
  GameObject* coins = Place("Coins", &root, {0.5f, 0}, {0, layout::kWordRowY}, {0, 0});
  FlyingPlayer* player = CoinFlight(root, coins, GameObject::Find(kFoundButtonName),
                                    engine::Ref<CoinAdder>(FindInActiveScene<CoinAdder>()), [](CoinAdder& a) {
                                      a.Add(1);
                                      a.UpdateWallet();
                                    });
  // As many coins as a secret word pays, made when the effect starts unless its caller made them.
  engine::Ref<GameObject> coinsRef(coins);
  player->onPreStart.Add(player, [coinsRef] {
    GameObject* root = coinsRef.get();
    if (root && root->childCount() == 0) CoinRow(root, CrossController::SecretWordCoins());
  });
}

// The rewarded gift's coins: credited when the video ended, they fly from the screen's middle to the
// coin counter, whose "+N" steps up with each.
void GiftCoinFlight(Parts& p) {
  Gift* gift = p.rewardedGift ? p.rewardedGift->gift.get() : nullptr;
  if (!gift) return;
  gift->coinAdder = PlusCounter("GiftCoinAdder", p.canvas, {1, 1}, {-170, layout::kTopBarY - 100});
  auto* player = gift->gameObject()->AddComponent<DelayExecutor>();
  gift->giftPlayer = player;
  engine::Ref<GameObject> effects(p.effects), target(p.coins);
  engine::Ref<Gift> giftRef(gift);
  player->events.Add(player, [effects, target, giftRef] {
    GameObject* parent = effects.get();
    Gift* g = giftRef.get();
    if (!g) return;
    // No flight: the play still ends, so the next prize is not refused as one still playing.
    if (!parent) {
      if (CoinAdder* a = g->coinAdder.get()) a->Finish();
      return;
    }
    GameObject* root = Cover("GiftCoinFly", parent);
    GameObject* coins = Place("GiftCoins", root, {0.5f, 0.5f}, {}, {0, 0});
    CoinRow(coins, std::max(1, g->elementsAmountCoins));
    FlyingPlayer* flight =
        CoinFlight(*root, coins, target.get(), g->coinAdder, [](CoinAdder& a) { a.AddStep(); });
    engine::Ref<GameObject> rootRef(root);
    flight->OnComplete = [rootRef] {
      if (GameObject* r = rootRef.get()) engine::Destroy(r);
    };
    flight->Play();
  });
}

void ComboTextObject(Parts& p, ComboController* combo) {
  // Where the typed word was: the letters have just flown to the board.
  GameObject* root = Place("ComboText", p.canvas, {0.5f, 0}, {0, layout::kWordRowY}, {640, 150});
  auto* group = root->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  auto* floating = root->AddComponent<SimpleFloating>();
  floating->posAmplitude = {6, 10, 0};
  floating->rotAmplitude = {0, 0, 4};
  auto* text = root->AddComponent<ComboText>();
  text->comboController = combo;
  text->canvasGroup = group;
  text->simpleFloating = floating;
  text->comboText = Write(Place("Combo", root, {0.5f, 0.5f}, {-70, 0}, {380, 130}), "", 76, pal::goldLight);
  text->amountText = Write(Place("Amount", root, {0.5f, 0.5f}, {190, 0}, {200, 130}), "", 84, pal::coral);
}

void GameCompletePanelObject(Parts& p) {
  p.gameCompletePanel = Cover("GameCompletePanel", p.canvas);
  auto* panel = p.gameCompletePanel->AddComponent<GameCompletePanel>();
  GameObject* visible = Panel("Panel", p.gameCompletePanel, Alpha(pal::abyss, 0.8f), true);
  GameObject* card = Place("Card", visible, {0.5f, 0.5f}, {0, 0}, {880, 900});
  Picture(card, "card:0.12", pal::sandLight, true);
  Picture(Place("Star", card, {0.5f, 1}, {0, 0}, {200, 200}), "star", Color::white());
  Fit(Write(Place("Title", card, {0.5f, 1}, {0, -200}, {780, 110}), Translate("gameCompleteTitle"), 64,
            pal::ink),
      30);
  Fit(Write(Place("Text", card, {0.5f, 0.5f}, {0, 40}, {760, 220}), Translate("gameCompleteText"), 42,
            pal::navy, false),
      24);
  WideButton("RateUsButton", card, {0.5f, 0}, {0, 270}, {560, 140}, pal::gold, "rateUs",
             Call(panel, &GameCompletePanel::RateUsButton));
  WideButton("CloseButton", card, {0.5f, 0}, {0, 110}, {560, 140}, pal::coral, "close",
             Call(panel, &GameCompletePanel::Close));
  visible->SetActive(false);
}

// The components of the crossword controller's object and the board, with their scene references.
CrossController* WireCrossword(Parts& p) {
  auto* input = p.controller->AddComponent<PlayerInput>();
  input->blockPanelForChooseLetterOnCircle = p.chooseOnCircleBlock;
  input->blockPanelForChooseLetterOnField = p.chooseOnFieldBlock;
  input->blockPanelTransparent = p.swipeBlock;
  input->chooseAnyLetterText = p.chooseAnyLetterText;
  input->ps = p.trail;
  auto* wheel = p.controller->AddComponent<InputLetters>();
  wheel->letterCenter = p.letterCenter;
  wheel->blockPanel = p.wheelBlock;
  wheel->playerInput = input;
  input->inputLetters = wheel;
  auto* strip = p.wordStrip->AddComponent<InputWordStrip>();
  strip->playerInput = input;
  strip->strip = p.wordStrip;
  strip->stripCanvasGroup = p.wordStrip->GetComponent<engine::CanvasGroup>();
  auto* shuffle = p.buttonShuffle->AddComponent<ShuffleButton>();
  shuffle->inputLetters = wheel;
  Clickable(p.buttonShuffle, Call(shuffle, &ShuffleButton::PressShuffleButton));

  auto* cross = p.controller->AddComponent<CrossController>();
  p.controller->AddComponent<DebugHotKeys>();
  CrossController::SceneRefs& refs = cross->scene;
  refs.gameElementsCanvasGroup = p.gameElements->GetComponent<engine::CanvasGroup>();
  refs.grid = p.grid->GetComponent<engine::GridLayoutGroup>();
  refs.wordGrid = p.wordGrid->GetComponent<engine::GridLayoutGroup>();
  refs.blockPanel = p.blockPanel;
  refs.foundExistLineTemplate = kFoundExistLinePath;
  refs.foundExistPanel = p.foundExistPanel;
  refs.foundExistContent = p.foundExistContent;
  refs.foundWordsCounter = p.foundWordsCounter;
  refs.buttonShuffle = p.buttonShuffle;
  refs.buttonRocket = p.buttonRocket;
  refs.buttonTarget = p.buttonTarget;
  refs.buttonExists = p.buttonExists;
  refs.buttonDictionary = p.buttonDictionary;
  refs.buttonSettings = p.buttonSettings;
  refs.buttonNext = p.buttonNext;
  refs.particles = {p.sparkles};
  refs.coinFlyTemplate = kCoinFlyPath;
  refs.coinFlyParent = p.effects;
  cross->inputLetters = wheel;
  cross->playerInput = input;
  input->crossController = cross;
  Clickable(p.buttonExists, Call(cross, &CrossController::OpenFoundWords));
  Clickable(p.buttonNext, Call(cross, &CrossController::NextButton));

  auto* effects = p.controller->AddComponent<GridWordsEffects>();
  effects->crossController = cross;
  effects->grid = p.grid->GetComponent<engine::GridLayoutGroup>();
  effects->wordGrid = p.wordGrid;
  effects->foundButton = p.buttonExists;
  effects->winPanel = p.winPanel;
  effects->inputCircle = p.wheel;
  effects->imageCircle = p.wheelImage;

  auto* fitter = p.grid->AddComponent<GridFitter>();
  fitter->grid = p.grid->GetComponent<engine::GridLayoutGroup>();
  fitter->leftUpCorner = p.leftUpCorner;
  fitter->rightBottomCorner = p.rightBottomCorner;
  fitter->startSize = layout::kGridStartSize;
  fitter->crossController = cross;

  // The side buttons answer a press with a small bounce, whatever they do.
  for (GameObject* b :
       {p.buttonRocket, p.buttonTarget, p.buttonHelp, p.buttonDictionary, p.buttonExists, p.buttonShuffle}) {
    auto* bounce = b->AddComponent<ButtonAnimation>();
    Clickable(b, Call(bounce, &ButtonAnimation::Animate));
  }
  return cross;
}

// The rewarded gift's box, off the screen's left edge until an offer slides it in; its mover.
engine::Ref<UIAnimation::UIMove> RewardedGiftBox(Parts& p) {
  const Vector2 size = layout::kBooster;
  GameObject* box = Place("RewardedGiftButton", p.boosters, {0, 0},
                          {-(size.x / 2 + 10), layout::kBoosterY + size.y + 40}, size);
  Picture(box, "rounded:0.5", Alpha(pal::deepNavy, 0.9f), true);
  Picture(Place("Icon", box, {0, 0.5f}, {size.y / 2, 4}, {size.y - 8, size.y - 8}), "gift", Color::white());
  GameObject* time = Cover("Time", box);
  time->transform().SetOffsetMin({size.y + 4, 0});
  auto* mover = box->AddComponent<UIAnimation::UIMove>();
  mover->animatedTransform = box;
  mover->forwardSettings = {engine::Ease::outBack, 0.45f, 0, false};
  mover->backwardSettings = {engine::Ease::inBack, 0.35f, 0, false};
  auto* button = box->AddComponent<RewardedGiftButton>();
  button->timerText = Fit(Write(time, "01:00", 42, pal::pearl), 24);
  button->buttonMover = mover;
  button->gift = box->AddComponent<Gift>();
  Clickable(box, Call(button, &RewardedGiftButton::OnButtonPressed));
  p.rewardedGift = button;
  return engine::Ref<UIAnimation::UIMove>(mover);
}

// The timer buttons of the two boosters wait off the screen's bottom corners, x2 left and the discount
// right; each slides in while its booster runs and shows what it does when pressed.
void BoosterButtons(Parts& p) {
  struct Face {
    Boosters::BoosterType type;
    const char* name;
    const char* label;
    const char* hintKey;
  };
  struct Side {
    float anchor;  // of the screen's width
    float out;     // the direction off the screen
  };
  const Face faces[] = {{Boosters::BoosterType::x2, "BoosterX2", "x2", "boosterX2Hint"},
                        {Boosters::BoosterType::discount, "BoosterDiscount", "%", "boosterDiscountHint"}};
  const Side sides[] = {{0, -1}, {1, 1}};
  p.boosters = Cover("Boosters", p.canvas);
  // Woken once the canvas has its place on the screen: the slides start from where the buttons are then.
  p.boosters->SetActive(false);
  struct Slide {
    engine::Ref<UIAnimation::UIMove> mover;
    float direction;
  };
  std::vector<Slide> slides;
  for (int i = 0; i < 2; ++i) {
    const Face& face = faces[i];
    const Side side = sides[i];
    const Vector2 size = layout::kBooster;
    GameObject* button = Place(face.name, p.boosters, {side.anchor, 0},
                               {side.out * (size.x / 2 + 10), layout::kBoosterY}, size);
    Picture(button, "rounded:0.5", Alpha(pal::deepNavy, 0.9f), true);
    GameObject* icon = Place("Icon", button, {0, 0.5f}, {size.y / 2, 0}, {size.y - 12, size.y - 12});
    Picture(icon, "circle", pal::gold);
    Write(Cover("Label", icon), face.label, 44, pal::ink);
    GameObject* time = Cover("Time", button);
    time->transform().SetOffsetMin({size.y + 4, 0});
    Text* timerText = Fit(Write(time, "00:00", 42, pal::pearl), 24);
    GameObject* hint = Place("Hint", button, {0.5f, 1}, {-side.out * 80, 80}, {460, 120});
    auto* bubble = hint->AddComponent<engine::CanvasGroup>();
    bubble->blocksRaycasts = false;
    Picture(hint, "card:0.4", pal::sandLight);
    Fit(Write(Cover("Text", hint, 14), Translate(face.hintKey), 36, pal::ink, false), 20);
    hint->SetActive(false);

    auto* mover = button->AddComponent<UIAnimation::UIMove>();
    mover->animatedTransform = button;
    mover->forwardSettings = {engine::Ease::outBack, 0.45f, 0, false};
    mover->backwardSettings = {engine::Ease::inBack, 0.35f, 0, false};
    slides.push_back({engine::Ref<UIAnimation::UIMove>(mover), -side.out});
    auto* booster = button->AddComponent<TimerBooster>();
    booster->boosterType = face.type;
    booster->timerText = timerText;
    booster->buttonMover = mover;
    booster->hintCanvasGroup = bubble;
    Clickable(button, Call(booster, &TimerBooster::ShowHint));
    if (face.type == Boosters::BoosterType::x2) p.boosterX2 = button;
  }
  slides.push_back({RewardedGiftBox(p), 1});
  auto* canvas = p.canvas->GetComponent<engine::Canvas>();
  engine::Tween::DelayedCall(
      0.1,
      [root = engine::Ref<GameObject>(p.boosters), canvas = engine::Ref<engine::Canvas>(canvas), slides] {
        engine::Canvas* c = canvas.get();
        GameObject* r = root.get();
        if (!c || !r) return;
        // The slide is in world units: screen pixels.
        for (const Slide& slide : slides)
          if (UIAnimation::UIMove* mover = slide.mover.get())
            mover->translateVector = {slide.direction * layout::kBoosterSlide * c->scaleFactor(), 0, 0};
        r->SetActive(true);
      },
      true, canvas);
}

// The hint buttons with their rockets, the hint panel and its opener, the stuck nudge, the dictionary, the
// hint tip and the explanation overlays.
void Hints(Parts& p, CrossController* cross) {
  RocketRunner* rockets = BuildRocketRunner(p.buttonRocket, p.flightLayer, cross);
  BuildRocketButton(p.buttonRocket, cross, rockets);
  RocketRunner* targets = BuildRocketRunner(p.buttonTarget, p.flightLayer, cross);
  BuildTargetHint(p.buttonTarget, p.flightLayer, cross, targets);
  BuildStuckWordHint(p.controller, cross, p.buttonRocket, p.buttonTarget);

  HelpWindow* help = BuildHelpWindow(p.controller, p.canvas);
  Clickable(p.buttonHelp, Call(help, &HelpWindow::OpenHelpWindow));

  auto* dictionary = p.buttonDictionary->AddComponent<DictionaryButton>();
  Clickable(p.buttonDictionary, Call(dictionary, &DictionaryButton::OpenDictionaryWindow));

  BuildHintsTip(p.canvas);
  OverviewButtons explained;
  explained.rocket = p.buttonRocket;
  explained.target = p.buttonTarget;
  explained.dict = p.buttonDictionary;
  explained.foundWords = p.buttonExists;
  explained.boosters = p.boosterX2;
  BuildOverviewGame(p.canvas, explained);
}

// The hidden code pad over the level caption toggles developer mode; in that mode the keypad starts the
// boosters and a button under the coins opens the test panel (built later, over the rest).
SettingsPanel* DeveloperAids(Parts& p) {
  auto* develop = p.controller->AddComponent<DevelopPanel>();
  develop->startBooster = [](const char* type) {
    const auto booster =
        std::string_view(type) == "x2" ? Boosters::BoosterType::x2 : Boosters::BoosterType::discount;
    Boosters::StartNewBooster(booster, GiftType::none);
  };
  constexpr int kCodeKeys = 5;
  constexpr float kCodeKey = 72;
  for (int i = 1; i <= kCodeKeys; ++i) {
    const std::string id = std::to_string(i);
    PictureButton("DevelopCode" + id, p.canvas, {0.5f, 1},
                  {(i - (kCodeKeys + 1) / 2.f) * kCodeKey, layout::kTopBarY}, {kCodeKey, 120}, "",
                  Color::clear(), Call(develop, &DevelopPanel::GetSecretButton, id));
  }

  auto* settings = p.controller->AddComponent<SettingsPanel>();
  GameObject* opener = RoundButton("OpenSettingsPanel", p.canvas, {1, 1}, {-96, layout::kTopBarY - 130}, 100,
                                   pal::coralDeep, "icon-gear", Call(settings, &SettingsPanel::OpenSettings));
  ShowOnlyInDevelopMode(*opener);
  return settings;
}

// A button of the developers' panel: a card with its translated caption.
GameObject* DevButton(GameObject* parent, const std::string& name, const std::string& key, Color tint,
                      std::function<void()> onClick) {
  GameObject* go =
      PictureButton(name, parent, {0.5f, 0.5f}, {0, 0}, {300, 100}, "card:0.45", tint, std::move(onClick));
  Fit(Write(Cover("Label", go, 10), Translate(key), 28, pal::pearl), 18);
  return go;
}

// The level chooser: the number between its steps, a slider over every level, and the jump and the win.
void LevelChooser(GameObject* card, SettingsPanel* settings) {
  GameObject* row = Place("Level", card, {0.5f, 1}, {0, -220}, {900, 130});
  Write(Cover("Label", PictureButton("Prev", row, {0, 0.5f}, {70, 0}, {110, 110}, "orb", pal::teal,
                                     Call(settings, &SettingsPanel::Prev))),
        "<", 60, pal::pearl);
  settings->levelNumber =
      Write(Place("LevelNumber", row, {0.5f, 0.5f}, {0, 0}, {300, 120}), "1", 72, pal::goldLight);
  Write(Cover("Label", PictureButton("Next", row, {1, 0.5f}, {-70, 0}, {110, 110}, "orb", pal::teal,
                                     Call(settings, &SettingsPanel::Next))),
        ">", 60, pal::pearl);

  GameObject* track = Place("Slider", card, {0.5f, 1}, {0, -330}, {820, 56});
  Picture(track, "rounded:0.5", Alpha(pal::abyss, 0.55f), true);
  auto* slider = track->AddComponent<engine::Slider>();
  GameObject* fill = Cover("Fill", track, 8);
  Picture(fill, "rounded:0.5", pal::teal);
  GameObject* handleArea = Cover("HandleArea", track);
  GameObject* handle = Place("Handle", handleArea, {0, 0.5f}, {0, 0}, {76, 76});
  Picture(handle, "orb", pal::gold);
  slider->SetFillRect(&fill->transform());
  slider->SetHandleRect(&handle->transform());
  slider->SetWholeNumbers(true);
  slider->onValueChanged.Add(settings, [settings](float) { settings->Slider(); });
  settings->slider = slider;

  GameObject* actions = Place("LevelActions", card, {0.5f, 1}, {0, -450}, {940, 110});
  auto* layout = actions->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(20);
  layout->SetChildAlignment(TextAnchor::MiddleCenter);
  for (auto [name, key, method] :
       {std::tuple{"StartGameInLevel", "devStartLevel", &SettingsPanel::StartGameInLevel},
        std::tuple{"CompleteCurrent", "devCompleteLevel", &SettingsPanel::CompleteCurrent}})
    DevButton(actions, name, key, pal::teal, Call(settings, method))->transform().SetSizeDelta({440, 110});
}

// The developers' test panel: the level chooser over a grid of every test operation.
void DevelopSettings(Parts& p, SettingsPanel* settings) {
  GameObject* panel = Panel("SettingsPanel", p.canvas, Alpha(pal::abyss, 0.7f), true);
  settings->mainPanel = panel;
  GameObject* card = Place("Card", panel, {0.5f, 0.5f}, {0, -20}, {1020, 1680});
  Picture(card, "card:0.06", pal::deepNavy, true);
  Fit(WriteKey(Place("Title", card, {0.5f, 1}, {0, -90}, {760, 100}), "devPanelTitle", 56, pal::pearl), 30);
  LevelChooser(card, settings);

  GameObject* grid = Place("Buttons", card, {0.5f, 1}, {0, -1040}, {960, 1000});
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  layout->SetCellSize({300, 100});
  layout->SetSpacing({16, 16});
  layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  layout->SetConstraintCount(3);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  using S = SettingsPanel;
  struct Entry {
    const char* name;
    const char* key;
    Color tint;
    void (S::*method)();
  };
  const Entry entries[] = {
      {"AddCoins", "devAddCoins", pal::gold, &S::AddCoins},
      {"AddRockets", "devAddRockets", pal::gold, &S::AddRockets},
      {"AddFish", "devAddFish", pal::gold, &S::AddFish},
      {"ResetFishTimers", "devResetFishTimers", pal::navy, &S::ResetFishTimers},
      {"ResetSaves", "devResetSaves", pal::coralDeep, &S::ResetSaves},
      {"ResetRestoreOffAndQuit", "devRestoreOffQuit", pal::coralDeep, &S::ResetRestoreOffAndQuit},
      {"SkipRewardedButton", "devSkipRewarded", pal::navy, &S::SkipRewardedButton},
      {"RestorePurchasesButton", "devRestorePurchases", pal::navy, &S::RestorePurchasesButton},
      {"SwitchDisableInterstitial", "devDisableInterstitial", pal::navy, &S::SwitchDisableInterstitial},
      {"UseTestPush", "devUseTestPush", pal::navy, &S::UseTestPush},
      {"YoomoneySandbox", "devPaymentSandbox", pal::navy, &S::YoomoneySandbox},
      {"SwitchApplovinDebugger", "devAdDebugger", pal::navy, &S::SwitchApplovinDebugger},
      {"DragWordGameButton", "dragWordTitle", pal::teal, &S::DragWordGameButton},
      {"InputWindowButton", "inputWindowTitle", pal::teal, &S::InputWindowButton},
      {"SharkGameButton", "piratesTitle", pal::teal, &S::SharkGameButton},
      {"DesignCrossButton", "devDesigner", pal::teal, &S::DesignCrossButton},
      {"GenCrossScene", "devGenerator", pal::teal, &S::GenCrossScene},
      {"OpenMap", "mapTitle", pal::teal, &S::OpenMap},
      {"PrintGameSettings", "devPrintSettings", pal::navy, &S::PrintGameSettings},
      {"TurnConsole", "devConsole", pal::navy, &S::TurnConsole},
      {"GoToPlayMarket", "devStorePage", pal::navy, &S::GoToPlayMarket},
      {"PrintInstallReferrer", "devInstallReferrer", pal::navy, &S::PrintInstallReferrer},
  };
  for (const Entry& e : entries) {
    GameObject* button = DevButton(grid, e.name, e.key, e.tint, Call(settings, e.method));
    // The two toggles show their state after the caption.
    if (e.method == &S::SkipRewardedButton)
      settings->skipRewardedButtonText = button->GetComponentInChildren<Text>();
    if (e.method == &S::RestorePurchasesButton)
      settings->restorePurchaseButtonText = button->GetComponentInChildren<Text>();
  }
  WideButton("CloseButton", card, {0.5f, 0}, {0, 90}, {420, 120}, pal::coral, "close",
             Call(panel, &GameObject::SetActive, false));
  panel->SetActive(false);
}

using AddOnList = std::vector<std::pair<std::string, GameSceneAddOn>>;
AddOnList& AddOns() {
  return engine::PerContext<AddOnList>();
}

void BuildGameScene() {
  RegisterGameSceneArt();
  engine::Resources::RegisterTemplate(kFoundExistLinePath, &BuildFoundExistLine);
  engine::Resources::RegisterTemplate(kCoinFlyPath, &BuildCoinFly);
  RegisterLeagueCoreScoreWindow();
  RegisterDictionaryWin();
  RegisterCrossLetter();
  RegisterInputLetter();
  Parts p;
  p.canvas = Canvas("GameCanvas", 0);
  Backdrop(p.canvas);
  p.controller = GameObject::Create("CrossController", p.canvas);

  p.gameElements = Cover("GameElements", p.canvas);
  p.gameElements->AddComponent<engine::CanvasGroup>();
  Board(p);
  WordRow(p);
  SideButtons(p);
  Wheel(p);
  auto* clear = p.gameElements->AddComponent<ControllBannerHeight>();
  clear->generalPanel = p.gameElements;
  clear->wheelBottom = layout::kWheelY - layout::kWheelSize / 2;
  p.flightLayer = Cover("RocketLayer", p.canvas);
  // Choosing a board cell dims everything below the board.
  p.chooseOnFieldBlock = Blocker("BlockPanelChooseLetterOnField", p.gameElements, Alpha(pal::abyss, 0.6f));
  p.chooseOnFieldBlock->transform().SetAnchors({0, 0}, {1, 0});
  p.chooseOnFieldBlock->transform().SetPivot({0.5f, 0});
  p.chooseOnFieldBlock->transform().SetSizeDelta({0, layout::kBoardBottom - 20});
  p.chooseOnFieldBlock->transform().SetAnchoredPosition({0, 0});
  GameObject* chooseCell =
      Place("ChooseCellText", p.chooseOnFieldBlock, {0.5f, 0}, {0, layout::kWordRowY}, {900, 110});
  Fit(Write(chooseCell, Translate("chooseCellOnBoard"), 54, pal::goldLight), 28);
  TopBar(p);
  SettingsPanel* testPanel = DeveloperAids(p);
  BoosterButtons(p);
  // The caption lies under the win panel so the level-end dim covers it.
  auto* combo = p.controller->AddComponent<ComboController>();
  ComboTextObject(p, combo);
  WinPanel(p);
  FoundExistPanel(p);
  p.effects = Cover("Effects", p.canvas);  // the coin flights of secret words
  // Sparkles where a secret word turns into coins.
  p.sparkles =
      Place("Sparkles", p.canvas, {0.5f, 0}, {0, layout::kWordRowY}, {0, 0})->AddComponent<UIParticles>();
  p.sparkles->sprite = "star";
  p.sparkles->color = pal::goldLight;
  p.sparkles->rate = 90;
  p.sparkles->lifetime = 0.8f;
  p.sparkles->spread = 160;
  p.sparkles->size = 30;
  CoinCounter(p);
  GiftCoinFlight(p);  // after the secret words' counter, which their flight finds as the scene's first
  p.blockPanel = Panel("BlockPanel", p.canvas, Color::clear(), true);
  p.blockPanel->SetActive(false);
  GameCompletePanelObject(p);
  OptionsPanel* options = BuildOptionsScreen(p.canvas);
  Clickable(p.buttonSettings, Call(options, &OptionsPanel::Show));

  CrossController* cross = WireCrossword(p);
  p.rewardedGift->crossController = cross;
  Hints(p, cross);
  BuildTutorial(p.canvas, cross, cross->inputLetters.get());
  DevelopSettings(p, testPanel);
  // Over the hint panels and the tutorial: the input blocker of the level's transitions and the panels
  // that must never lie under them.
  for (GameObject* top : {p.blockPanel, p.gameCompletePanel, options->gameObject()}) top->SetAsLastSibling();

  auto* caption = p.levelNum->gameObject()->AddComponent<LevelNumListener>();
  caption->text = p.levelNum;
  caption->wrap = false;
  caption->updateByAction = true;

  auto* scene = p.controller->AddComponent<GameSceneController>();
  Clickable(p.buttonHome, Call(scene, &GameSceneController::HomeButton));

  for (const auto& [name, addOn] : AddOns()) addOn(*cross);
}

}  // namespace

// A round button with an icon (a sprite id).
GameObject* RoundButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                        float size, Color tint, const std::string& icon, std::function<void()> onClick) {
  GameObject* go = PictureButton(name, parent, anchor, offset, {size, size}, "orb", tint, std::move(onClick));
  Picture(Cover("Icon", go, size * 0.2f), icon, Color::white());
  return go;
}

// A wide button with a translated caption.
GameObject* WideButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset,
                       Vector2 size, Color tint, const std::string& key, std::function<void()> onClick) {
  GameObject* go = PictureButton(name, parent, anchor, offset, size, "card:0.45", tint, std::move(onClick));
  GameObject* label = Cover("Label", go, 24);
  label->transform().SetAnchoredPosition({0, size.y * 0.03f});
  Fit(Write(label, Translate(key), 58, pal::pearl), 28);
  return go;
}

// The sea: a deep gradient, light from the surface, rising bubbles and the sand far below.
void Backdrop(GameObject* canvas) {
  Picture(Cover("Background", canvas), "gradient:#148086:#07162B", Color::white());
  const float rays[][3] = {{-360, 12, 200}, {-40, 6, 130}, {280, -9, 240}, {470, -15, 100}};
  for (const auto& r : rays) {
    GameObject* ray = Place("Ray", canvas, {0.5f, 1}, {r[0], -700}, {r[2], 1600});
    ray->transform().SetLocalRotationZ(r[1]);
    Picture(ray, "gradient:#BFF5EC26:#BFF5EC00", Color::white());
  }
  const float bubbles[][3] = {{60, 1320, 26},  {112, 1390, 14},  {40, 1480, 18}, {1030, 1250, 22},
                              {990, 1330, 12}, {1045, 1420, 30}, {70, 980, 16},  {1010, 1010, 18}};
  for (const auto& b : bubbles)
    Picture(Place("Bubble", canvas, {0, 0}, {b[0], b[1]}, {b[2], b[2]}), "ring:0.14",
            Alpha(pal::pearl, 0.3f));
  Picture(Place("Sand", canvas, {0.5f, 0}, {-220, -150}, {1500, 380}), "rounded:0.5",
          Alpha(pal::sandDark, 0.85f));
  Picture(Place("Sand", canvas, {0.5f, 0}, {300, -175}, {1300, 380}), "rounded:0.5", Alpha(pal::sand, 0.9f));
  Picture(Place("Shell", canvas, {0, 0}, {120, 62}, {104, 96}), "shell", Color::white());
  GameObject* star = Place("SeaStar", canvas, {1, 0}, {-120, 52}, {84, 84});
  star->transform().SetLocalRotationZ(-18);
  Picture(star, "star", pal::coral);
}

LetterWheelParts BuildLetterWheel(GameObject* parent, float wheelY, float wordRowY) {
  const float size = layout::kWheelSize;
  LetterWheelParts w;
  // Below the wheel: a swipe keeps the buttons from taking the pointer, and choosing a wheel letter dims
  // everything else.
  w.swipeBlock = Blocker("BlockPanelTransparent", parent, Color::clear());
  w.chooseOnCircleBlock = Blocker("BlockPanelChooseLetterOnCircle", parent, Alpha(pal::abyss, 0.6f));
  w.chooseAnyLetterText = Place("ChooseAnyLetterText", parent, {0.5f, 0}, {0, wordRowY}, {900, 110});
  Fit(Write(w.chooseAnyLetterText, Translate("chooseAnyLetter"), 54, pal::goldLight), 28);
  w.chooseAnyLetterText->SetActive(false);

  w.wheelImage = Place("ImageCircle", parent, {0.5f, 0}, {0, wheelY}, {size, size});
  Picture(w.wheelImage, "circle", Alpha(pal::pearl, 0.16f));
  Picture(Cover("Rim", w.wheelImage), "ring:0.022", Alpha(pal::pearl, 0.4f));
  Picture(Cover("Glow", w.wheelImage, -18), "ring:0.03", Alpha(pal::seafoam, 0.35f));
  w.wheel = Place("InputCircle", parent, {0.5f, 0}, {0, wheelY}, {size, size});
  // The finger trail: a line of fading beads under the letters, left where the finger went.
  w.trail = Place("Trail", w.wheel, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<UIParticles>();
  w.trail->trail = true;
  w.trail->color = Alpha(pal::goldLight, 0.85f);
  w.trail->size = 54;
  w.trail->endScale = 0.3f;
  w.trail->lifetime = 0.4f;
  w.trail->speed = 0;
  w.trail->rate = 240;
  w.letterCenter = Place("LetterCenter", w.wheel, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The letters lie 80 units out in their holders; the centre's scale takes them to the rim.
  w.letterCenter->transform().SetLocalScale({layout::kWheelLetterScale, layout::kWheelLetterScale, 1});
  w.wheelBlock = Blocker("WheelBlockPanel", w.wheel, Color::clear());
  return w;
}

void AddGameSceneAddOn(const std::string& name, GameSceneAddOn addOn) {
  AddOnList& list = AddOns();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == name; });
  if (it != list.end()) {
    it->second = std::move(addOn);
  } else {
    list.emplace_back(name, std::move(addOn));
  }
}

void RegisterGameScene() {
  engine::Scenes().Register(kGameScene, [](engine::Scene&) { BuildGameScene(); });
}

}  // namespace tg
