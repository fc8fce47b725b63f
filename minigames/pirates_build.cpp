// The pirate game's window templates: the offer window with its three panels, and the full-screen battle
// (sky, sea, ship, cannon, life bar, found words, the letter circle, the bomb, the win panel, the
// tutorial), plus the main menu's button.
#include <functional>
#include <string>
#include <tuple>

#include "core/proxy.h"
#include "crossword/letter.h"
#include "crossword/letter_circle.h"
#include "crossword/letter_circle_build.h"
#include "crossword/letter_circle_letters.h"
#include "crossword/letter_circle_word.h"
#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/cannon_bomb.h"
#include "minigames/pirates_art.h"
#include "minigames/pirates_windows.h"
#include "minigames/shark_game_controller.h"
#include "ui/cards_content.h"
#include "ui/fly_to_transform_parabolic.h"
#include "ui/flying_object_gen.h"
#include "ui/flying_player.h"
#include "ui/shake_cam.h"
#include "ui/text_asset_by_language.h"
#include "ui/ui_build.h"
#include "ui/ui_particles.h"
#include "ui/window_card.h"

namespace tg {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace pal = engine::palette;
using namespace ui_build;

// These names tie the registration at the end of the file to the places that use the templates:
// the card list, the controller's hit fields and the coin generator. Changing a string here
// changes both sides at once, while a literal typed elsewhere would miss its template.
constexpr const char* kWordCard = "Pirates/wordCard";
constexpr const char* kHitSmoke = "Pirates/hitSmoke";
constexpr const char* kHitPoints = "Pirates/hitPoints";
constexpr const char* kCoin = "Pirates/coin";

// Layout of the battle in canvas units of the 1080 x 1920 reference.
constexpr float kSeaTop = -640;  // the horizon, from the top edge
// The bomb button also takes its height from this value (kWheelY - 40 = 390), so moving the circle
// moves the bomb with it.
constexpr float kWheelY = 430;   // letter circle centre, above the bottom edge
constexpr float kWheelSize = 560;
constexpr float kWordRowY = 800;  // the typed word, above the bottom edge
constexpr float kCardsY = -1020;  // the found words, from the top edge

// The emitter is a 10 x 10 object set by its offset from the parent's centre, so it moves, shakes
// and hides with that parent. `size` is the size of the puffs and not of the object. Fields that
// are not parameters here keep the component's own defaults. The returned pointer is what the
// controller's fields hold.
UIParticles* Particles(const std::string& name, GameObject* parent, Vector2 offset, Color color, float size,
                       float rate, float lifetime, float speed, float spread) {
  auto* p = Place(name, parent, {0.5f, 0.5f}, offset, {10, 10})->AddComponent<UIParticles>();
  p->sprite = "pirates-puff";
  p->color = color;
  p->size = size;
  p->rate = rate;
  p->lifetime = lifetime;
  p->speed = speed;
  p->spread = spread;
  return p;
}

// The size has to match the cell size that FoundWords gives its grid, 190 x 64, because the rows
// there are counted out for it. The text is empty until the card is given its word.
void BuildWordCard(GameObject& root) {
  root.transform().SetSizeDelta({190, 64});
  Picture(&root, "rounded:0.5", pal::Alpha(pal::sandLight, 0.92f));
  GameObject* text = Cover("Word", &root, 6);
  Fit(Write(text, "", 38, pal::ink), 20);
}

// The scorch mark is a child with its own picture, while the smoke emitter sits on the root. Both
// therefore come and go as one object when the template is used for a hit.
void BuildHitSmoke(GameObject& root) {
  root.transform().SetSizeDelta({60, 60});
  Picture(Place("Scorch", &root, {0.5f, 0.5f}, {}, {70, 50}), "pirates-puff", pal::Alpha(pal::ink, 0.75f));
  auto* smoke = root.AddComponent<UIParticles>();
  smoke->sprite = "pirates-puff";
  smoke->color = pal::Alpha(Color::FromRgba8(0x55, 0x5E, 0x6A), 0.7f);
  smoke->size = 40;
  smoke->rate = 5;
  smoke->lifetime = 1.6f;
  smoke->speed = 90;
  smoke->spread = 12;
  smoke->endScale = 2.2f;
}

// The CanvasGroup on the root lets the whole label be faded through one alpha, without touching
// the text's colour. The "-0" only holds the place of the real damage.
void BuildHitPoints(GameObject& root) {
  root.transform().SetSizeDelta({220, 110});
  root.AddComponent<engine::CanvasGroup>();
  GameObject* text = Cover("Points", &root);
  Write(text, "-0", 92, pal::coral);
}

void BuildCoin(GameObject& root) {
  root.transform().SetSizeDelta({76, 76});
  Picture(&root, "coin", Color::white());
}

// The sky, the clouds, the sea and the shore's glow, over the battle's top part.
void Scenery(GameObject* battle) {
  Picture(Cover("Sky", battle), "gradient:#5FC3D9:#D8F1EA", Color::white());
  // Each entry is x from the centre, y from the top edge, and the width; the height is half the
  // width, so the first cloud is 300 x 150.
  for (auto [x, y, w] : {std::tuple{-300.f, -160.f, 300.f}, {250.f, -110.f, 240.f}, {40.f, -300.f, 200.f}}) {
    GameObject* cloud = Place("Cloud", battle, {0.5f, 1}, {x, y}, {w, w / 2});
    Picture(cloud, "pirates-cloud", pal::Alpha(Color::white(), 0.9f));
    // Each cloud drifts 60 units to the right of its start and back, the first one between -300
    // and -240. The loop count of -1 never ends by itself, so BindTo ties the tween to the cloud's
    // lifetime.
    engine::Tween::LocalMoveX(cloud, x + 60, 9).SetLoops(-1, engine::LoopType::yoyo).BindTo(cloud);
  }
  // Stretched to the battle's full size and hung by its top edge from the horizon, so it starts
  // 640 below the top on a screen of any height. Its lower 640 units hang past the bottom edge.
  Picture(Span("Sea", battle, {0, 0}, {1, 1}, {0.5f, 1}, {0, kSeaTop}, {0, 0}), "gradient:#2AA5A8:#06324A",
          Color::white());
  // Fixed to the bottom edge instead: 1280 is the 1920 of the reference less the 640 above the
  // horizon. On a screen 2340 high it begins 1060 below the top, and the Sea picture shows between
  // 640 and 1060.
  Picture(Span("SeaBottom", battle, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 1280}), "gradient:#06324A:#061224",
          Color::white());
}

// The fill's pivot is the middle of its left edge, so that edge stays in place when its width or x
// scale changes and the bar drains towards the skull. A size of -12 against the bar with a shift
// of 6 leaves a margin of 6 on each side, making the full fill 458 x 42.
void LifeBar(SharkGameController* c, GameObject* battle) {
  GameObject* bar = Place("LifeBar", battle, {0.5f, 1}, {170, -250}, {470, 54});
  Picture(bar, "rounded:0.5", pal::Alpha(pal::abyss, 0.7f));
  GameObject* fill = Span("Fill", bar, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-12, -12});
  fill->transform().SetAnchoredPosition({6, 0});
  Picture(fill, "rounded:0.5", pal::coral);
  Picture(Place("Skull", bar, {0, 0.5f}, {-20, 0}, {84, 84}), "orb", pal::ink);
  Fit(Write(Place("SkullMark", bar, {0, 0.5f}, {-20, 2}, {70, 70}), "☠", 54, pal::pearl), 30);
  GameObject* points = Place("LifePoints", bar, {0.5f, 0.5f}, {0, 0}, {300, 54});
  c->sharkLifeBar = fill;
  c->sharkLifePointsText = Write(points, "0", 40, pal::pearl);
}

// Three nested objects keep the movements apart: Ship takes the shake and the sinking, Rider the
// bobbing, and Hull carries the picture and the collider. Animating the position of one does not
// overwrite another's. The final smoke hangs on Ship and not on Rider, so it follows the sinking
// but does not bob.
void ShipAndCannon(SharkGameController* c, GameObject* battle) {
  GameObject* ship = Place("Ship", battle, {0.5f, 1}, {170, -600}, {560, 520});
  c->ship = ship;
  c->shakeShip = ship->AddComponent<ShakeCam>();
  // The ship rides the waves: its rider bobs inside it, so the ship's own place stays free for the sinking.
  GameObject* rider = Cover("Rider", ship);
  engine::Tween::LocalMoveY(rider, 14, 1.6).SetLoops(-1, engine::LoopType::yoyo).BindTo(rider);
  GameObject* hull = Cover("Hull", rider);
  Picture(hull, "pirates-ship", Color::white());
  c->hull = hull;
  auto* collider = hull->AddComponent<ShipCollider>();
  // The outline is in fractions of a rect, so the collider belongs on the object whose rect the
  // picture fills. In the 560 x 520 hull the point (0.5, 0.5) lies 280 right of and 260 above the
  // bottom-left corner. It also bobs with the picture, being under Rider.
  collider->outline = ShipOutline();
  c->shipCollider = collider;
  c->finalSmokePS = Particles("FinalSmoke", ship, {0, -60},
                              pal::Alpha(Color::FromRgba8(0x4A, 0x50, 0x5A), 0.8f), 120, 30, 2.2f, 160, 220);
  // The y works out as -640 + 30 - 260 = -870, so the band runs from 870 to 1000 below the top
  // edge, across the full width. It is created after the ship and before the cannon, which puts it
  // between the two in the sibling order.
  Picture(Span("Waves", battle, {0, 1}, {1, 1}, {0.5f, 1}, {0, kSeaTop + 30 - 260}, {0, 130}),
          "pirates-waves", Color::white());

  GameObject* cannon = Place("Cannon", battle, {0.5f, 1}, {-330, -880}, {330, 240});
  Picture(cannon, "pirates-cannon", Color::white());
  c->shakeCannon = cannon->AddComponent<ShakeCam>();
  c->cannonSmokePS =
      Particles("CannonSmoke", cannon, {150, 60}, pal::Alpha(pal::pearl, 0.85f), 90, 60, 1.1f, 140, 40);

  // A child of the battle at the ship's x of 170, and not of the ship, so neither the ship's shake
  // nor its sinking carries the blast along. If the ship's place changes, this one has to be
  // changed by hand.
  GameObject* explosion = Place("Explosion", battle, {0.5f, 1}, {170, -620}, {10, 10});
  c->explosion = explosion;
  c->explosionPS = Particles("ExplosionPS", explosion, {0, 0}, pal::gold, 130, 90, 0.5f, 220, 60);
  GameObject* points = Cover("HitPointsLayer", battle);
  c->hitPointsParent = points;
  // The controller gets the names of the two hit templates, not objects, so both must be
  // registered before the first hit needs them.
  c->hitPointsTemplate = kHitPoints;
  c->hitSmokeTemplate = kHitSmoke;
  GameObject* hitWord = Place("HitWord", battle, {0.5f, 1}, {-180, -470}, {700, 140});
  c->hitWordText = Fit(Write(hitWord, "", 96, pal::goldLight), 40);
  // At a scale of zero the word cannot be seen even when its text is set; it has to be scaled up
  // to appear.
  hitWord->transform().SetLocalScale({0, 0, 1});
}

// Five columns take 5 x 190 + 4 x 12 = 998 of the 1020 width, and two rows take 2 x 64 + 10 = 138
// of the 140 height. Ten cards fit; an eleventh would start a third row outside the rect. Check
// both sums when changing a cell, the spacing or the column count.
void FoundWords(SharkGameController* c, GameObject* battle) {
  GameObject* list = Place("FoundWords", battle, {0.5f, 1}, {0, kCardsY}, {1020, 140});
  auto* grid = list->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({190, 64});
  grid->SetSpacing({12, 10});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(5);
  grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  auto* cards = list->AddComponent<CardsContent>();
  cards->cardPrefab = kWordCard;
  // The cards go under the same object that carries the grid, because a grid lays out only its own
  // direct children.
  cards->cardsContent = list;
  c->cardContentWords = cards;
}

// The button is made with an empty action because the CannonBomb it must call can only be added
// once the button's object exists; Clickable connects the two afterwards. The free count and the
// price are separate blocks, both left active here, and the component holds references to them.
// The "0" and "10" are literals, not read from the settings.
CannonBomb* BombButton(GameObject* battle) {
  GameObject* go =
      PictureButton("CannonBomb", battle, {0.5f, 0}, {410, kWheelY - 40}, {190, 190}, "orb", pal::navy, {});
  Picture(Cover("Icon", go, 26), "pirates-bomb", Color::white());
  auto* bomb = go->AddComponent<CannonBomb>();
  Clickable(go, ui_build::Call(bomb, &CannonBomb::OnPressedButton));
  GameObject* free = Place("FreeBlock", go, {1, 1}, {-20, -20}, {74, 74});
  Picture(free, "orb", pal::coral);
  bomb->freeText = Write(Cover("Count", free), "0", 40, pal::pearl);
  bomb->freeBlock = free;
  GameObject* price = Place("PriceBlock", go, {0.5f, 0}, {0, -8}, {160, 58});
  Picture(price, "rounded:0.5", pal::gold);
  Picture(Place("Coin", price, {0, 0.5f}, {30, 0}, {46, 46}), "coin", Color::white());
  bomb->priceText = Write(Place("Price", price, {0.5f, 0.5f}, {22, 0}, {100, 58}), "10", 38, pal::ink);
  bomb->priceBlock = price;
  return bomb;
}

// The coins start inside the card and fly to CoinTarget, which hangs from the panel's top edge,
// outside the card. The generator and the player share the Coins object as their root, so what one
// creates is found under the other's root. The flying itself is set up on a separate CoinFly
// object, which the player knows through its list of animators.
void WinPanel(SharkGameController* c, GameObject* battle, WindowMotor* motor) {
  GameObject* panel = Cover("WinPanel", battle);
  Panel("Dim", panel, pal::Alpha(pal::abyss, 0.6f), true);
  GameObject* card = Place("Card", panel, {0.5f, 0.5f}, {0, 60}, {860, 760});
  Picture(card, "rounded:0.1", pal::navy, true);
  Label("Title", card, "piratesWin", 250, 72);
  GameObject* chest = Place("Chest", card, {0.5f, 0.5f}, {0, 40}, {200, 200});
  Picture(chest, "coin", Color::white());
  c->winCoinsText =
      Write(Place("Reward", card, {0.5f, 0.5f}, {0, -110}, {400, 100}), "+0", 80, pal::goldLight);
  GameObject* target = Place("CoinTarget", panel, {0.5f, 1}, {0, -110}, {90, 90});
  Picture(target, "coin", Color::white());
  GameObject* coins = Place("Coins", card, {0.5f, 0.5f}, {0, 40}, {10, 10});
  auto* gen = coins->AddComponent<FlyingObjectGen>();
  gen->flyingObjectPrefab = kCoin;
  gen->root = coins;
  auto* player = coins->AddComponent<FlyingPlayer>();
  player->objectsRoot = coins;
  GameObject* animator = GameObject::Create("CoinFly", panel);
  auto* fly = animator->AddComponent<FlyToTransformParabolic>();
  fly->target = target;
  fly->time = 0.8f;
  fly->pauseStep = 0.06f;
  fly->height = 160;
  fly->tweenType = engine::Ease::inOutQuad;
  FlyingPlayer::FlyingAnimator entry;
  entry.animatorObject = animator;
  player->flyingAnimators.push_back(entry);
  c->flyingPlayer = player;
  std::function<void()> end = ui_build::Call(c, &SharkGameController::SetEnd);
  std::function<void()> closeWindow = ui_build::Call(motor, &WindowMotor::CloseButton);
  // SetEnd has to run before the window closes: the window is destroyed after closing, and the
  // controller lives inside it. The two actions are captured by value because the local variables
  // are gone by the time the button is pressed.
  Button("TakeButton", card, "piratesTake", -260, [end, closeWindow] {
    end();
    closeWindow();
  });
  c->winPanel = panel;
  panel->SetActive(false);
}

// The controller gets both the root, which holds the dimming layer and the card, and the card
// alone, so the card can be animated while the dimming stays still. The root starts hidden and
// must be switched on for the tutorial to show.
void Tutorial(SharkGameController* c, GameObject* battle) {
  GameObject* root = Cover("TutorPanelRoot", battle);
  Panel("Dim", root, pal::Alpha(pal::abyss, 0.7f), true);
  GameObject* card = Place("TutorPanel", root, {0.5f, 0.5f}, {0, 0}, {900, 760});
  Picture(card, "rounded:0.1", pal::navy, true);
  Label("Title", card, "piratesTutorialTitle", 260, 68);
  WrappedText(card, "Text", 20, 46, {800, 360})->SetText(Translate("piratesTutorial"));
  Button("TutorClose", card, "piratesToBattle", -260, ui_build::Call(c, &SharkGameController::CloseTutorial));
  c->tutorPanelRoot = root;
  c->tutorPanel = card;
  root->SetActive(false);
}

void BuildBattle(GameObject& root) {
  // Laid out on the reference screen; the window stretches it over its container when it shows, and the
  // edge-anchored parts follow their edges.
  root.transform().SetSizeDelta({1080, 1920});
  auto* window = root.AddComponent<SharkGameWindow>();
  window->destroyAfterClose = true;
  window->scaleFactor = 1.02f;
  GameObject* battle = Cover("Battle", &root);
  window->scaledRoot = battle;
  Picture(battle, "", pal::abyss, true);  // takes every touch meant for what lies below
  // Added before any part of the battle is built, since the helpers below write their objects
  // straight into its fields. It sits on Battle, the object that the window scales, and not on the
  // window's root.
  auto* c = battle->AddComponent<SharkGameController>();
  c->shakeCam = battle->AddComponent<ShakeCam>();
  auto* levels = battle->AddComponent<TextAssetByLanguage>();
  levels->textAssetName = "pirateLevels.txt";
  c->textAssetByLanguage = levels;
  Scenery(battle);
  ShipAndCannon(c, battle);
  LifeBar(c, battle);
  FoundWords(c, battle);
  c->cannonBomb = BombButton(battle);
  // Leaving before the win is the first offer's exit; taking the gold is its end.
  std::function<void()> exit = ui_build::Call(c, &SharkGameController::SetExit);
  std::function<void()> closeWindow = ui_build::Call(window, &WindowMotor::CloseButton);
  GameObject* close = PictureButton("CloseButton", battle, {0, 1}, {100, -100}, {130, 130}, "orb", pal::coral,
                                    [exit, closeWindow] {
                                      // The same order as on the win panel's button, with SetExit
                                      // in place of SetEnd: the controller is told first, while it
                                      // still exists.
                                      exit();
                                      closeWindow();
                                    });
  Fit(Write(Cover("X", close, 20), "✕", 60, pal::pearl), 30);
  c->closeButton = close;
  // With its centre at 430 and a size of 560, the circle reaches from 150 to 710 above the bottom
  // edge, which leaves 90 units up to the typed word's row at 800.
  c->inputManager = BuildLetterCircle(battle, {"PirateCircle", kWheelY, kWheelSize, kWordRowY});
  // The two overlays are built last so that they come after everything else among the battle's
  // children, the close button and the letter circle included.
  WinPanel(c, battle, window);
  Tutorial(c, battle);
}

// The three panels cover the same card and are meant to be shown one at a time; PiratesWindow does
// the switching through the references stored at the end. The title, the ship and the waves belong
// to the card itself and stay in place whichever panel is shown.
void Offer(GameObject& root) {
  GameObject* card = BuildWindowCard(&root, {920, 1100});
  auto* window = root.AddComponent<PiratesWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "piratesTitle", 440, 72);
  GameObject* ship = Place("Ship", card, {0.5f, 0.5f}, {0, 185}, {400, 372});
  Picture(ship, "pirates-ship", Color::white());
  Picture(Place("Waves", card, {0.5f, 0.5f}, {0, 0}, {760, 100}), "pirates-waves", Color::white());
  auto panel = [&](const char* name) { return Cover(name, card); };
  GameObject* first = panel("FirstPanel");
  WrappedText(first, "Text", -175, 40, {820, 230})->SetText(Translate("piratesFirstOffer"));
  Button("StartBattle", first, "piratesToBattle", -400, ui_build::Call(window, &PiratesWindow::StartBattle));
  GameObject* time = panel("TimePanel");
  WrappedText(time, "Text", -140, 40, {820, 120})->SetText(Translate("piratesWait"));
  // The starting text has the hours, minutes and seconds form that PiratesWindow::Update writes
  // over it while this panel is active.
  window->timeText =
      Write(Place("Time", time, {0.5f, 0.5f}, {0, -250}, {600, 90}), "00:00:00", 68, pal::goldLight);
  Button("VideoAdForTime", time, "piratesSpeedUp", -400,
         ui_build::Call(window, &PiratesWindow::VideoAdForTime));
  GameObject* battle = panel("BattlePanel");
  WrappedText(battle, "Text", -175, 40, {820, 230})->SetText(Translate("piratesReady"));
  Button("StartBattle", battle, "piratesToBattle", -400, ui_build::Call(window, &PiratesWindow::StartBattle));
  // The battle panel is left active as the default. UpdateWindowState returns without touching the
  // panels when there is no timer, and the player can then still start a battle.
  first->SetActive(false);
  time->SetActive(false);
  window->firstPanel = first;
  window->timePanel = time;
  window->battlePanel = battle;
  GameObject* close = PictureButton("CloseButton", card, {1, 1}, {-20, -20}, {110, 110}, "orb", pal::coral,
                                    ui_build::Call(window, &WindowMotor::CloseButton));
  Fit(Write(Cover("X", close, 18), "✕", 52, pal::pearl), 26);
}

}  // namespace

// The art and the letter objects are registered along with the windows because the battle's
// builder draws on both. A window's template name is also the path it is looked up by, so it must
// not be changed here alone.
void RegisterPiratesWindows() {
  RegisterPirateArt();
  RegisterInputLetterObject();
  RegisterCrossLetter();
  engine::Resources::RegisterTemplate(kWordCard, BuildWordCard);
  engine::Resources::RegisterTemplate(kHitSmoke, BuildHitSmoke);
  engine::Resources::RegisterTemplate(kHitPoints, BuildHitPoints);
  engine::Resources::RegisterTemplate(kCoin, BuildCoin);
  engine::Resources::RegisterTemplate("Windows/Wins/piratesWindow", Offer);
  engine::Resources::RegisterTemplate("Windows/Wins/sharkGameWindow", BuildBattle);
}

// Registers the art itself, so the ship icon does not depend on RegisterPiratesWindows having run.
// Pressing the button does need that call, since it opens the offer window. The label starts with
// the ready text, and PiratesButton replaces it with the time left while a cooldown runs.
PiratesButton* BuildPiratesButton(GameObject* canvas) {
  RegisterPirateArt();
  GameObject* go =
      PictureButton("PiratesButton", canvas, {0, 1}, {130, -420}, {170, 170}, "orb", pal::navy, {});
  Picture(Place("Icon", go, {0.5f, 0.5f}, {0, 12}, {134, 124}), "pirates-ship", Color::white());
  GameObject* label = Place("Label", go, {0.5f, 0}, {0, -14}, {240, 56});
  Picture(label, "rounded:0.5", pal::coral);
  auto* button = go->AddComponent<PiratesButton>();
  button->label = Fit(Write(Cover("Text", label, 6), Translate("pirates!"), 36, pal::pearl), 20);
  Clickable(go, ui_build::Call(button, &PiratesButton::PressButton));
  return button;
}

}  // namespace tg
