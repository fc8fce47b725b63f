// The aquarium's scene content: how each fish is put together and wired.
#include <array>
#include <memory>

#include "engine/art/palette.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/aquarium_scene.h"
#include "meta/fish_art.h"
#include "meta/fish_motion.h"
#include "ui/coin_adder.h"
#include "ui/flip_element.h"
#include "ui/skeleton_graphic.h"
#include "ui/ui_build.h"
#include "ui/ui_particles.h"

namespace tg {

namespace {

using engine::GameObject;
using engine::Vector2;
using T = AquariumUnitType;
namespace pal = engine::palette;
using namespace ui_build;

// The width is chosen by type and the height follows from the art's aspect, so the skeleton keeps
// its proportions: with an aspect of 1.5 a turtle would be 330 by 220.
Vector2 FishSize(T type) {
  const float width = type == T::seaHorse    ? 150.f
                      : type == T::turtle    ? 330.f
                      : type == T::roundFish ? 230.f
                                             : 290.f;
  return {width, width / FishAspect(type)};
}

// The parts of one built fish that later wiring needs. The pointers do not own anything; the scene
// objects do.
struct Rig {
  GameObject* body = nullptr;
  SkeletonGraphic* spine = nullptr;
  FlipElement* flip = nullptr;
  FishMotor* motor = nullptr;
};

// container > Fish (turned, squeezed) > Flip (mirrored) > Spine (the skeleton).
Rig BuildRig(GameObject* container, T type, Vector2 size) {
  Rig rig;
  rig.body = Place("Fish", container, {0.5f, 0.5f}, {}, size);
  GameObject* flip = Place("Flip", rig.body, {0.5f, 0.5f}, {}, size);
  rig.flip = flip->AddComponent<FlipElement>();
  GameObject* spine = Place("Spine", flip, {0.5f, 0.5f}, {}, size);
  rig.spine = spine->AddComponent<SkeletonGraphic>();
  rig.spine->SetSkeletonData(FishSkeleton(type));
  rig.spine->AnimationState().SetAnimation(0, "tailWork", true);
  rig.motor = rig.body->AddComponent<FishMotor>();
  rig.motor->fish = rig.body;
  rig.motor->spine = rig.spine;
  rig.motor->flipElement = rig.flip;
  return rig;
}

// The mirror and the motor's direction must change together, or the fish would be drawn facing one
// way while its motor holds the other.
void FaceLeft(const Rig& rig) {
  rig.flip->SetFlipped(true);
  rig.motor->lookAtRight = false;
}

UIParticles* Bubbles(const char* name, GameObject* parent) {
  auto* p = Place(name, parent, {0.5f, 0.5f}, {}, {20, 20})->AddComponent<UIParticles>();
  p->sprite = "aquarium:bubble";
  p->rate = 14;
  p->lifetime = 1.4f;
  p->speed = 150;
  p->spread = 8;
  p->size = 22;
  return p;
}

// Puffs of bubbles now and then, as a fish breathes.
void Breathe(FishBubbles* bubbles) {
  // Each puff schedules the next one with a newly drawn pause, so the fish do not breathe in step.
  // When the bubbles are gone the reference is empty, nothing more is scheduled and the chain
  // ends.
  engine::Tween::DelayedCall(engine::Random::Range(4.f, 11.f), [ref = engine::Ref<FishBubbles>(bubbles)] {
    if (FishBubbles* b = ref.get()) {
      b->RunBubbles();
      Breathe(b);
    }
  }).BindTo(bubbles);
}

// The coins rise from the fish into its "+N"; the wallet already holds them.
void FlyCoins(GameObject* from, CoinAdder* adder, int count) {
  // Two levels up from the fish's coin is the layer that holds its container. The flying coins are
  // placed there because the fish's own coin is already hidden by now and the container swims on.
  GameObject* tank = from->parent()->parent();
  const engine::Vector3 start = from->transform().position();
  for (int i = 0; i < count; ++i) {
    GameObject* coin = Place("FlyingCoin", tank, {0.5f, 0.5f}, {}, {70, 70});
    Picture(coin, "coin", engine::Color::white());
    coin->transform().SetPosition(start);
    // The start is set as a world position and read back as a local one, because LocalMove needs
    // its target in the layer's coordinates.
    const engine::Vector3 local = coin->transform().localPosition();
    const bool last = i + 1 == count;
    engine::Tween::LocalMove(coin, local + engine::Vector3(engine::Random::Range(-40.f, 40.f), 220, 0), 0.6)
        .SetDelay(0.08 * i)
        .SetEase(engine::Ease::outQuad)
        .OnComplete([coin, adder = engine::Ref<CoinAdder>(adder), last] {
          // The adder may be gone before a coin lands, so it is checked on arrival. The last coin
          // launched is also the last to land, since all flights take equally long, and so it
          // closes the count.
          if (CoinAdder* a = adder.get()) {
            a->AddStep();
            if (last) a->Finish();
          }
          engine::Destroy(coin);
        });
  }
}

CoinAdder* BuildCoinAdder(GameObject* container, float y) {
  GameObject* go = Place("CoinAdder", container, {0.5f, 0.5f}, {0, y}, {220, 90});
  auto* adder = go->AddComponent<CoinAdder>();
  adder->canvasGroup = go->AddComponent<engine::CanvasGroup>();
  adder->amountText = Write(go, "+1", 64, pal::goldLight);
  go->SetActive(false);
  return adder;
}

// The wanderer stays null for the gold fish, which gets a FishFollower instead.
struct FrontFish {
  GameObject* container;
  FishFollower2* wanderer;
};

// Builds a fish the player can tap. The container carries the tap area, coin, label and
// behaviours, while the rig inside it does the turning, squeezing and mirroring, so the coin and
// label are not mirrored with the fish. Every wanderer built here shares the two corner objects.
FrontFish BuildFrontFish(T type, GameObject* layer, Vector2 at, GameObject* leftTop,
                         GameObject* rightBottom) {
  const Vector2 size = FishSize(type);
  GameObject* container = Place(ToString(type), layer, {0.5f, 0.5f}, at, size);
  // An invisible picture that takes hits, so the whole rectangle of the fish can be tapped, not
  // just its drawn shape.
  Picture(container, "", engine::Color::clear(), /*hit=*/true);
  const Rig rig = BuildRig(container, type, size);
  // The gold fish starts toward a point 5 ahead (see FishFollower): facing right from the left side,
  // that point is inside the tank.
  if (type != T::goldFish && engine::Random::Range(0, 2) == 1) FaceLeft(rig);
  auto* scaler = rig.body->AddComponent<FishScaler>();

  GameObject* coin = Place("Coin", container, {0.5f, 0.5f}, {0, size.y / 2 + 36}, {84, 84});
  Picture(coin, "coin", engine::Color::white());
  // The coin bobs without end between 36 and 52 above the fish's top edge.
  engine::Tween::LocalMoveY(coin, size.y / 2 + 52, 0.9).SetLoops(-1, engine::LoopType::yoyo);
  CoinAdder* adder = BuildCoinAdder(container, size.y / 2 + 110);

  auto* bubbles = container->AddComponent<FishBubbles>();
  bubbles->fishMotor = rig.motor;
  bubbles->bubblesRoot = container;
  // Both bubble points hang under the flip object, so they change sides with the fish when it is
  // mirrored.
  bubbles->left =
      Place("Mouth", rig.flip->gameObject(), {0.5f, 0.5f}, {size.x * 0.46f, size.y * 0.05f}, {4, 4});
  bubbles->right =
      Place("Gill", rig.flip->gameObject(), {0.5f, 0.5f}, {size.x * 0.1f, size.y * 0.3f}, {4, 4});
  // In the water, not on the fish: bubbles rise where they were blown.
  bubbles->particlesLeft = Bubbles("BubblesLeft", layer);
  bubbles->particlesRight = Bubbles("BubblesRight", layer);
  Breathe(bubbles);

  auto* coins = container->AddComponent<FishCoinsControl>();
  coins->aquariumUnitType = type;
  coins->coin = coin;
  coins->coinAdder = adder;
  // A tap goes to TapFish, which raises either onEmptyTap or onCoinsTap; the listeners below add
  // the visible reaction to each.
  Clickable(container, Call(coins, &FishCoinsControl::TapFish));
  coins->onEmptyTap.Add(scaler, [scaler, bubbles] {
    scaler->Play();
    bubbles->RunBubbles();
  });
  coins->onCoinsTap.Add(scaler, [scaler, coin, adder, coins] {
    scaler->Play();
    // The amount is read at the tap, not when the fish is built, because Start may replace it with
    // the value from the settings. InvokeCoin has already set the adder up when this listener
    // runs.
    FlyCoins(coin, adder, coins->coinsAmount);
  });

  FrontFish fish{container, nullptr};
  if (type == T::goldFish) {
    // The gold fish comes to where the player presses.
    auto* follower = container->AddComponent<FishFollower>();
    follower->fish = container;
    follower->fishMotor = rig.motor;
    follower->speed = 0.9f;
    follower->rotSpeed = 1.5f;
    // Leaves before the wanderer is made, so two followers never steer the same container.
    return fish;
  }
  // Under the fish, so it wanders only while the fish is shown.
  auto* wanderer = GameObject::Create("Follower", container)->AddComponent<FishFollower2>();
  wanderer->fishContainer = container;
  wanderer->fish = rig.body;
  wanderer->fishMotor = rig.motor;
  wanderer->cornerLeftTop = leftTop;
  wanderer->cornerRightBottom = rightBottom;
  // The turtle and the sea horse share one slow pace; the others draw their own between 0.6 and
  // 1.1, so they do not swim in step.
  wanderer->speed = type == T::turtle || type == T::seaHorse ? 0.45f : engine::Random::Range(0.6f, 1.1f);
  wanderer->currentSpeed = wanderer->speed;
  // An upright sea horse would lie down if it tilted toward its target; the turtle tilts only a little.
  wanderer->rotSpeed = type == T::seaHorse ? 0.f : type == T::turtle ? 0.3f : 1.f;
  fish.wanderer = wanderer;
  if (type == T::turtle) {
    auto* turtle = container->AddComponent<TurtleController>();
    turtle->spine = rig.spine;
    turtle->fishMotor = rig.motor;
    turtle->fishFollower = wanderer;
    // The turtle reacts to both events, so its own response comes whether or not the tap pays, on
    // top of the squeeze.
    coins->onEmptyTap.Add(turtle, [turtle] { turtle->OnTap(); });
    coins->onCoinsTap.Add(turtle, [turtle] { turtle->OnTap(); });
  }
  if (type == T::seaHorse) {
    auto* drag = container->AddComponent<DraggedUnit>();
    drag->root = container;
    // The drag and the wanderer work on the same container, so the wanderer is switched on press
    // and switched back on release.
    drag->onPointerDown.Add(wanderer, [wanderer] { wanderer->Turn(false); });
    drag->onPointerUp.Add(wanderer, [wanderer] { wanderer->Turn(true); });
  }
  return fish;
}

// A dimmer, smaller fish far back that swims across and turns at the edges.
GameObject* BuildBackFish(T type, GameObject* layer, Vector2 at) {
  // The size itself is reduced, so the container and the rig agree: a turtle 330 wide becomes
  // 181.5 wide.
  const Vector2 size = FishSize(type) * 0.55f;
  GameObject* container = Place(std::string(ToString(type)) + "Back", layer, {0.5f, 0.5f}, at, size);
  const Rig rig = BuildRig(container, type, size);
  rig.spine->tint = {0.55f, 0.7f, 0.85f, 0.75f};
  if (engine::Random::Range(0, 2) == 1) FaceLeft(rig);
  // BuildRig puts its motor on the body, but here the whole container has to swim, so that motor
  // is replaced by one on the container. FaceLeft writes to the old motor and must run before this
  // line; rig.motor must not be used after it.
  engine::DestroyImmediate(rig.motor);
  auto* motor = container->AddComponent<FishMotor>();
  motor->fish = container;
  motor->spine = rig.spine;
  motor->flipElement = rig.flip;
  // The new motor knows nothing of FaceLeft, so its direction is taken from the mirror.
  motor->lookAtRight = !rig.flip->IsFlipped;
  motor->speed = engine::Random::Range(0.35f, 0.7f);
  motor->useXlimit = true;
  motor->xLimit = 6;
  motor->turnSpeed = 1.5f;
  return container;
}

void Decor(GameObject* tank) {
  Picture(Cover("Water", tank), "aquarium:water", engine::Color::white());
  Picture(Place("WeedLeft", tank, {0, 0}, {120, 330}, {260, 520}), "aquarium:weed", engine::Color::white());
  Picture(Place("WeedRight", tank, {1, 0}, {-90, 290}, {220, 430}), "aquarium:weed", engine::Color::white());
  Picture(Place("Rock", tank, {1, 0}, {-250, 170}, {300, 200}), "aquarium:rock", engine::Color::white());
  Picture(Span("Sand", tank, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 300}), "aquarium:sand",
          engine::Color::white());
}

}  // namespace

// Builds the tank with every fish in it, all hidden. The controller's InitFishes later shows those
// the player owns, so owning a new fish needs no building, only activation.
AquariumSceneController* BuildAquarium(GameObject* parent) {
  RegisterFishArt();
  GameObject* tank = Cover("Aquarium", parent);
  Decor(tank);
  GameObject* back = Cover("BackLayer", tank);
  GameObject* front = Cover("FrontLayer", tank);
  // The two corners span the area for wandering: 800 wide and 1600 high around the layer's centre.
  GameObject* leftTop = Place("CornerLeftTop", front, {0.5f, 0.5f}, {-400, 800}, {1, 1});
  GameObject* rightBottom = Place("CornerRightBottom", front, {0.5f, 0.5f}, {400, -800}, {1, 1});
  auto* controller = tank->AddComponent<AquariumSceneController>();
  // Starting heights, indexed by the numeric value of the unit type. The loop casts 0 to 8 to the
  // type, so a new unit needs both a row here and a higher loop bound.
  constexpr std::array<float, 9> kRows{720, 520, 330, 130, -60, 620, -250, -560, -730};
  for (int i = 0; i < 9; ++i) {
    const T type = static_cast<T>(i);
    AquariumSceneController::Fish fish;
    fish.unitType = type;
    const float x = type == T::goldFish ? -250.f : engine::Random::Range(-320.f, 320.f);
    const Vector2 at{x, kRows[static_cast<size_t>(i)]};
    fish.containerFront = BuildFrontFish(type, front, at, leftTop, rightBottom).container;
    fish.containerFront.get()->SetActive(false);
    // A special fish has no copy in the back layer. Its containerBack stays empty, which Activate
    // and IsAvtivated accept.
    if (!IsSpecialFish(type)) {
      // Back fish are spread evenly downward by type: value 0 starts at 560, value 3 at 50 and
      // value 8 at -800.
      fish.containerBack =
          BuildBackFish(type, back, {engine::Random::Range(-400.f, 400.f), 560.f - 170.f * i});
      fish.containerBack.get()->SetActive(false);
    }
    controller->fishes.push_back(fish);
  }
  return controller;
}

}  // namespace tg
