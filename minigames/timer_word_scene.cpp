#include "minigames/timer_word_scene.h"

#include <algorithm>

#include "crossword/cross_controller.h"
#include "crossword/game_scene.h"
#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "minigames/timer_word_controller.h"
#include "minigames/timer_word_timer.h"
#include "ui/fly_element_scale.h"
#include "ui/fly_to_transform.h"
#include "ui/flying_player.h"
#include "ui/ui_build.h"

namespace tg {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Pixmap;
using engine::SpriteRequest;
namespace pal = engine::palette;
namespace sdf = engine::sdf;
using namespace ui_build;

// The timer word's letter tile: the board's rounded tile (white, so that the letter's open and closed
// colours still tint it) inside a golden rim, with a small clock notch at its top-right corner.
void TimerLetter(Pixmap& img, const SpriteRequest&) {
  const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  const float s = std::min(w, h);
  const engine::Vector2 c{w / 2, h / 2};
  const float radius = 0.2f * s;
  const float rim = std::max(2.f, 0.085f * s);
  FillShape(img, sdf::RoundedBox(c, {w / 2, h / 2}, radius),
            Paint::Linear(pal::goldLight, pal::goldDeep, {0, 0}, {0, h}));
  FillShape(img, sdf::RoundedBox(c, {w / 2 - rim, h / 2 - rim}, std::max(1.f, radius - rim)),
            Paint::Solid(Color::white()));
  // A thin bright line inside the rim, so that it reads as raised.
  FillShape(img, sdf::Ring({w - rim * 2.6f, rim * 2.6f}, rim * 1.25f, std::max(1.f, rim * 0.55f)),
            Paint::Solid(pal::goldDeep));
  FillShape(
      img,
      sdf::Capsule({w - rim * 2.6f, rim * 2.6f}, {w - rim * 2.6f, rim * 1.9f}, std::max(0.8f, rim * 0.22f)),
      Paint::Solid(pal::goldDeep));
}

// A clock face: the countdown label's icon.
void TimerClock(Pixmap& img, const SpriteRequest&) {
  engine::IconSquare q(img);
  const engine::Vector2 c = q.At(0.5f, 0.54f);
  FillShape(img, sdf::Capsule(q.At(0.5f, 0.06f), q.At(0.5f, 0.14f), q(0.07f)), Paint::Solid(pal::pearl));
  FillShape(img, sdf::Circle(c, q(0.42f)), Paint::Solid(pal::pearl));
  FillShape(img, sdf::Circle(c, q(0.33f)), Paint::Solid(pal::coralDeep));
  FillShape(img, sdf::Capsule(c, q.At(0.5f, 0.32f), q(0.05f)), Paint::Solid(pal::pearl));
  FillShape(img, sdf::Capsule(c, q.At(0.67f, 0.6f), q(0.05f)), Paint::Solid(pal::pearl));
  FillShape(img, sdf::Circle(c, q(0.07f)), Paint::Solid(pal::pearl));
}

// The countdown label: a coral pill by the word's first cell, with a clock and the seconds left. Its
// rect is in the cell's units: the cells are laid out by the board's grid at their fitted size.
void BuildTimerLabel(GameObject& root) {
  root.SetName("TimerWordTimer");
  engine::RectTransform& t = root.transform();
  t.SetAnchors({0, 1}, {0, 1});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta({128, 62});
  t.SetAnchoredPosition({0, 4});
  Picture(&root, "rounded:0.5", pal::coral);  // takes no touch: the cell under it stays choosable
  GameObject* icon = Place("Clock", &root, {0, 0.5f}, {30, 1}, {52, 52});
  Picture(icon, "timer-clock", Color::white());
  GameObject* seconds = Span("Seconds", &root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {28, 1}, {-60, -6});
  auto* timer = root.AddComponent<TimerWordTimer>();
  timer->timerText = Fit(Write(seconds, "30", 44, pal::pearl), 18);
}

// One coin of a found timer word: it pops up from its cell and flies to the wallet's coin counter (the
// controller aims the second flight there), where it shows its coin arriving.
void BuildTimerCoin(GameObject& root) {
  root.SetName("TimerWordCoin");
  engine::RectTransform& t = root.transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetSizeDelta({0, 0});
  auto* player = root.AddComponent<FlyingPlayer>();
  GameObject* coins = Place("Coins", &root, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Picture(Place("Coin", coins, {0.5f, 0.5f}, {0, 0}, {84, 84}), "coin", Color::white());
  player->objectsRoot = coins;
  GameObject* riseTo = Place("RiseTo", &root, {0.5f, 0.5f}, {0, 110}, {0, 0});

  GameObject* rise = GameObject::Create("Rise", &root);
  auto* up = rise->AddComponent<FlyToTransform>();
  up->target = riseTo;
  up->time = 0.3f;
  up->pauseStep = 0;
  up->tweenType = engine::Ease::outQuad;
  auto* grow = rise->AddComponent<FlyElementScale>();
  grow->useStartScale = true;
  grow->startScale = {0.4f, 0.4f, 1};
  grow->finishScale = {1.1f, 1.1f, 1};
  grow->time = 0.3f;
  grow->ease = engine::Ease::outBack;
  grow->SetFly(up);
  player->flyingAnimators.push_back({0, rise});

  GameObject* flight = GameObject::Create("Fly", &root);
  auto* fly = flight->AddComponent<FlyToTransform>();
  fly->time = 0.6f;
  fly->pauseStep = 0;
  fly->tweenType = engine::Ease::inBack;
  player->flyingAnimators.push_back({0.05f, flight});
}

void AddTimerWord(CrossController& cross) {
  auto* timer = cross.gameObject()->AddComponent<TimerWordController>();
  timer->crossController = &cross;
  timer->timerTemplate = kTimerWordTimerPath;
  timer->coinFlyTemplate = kTimerWordCoinPath;
  timer->coinFlyParent = cross.scene.coinFlyParent;
}

}  // namespace

void RegisterTimerWordArt() {
  engine::SpriteArt& art = engine::Art();
  if (art.Has("timer-letter")) return;
  art.Register("timer-letter", TimerLetter);
  art.Register("timer-clock", TimerClock, false, 1);
}

void RegisterTimerWord() {
  RegisterTimerWordArt();
  engine::Resources::RegisterTemplate(kTimerWordTimerPath, &BuildTimerLabel);
  engine::Resources::RegisterTemplate(kTimerWordCoinPath, &BuildTimerCoin);
  AddGameSceneAddOn("timerWord", &AddTimerWord);
}

}  // namespace tg
