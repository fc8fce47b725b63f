/*
 * Builds two showcase scenes in code: a mock game screen, and a page of windows and effects, each
 * with a button that loads the other. RegisterDemoScene hands the scene manager one builder per
 * scene; a builder creates a canvas, reads the system language once and passes it to the helpers
 * that need it. Work that needs a running scene is left to RunOnStart components, which fire after
 * the builder has finished. Click handlers and delayed actions reach components through Ref and
 * check it before use, since they run long after the builder's local pointers are gone.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/art/palette.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/fly_to_transform.h"
#include "ui/flying_player.h"
#include "ui/skeleton_graphic.h"
#include "ui/spinner_magnet.h"
#include "ui/ui_build.h"
#include "ui/waiting_panel.h"
#include "ui/win_basic.h"
#include "ui/win_instant.h"
#include "ui/win_side.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
using namespace engine;
namespace pal = engine::palette;
using pal::Alpha;
using ui_build::Call;
using ui_build::Cover;
using ui_build::Fit;
using ui_build::Picture;
using ui_build::Place;
using ui_build::Span;
using ui_build::Write;

// Gently rises and falls, so the screen shows it is alive.
class Bob final : public Component {
 public:
  Bob(float amplitude, float period) : amplitude_(amplitude), period_(period) {}
  // The resting place is read here rather than in the constructor because the component is added
  // after its object has been placed. Moving the object by other means later has no lasting effect
  // on y or x: Update writes both from this base.
  void Start() override { base_ = transform().anchoredPosition(); }
  void Update() override {
    float t = static_cast<float>(Time::time());
    // Computed from the base and the clock, not added to the last position, so uneven frames cause
    // no drift. With the fish's amplitude 10 and period 3, the offset is +10 at t = 0.75, 0 at 1.5
    // and -10 at 2.25. The period is a divisor and must not be zero.
    transform().SetAnchoredPosition({base_.x, base_.y + amplitude_ * std::sin(t * 2 * mathf::kPi / period_)});
  }

 private:
  float amplitude_, period_;
  Vector2 base_;
};

// A button named after its handler: logs that it was clicked and plays its sound.
void MakeButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                const std::string& sprite, Color color, const std::string& label, int fontSize,
                const std::string& sound, std::function<void()> extra = {}) {
  // The handler captures copies of the name, sound and extra action, so it does not depend on the
  // caller's arguments. The extra action comes last: the click is logged and its sound requested
  // before, say, a scene change begins.
  GameObject* go =
      ui_build::PictureButton(name, parent, anchor, offset, size, sprite, color, [name, sound, extra] {
        Log::Info("Demo: " + name + " clicked");
        Audio().Play(sound);
        if (extra) extra();
      });
  GameObject* text = Cover("Label", go);
  // Lifts the caption by 3% of the button's height, 3.84 units on the 128-high Shop button.
  text->transform().SetAnchoredPosition({0, size.y * 0.03f});
  Write(text, label, fontSize, pal::pearl);
}

// One list row. Both names are needed whatever the language, because a row shows the two side by
// side and the language only decides which leads.
struct RowSpec {
  const char* sprite;
  Color tint;
  const char* ru;
  const char* en;
  int reward;
};

void BuildBackdrop(GameObject* canvas) {
  Picture(Cover("Background", canvas), "gradient:#137A80:#061224", Color::white());
  // Light from the surface: soft slanted shafts that fade as they go down.
  const float rays[][3] = {{-330, 14, 180}, {-60, 8, 120}, {250, -10, 220}, {430, -16, 90}};
  // Each row holds the horizontal offset from the top centre, the tilt and the width; the length
  // is 1500 for them all.
  for (const auto& r : rays) {
    GameObject* ray = Span("Ray", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {r[0], 80}, {r[2], 1500});
    ray->transform().SetLocalRotationZ(r[1]);
    Picture(ray, "gradient:#BFF5EC30:#BFF5EC00", Color::white());
  }
  const float bubbles[][3] = {{80, 330, 34},   {150, 420, 18},  {70, 500, 24},
                              {985, 300, 28},  {1030, 390, 16}, {950, 470, 40},
                              {1010, 600, 22}, {920, 700, 14},  {160, 880, 20}};
  // Each row holds x, y and a size used for both width and height, which keeps the rings round.
  for (const auto& b : bubbles) {
    GameObject* bubble = Place("Bubble", canvas, {0, 0}, {b[0], b[1]}, {b[2], b[2]});
    Picture(bubble, "ring:0.14", Alpha(pal::pearl, 0.35f));
  }
  GameObject* dune = Place("Seabed", canvas, {0.5f, 0}, {-160, -130}, {1500, 420});
  Picture(dune, "rounded:0.5", pal::sandDark);
  GameObject* dune2 = Place("Seabed", canvas, {0.5f, 0}, {260, -160}, {1300, 420});
  Picture(dune2, "rounded:0.5", pal::sand);
  Picture(Place("Shell", canvas, {0, 0}, {140, 70}, {120, 110}), "shell", Color::white());
  GameObject* seaStar = Place("SeaStar", canvas, {1, 0}, {-150, 50}, {96, 96});
  seaStar->transform().SetLocalRotationZ(-18);
  Picture(seaStar, "star", pal::coral);
}

// The amounts are fixed text, tied to no balance. Title and subtitle carry the same phrase in the
// two languages and swap with `russian`, so Cyrillic and Latin text are both on screen either way.
void BuildHeader(GameObject* canvas, bool russian) {
  GameObject* coins = Span("Coins", canvas, {0, 1}, {0, 1}, {0, 1}, {40, -40}, {290, 96});
  Picture(coins, "rounded:0.5", Alpha(pal::abyss, 0.55f));
  Picture(Place("Icon", coins, {0, 0.5f}, {50, 0}, {76, 76}), "coin", Color::white());
  // The width is relative to the stretched parent: 290 - 110 leaves 180, running from 100, just
  // past the icon, to 280. Changing the panel's width moves the right end with it.
  Write(Span("Amount", coins, {0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-110, 0}), "1 250", 44, pal::goldLight,
        true, TextAnchor::MiddleLeft);

  GameObject* stars = Span("Stars", canvas, {1, 1}, {1, 1}, {1, 1}, {-160, -40}, {220, 96});
  Picture(stars, "rounded:0.5", Alpha(pal::abyss, 0.55f));
  Picture(Place("Icon", stars, {0, 0.5f}, {50, 0}, {74, 74}), "star", Color::white());
  Write(Span("Amount", stars, {0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-110, 0}), "12", 44, pal::pearl, true,
        TextAnchor::MiddleLeft);

  const char* ru = "Тайдгласс — слова под водой";
  const char* en = "Tideglass — words under the sea";
  GameObject* title = Span("Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -175}, {-100, 100});
  Fit(Write(title, russian ? ru : en, 72, pal::pearl), 36);
  GameObject* subtitle = Span("Subtitle", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -280}, {-100, 60});
  Write(subtitle, russian ? en : ru, 40, pal::seafoam, false);

  GameObject* fish = Place("Fish", canvas, {0, 0}, {120, 690}, {150, 94});
  Picture(fish, "fish", Color::white());
  fish->AddComponent<Bob>(10.f, 3.f);
}

void BuildList(GameObject* canvas, bool russian) {
  const RowSpec rows[] = {
      {"coin", Color::white(), "Монета", "Coin", 25},
      {"star", Color::white(), "Звезда", "Star", 10},
      {"gift", Color::white(), "Подарок", "Gift", 50},
      {"fish", Color::white(), "Рыбка", "Fish", 15},
      {"shell", Color::white(), "Ракушка", "Shell", 20},
      {"rocket", Color::white(), "Ракета", "Rocket", 40},
      {"target", Color::white(), "Мишень", "Target", 30},
      {"orb", pal::pearl, "Жемчужина", "Pearl", 100},
      {"star", pal::coral, "Морская звезда", "Sea star", 35},
      {"ring:0.2", pal::seafoam, "Волна", "Wave", 5},
      {"circle", pal::teal, "Пузырь", "Bubble", 1},
      {"coin", pal::seafoam, "Ракушка-монета", "Sand dollar", 60},
  };
  GameObject* list = Span("DemoList", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -365}, {960, 520});
  Picture(list, "card:0.08", Alpha(pal::deepNavy, 0.82f), true);
  auto* scroll = list->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = Cover("Viewport", list, 22);
  viewport->AddComponent<RectMask2D>();
  GameObject* content = Span("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(14);
  column->SetPadding({6, 6, 6, 6});
  // Rows keep their preferred height of 112 instead of being stretched to share out spare height.
  column->SetChildForceExpandHeight(false);
  // The content starts with no height of its own and takes it from the rows: 12 rows of 112, 11
  // gaps of 14 and 12 of padding make 1510. That is far more than the 520-high panel, so there is
  // something to scroll; without the fitter the scroll range would not follow the rows.
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // The scroll component sits on the outer panel, so it has to be told which child is the window
  // and which one moves inside it.
  scroll->SetViewport(&viewport->transform());
  scroll->SetContent(&content->transform());

  int index = 0;
  for (const RowSpec& r : rows) {
    ++index;
    GameObject* row = GameObject::Create("Row" + std::to_string(index), content);
    row->AddComponent<LayoutElement>()->SetPreferredHeight(112);
    // The index was raised before use, so names run from Row1 and the odd rows, the first
    // included, get the navy shade.
    Picture(row, "rounded:0.22", index % 2 ? Alpha(pal::navy, 0.95f) : Alpha(pal::deepTeal, 0.95f), true);
    Picture(Place("Icon", row, {0, 0.5f}, {66, 0}, {84, 84}), r.sprite, r.tint);
    // The device language's name leads in bold and the other follows in colour, all in one string,
    // so the text component must have its markup interpreted.
    std::string name = russian ? std::string("<b>") + r.ru + "</b>  <color=#7FD6C8>" + r.en + "</color>"
                               : std::string("<b>") + r.en + "</b>  <color=#7FD6C8>" + r.ru + "</color>";
    Write(Span("Name", row, {0, 0}, {1, 1}, {0, 0.5f}, {128, 0}, {-300, 0}), name, 40, pal::pearl, false,
          TextAnchor::MiddleLeft);
    Write(Span("Reward", row, {1, 0}, {1, 1}, {1, 0.5f}, {-30, 0}, {160, 0}), "+" + std::to_string(r.reward),
          40, pal::goldLight, true, TextAnchor::MiddleRight);
  }
}

// A still picture of the letter wheel: the tiles get images only, nothing here listens for a
// swipe, and the word above is fixed text.
void BuildWheel(GameObject* canvas, bool russian) {
  const char* word = russian ? "ВОЛНА" : "OCEAN";
  // The letters are listed one by one because a Cyrillic letter takes two bytes in UTF-8, and
  // indexing the word would split it. They must be kept in step with `word` by hand.
  const std::vector<std::string> letters = russian ? std::vector<std::string>{"В", "О", "Л", "Н", "А"}
                                                   : std::vector<std::string>{"O", "C", "E", "A", "N"};
  GameObject* preview = Place("WordPreview", canvas, {0.5f, 0}, {0, 815}, {330, 92});
  Picture(preview, "rounded:0.5", pal::sandLight);
  Write(Cover("Word", preview), word, 52, pal::ink);

  GameObject* wheel = Place("Wheel", canvas, {0.5f, 0}, {0, 430}, {600, 600});
  Picture(wheel, "circle", Alpha(pal::pearl, 0.14f));
  Picture(Cover("Rim", wheel), "ring:0.025", Alpha(pal::pearl, 0.35f));
  Image* progress = Picture(Cover("Progress", wheel, -22), "ring:0.03", pal::gold);
  // The fill settings matter only for the Filled type. Here 65% of the ring is drawn, an arc of
  // 234 degrees with one end at the top.
  progress->type = ImageType::Filled;
  progress->fillMethod = FillMethod::Radial360;
  progress->fillOrigin = static_cast<int>(Origin360::Top);
  progress->fillAmount = 0.65f;
  const float radius = 200;
  for (size_t i = 0; i < letters.size(); ++i) {
    // Starts at the top and goes clockwise, evenly spaced whatever the number of letters. With
    // five letters the step is 72 degrees: the first is at 90, which is (0, 200), and the second
    // at 18, about (190, 62).
    float ang = (90 - 360.f * i / letters.size()) * mathf::kDeg2Rad;
    GameObject* tile = Place("Letter" + std::to_string(i + 1), wheel, {0.5f, 0.5f},
                             {radius * std::cos(ang), radius * std::sin(ang)}, {150, 150});
    Picture(tile, "orb", pal::sandLight, true);
    Picture(Cover("Glyph", tile, 18), "glyph:" + letters[i], pal::ink);
  }
}

void BuildButtons(GameObject* canvas, bool russian) {
  MakeButton("ShopButton", canvas, {0.5f, 0}, {-230, 950}, {420, 128}, "card:0.5", pal::gold,
             russian ? "Магазин" : "Shop", 48, "coin");
  MakeButton("PlayButton", canvas, {0.5f, 0}, {230, 950}, {420, 128}, "card:0.5", pal::coral,
             russian ? "Играть" : "Play", 48, "success");
  GameObject* music = GameObject::Create("Music", canvas);
  auto* pad = music->AddComponent<AudioSource>();
  pad->clip = "music";
  pad->loop = true;
  pad->playOnAwake = true;
  pad->SetVolume(0.6f);
  // The mute handler outlives this function, so it keeps a Ref and does nothing once the source is
  // gone.
  Ref<AudioSource> padRef(pad);
  MakeButton("SoundButton", canvas, {1, 1}, {-88, -88}, {96, 96}, "orb", pal::seafoam, "♪", 52, "click",
             [padRef] {
               if (AudioSource* p = padRef.get()) p->SetMute(!p->mute);
             });
  MakeButton("UiDemoButton", canvas, {0, 0}, {150, 260}, {220, 96}, "card:0.5", pal::teal,
             russian ? "Окна" : "Windows", 40, "click", [] { Scenes().LoadScene(kUiDemoScene); });
}

void BuildDemo(Scene&) {
  bool russian = Application::systemLanguage() == "ru";
  GameObject* canvas = GameObject::Create("Canvas");
  auto* c = canvas->AddComponent<Canvas>();
  // Weighs width and height equally when the canvas is scaled to the screen, so neither a wide nor
  // a tall window alone dictates the size.
  c->matchWidthOrHeight = 0.5f;
  BuildBackdrop(canvas);
  BuildHeader(canvas, russian);
  BuildList(canvas, russian);
  BuildWheel(canvas, russian);
  BuildButtons(canvas, russian);
}

// ---- the window and effects scene ----

// Runs its action once the scene is awake: routines cannot start while the scene is being built.
class RunOnStart final : public Component {
 public:
  // The action is kept as long as the component lives, so it should capture a Ref to anything that
  // may be destroyed first. An empty function is accepted and does nothing.
  explicit RunOnStart(std::function<void()> fn) : fn_(std::move(fn)) {}
  void Start() override {
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

// A window card named `name` with a title and a close button bound to the motor.
GameObject* WindowCard(GameObject* parent, const std::string& title, Color color, WindowMotor* motor) {
  // The close button is bound to `motor` while the card is built, so the motor must already be on
  // the window root. The card is returned because the pop-in window needs it as the part to scale.
  GameObject* card = Place("Card", parent, {0.5f, 0.5f}, {0, 0}, {760, 560});
  Picture(card, "card:0.08", color, true);
  Write(Span("Title", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-60, 100}), title, 56, pal::ink);
  MakeButton("CloseButton", card, {0.5f, 0}, {0, 110}, {360, 120}, "card:0.5", pal::coral, "OK", 48, "click",
             Call(motor, &WindowMotor::CloseButton));
  return card;
}

// The root has no parent at first; OpenDemoWindow fills it and then passes it to the windows
// manager.
GameObject* WindowRoot(const std::string& name) {
  GameObject* root = GameObject::Create(name);
  ui_build::Stretch(root);
  return root;
}

// Opens a window through the manager; the motor decides how it appears.
void OpenDemoWindow(const std::string& kind, bool russian) {
  // Each click builds a fresh window, which is why every branch sets destroyAfterClose: otherwise
  // closed windows would pile up. A kind other than Basic or Instant gets the sliding window.
  GameObject* root = WindowRoot("demo" + kind + "Window");
  if (kind == "Basic") {
    auto* motor = root->AddComponent<Win_Basic>();
    motor->destroyAfterClose = true;
    motor->scaledRoot = WindowCard(root, russian ? "Всплывает" : "Pops in", pal::sandLight, motor);
  } else if (kind == "Instant") {
    auto* motor = root->AddComponent<Win_Instant>();
    motor->destroyAfterClose = true;
    WindowCard(root, russian ? "Сразу" : "At once", pal::seafoam, motor);
  } else {
    // The first child is the page that slides in from the right.
    GameObject* page = Cover("Page", root);
    auto* motor = root->AddComponent<Win_Side>();
    motor->destroyAfterClose = true;
    // The card goes into the page, not the root, so that it travels with the part that slides.
    WindowCard(page, russian ? "Выезжает" : "Slides in", pal::shellPink, motor);
  }
  // Shown last, when the motor's settings and the card are all in place.
  WindowsManager::instance().CreateWindow(root).Show();
}

// Coins that fly from the middle of the screen to the counter, one after another.
FlyingPlayer* BuildCoinFly(GameObject* canvas, GameObject* counter) {
  GameObject* effect = Cover("CoinsFly", canvas);
  auto* player = effect->AddComponent<FlyingPlayer>();
  GameObject* coins = Cover("Coins", effect);
  player->objectsRoot = coins;
  for (int i = 0; i < 6; ++i) {
    GameObject* coin = Place("Coin" + std::to_string(i), coins, {0.5f, 0.5f}, {0, 0}, {80, 80});
    Picture(coin, "coin", Color::white());
    coin->SetActive(false);
  }
  GameObject* animator = GameObject::Create("ToCounter", effect);
  auto* fly = animator->AddComponent<FlyToTransform>();
  // BuildUiDemo passes the counter's coin icon here, not the whole panel, so the coins head for
  // the picture itself.
  fly->target = counter;
  fly->time = 0.7f;
  fly->pauseStep = 0.12f;
  fly->tweenType = Ease::inOutQuad;
  FlyingPlayer::FlyingAnimator entry;
  entry.animatorObject = animator;
  // The list stores a copy, so the entry must be filled in before it is added.
  player->flyingAnimators.push_back(entry);
  return player;
}

// Puts the coins back in the middle and hides them before playing, since an earlier flight may
// have left them elsewhere. This lets the Coins button replay the effect on the same six objects.
void PlayCoinFly(FlyingPlayer* player) {
  GameObject* coins = player->objectsRoot.get();
  if (!coins) return;
  for (GameObject* coin : coins->children()) {
    coin->transform().SetAnchoredPosition({0, 0});
    coin->SetActive(false);
  }
  player->Play();
}

// A function-level static, built on the first call and kept until the program ends. The skeleton
// component is given its address, so it has to outlive the scene, and reloading the scene reuses
// it.
const SkeletonData& Swimmer() {
  static const SkeletonData data({{"swim", 1.2f, {}}, {"wave", 0.6f, {}}});
  return data;
}

void BuildSkeleton(GameObject* canvas) {
  GameObject* go = Place("Skeleton", canvas, {0.27f, 0}, {0, 360}, {300, 300});
  auto* skeleton = go->AddComponent<SkeletonGraphic>();
  skeleton->SetSkeletonData(&Swimmer());
  // Comes after SetSkeletonData because "swim" is looked up by name in that data; the last
  // argument makes it loop.
  skeleton->AnimationState().SetAnimation(0, "swim", true);
}

// Works in two stages: the onSetup listener is added while the scene is built, and Setup itself
// waits for RunOnStart. In this order the listener is in place before the elements exist and can
// label the first set.
void BuildSpinner(GameObject* canvas) {
  GameObject* view = Place("Spinner", canvas, {0.75f, 0}, {0, 330}, {220, 330});
  Picture(view, "card:0.2", Alpha(pal::deepNavy, 0.85f), true);
  // The row height of 110 matches the elements made below, so the 330-high view has room for three
  // rows. Change the three numbers together.
  SpinnerMagnet* spinner = BuildSpinnerColumn(view, 110, Alpha(pal::seafoam, 0.2f));
  GameObject* host = spinner->gameObject();
  Ref<SpinnerMagnet> ref(spinner);
  host->AddComponent<RunOnStart>([ref] {
    if (SpinnerMagnet* s = ref.get())
      s->Setup(
          [](GameObject* parent) {
            GameObject* e = GameObject::Create("Element", parent);
            e->transform().SetSizeDelta({220, 110});
            // Left empty because the factory does not know the element's value; the onSetup
            // listener writes it.
            Write(e, "", 56, pal::pearl);
            return e;
          },
          1, 99, 1);
  });
  // Asks the spinner for the value at an index instead of printing the index, so the numbers
  // follow the range given to Setup. A missing element or one without Text is skipped.
  auto label = [ref](RectTransform* element, int index) {
    SpinnerMagnet* s = ref.get();
    Text* text = element ? element->gameObject().GetComponent<Text>() : nullptr;
    if (s && text) text->SetText(std::to_string(s->GetValueByIndex(index)));
  };
  spinner->onSetup.Add(spinner, [ref, label](const std::vector<RectTransform*>& elements) {
    for (size_t i = 0; i < elements.size(); ++i) label(elements[i], static_cast<int>(i));
    if (SpinnerMagnet* s = ref.get()) s->TurnMagnet(true);
  });
}

void BuildUiDemo(Scene&) {
  bool russian = Application::systemLanguage() == "ru";
  GameObject* canvas = GameObject::Create("UiDemo");
  canvas->AddComponent<Canvas>()->matchWidthOrHeight = 0.5f;
  Picture(Cover("Background", canvas), "gradient:#137A80:#061224", Color::white());
  Write(Span("Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -175}, {-100, 100}),
        russian ? "Окна и эффекты" : "Windows and effects", 72, pal::pearl);

  GameObject* counter = Span("Coins", canvas, {0, 1}, {0, 1}, {0, 1}, {40, -40}, {290, 96});
  Picture(counter, "rounded:0.5", Alpha(pal::abyss, 0.55f));
  Picture(Place("Icon", counter, {0, 0.5f}, {50, 0}, {76, 76}), "coin", Color::white());
  // The target is found by name, so renaming the counter's "Icon" child would leave the coins
  // without one.
  FlyingPlayer* coins = BuildCoinFly(canvas, counter->FindChild("Icon"));
  Ref<FlyingPlayer> coinsRef(coins);

  const char* kinds[] = {"Basic", "Instant", "Side"};
  const char* captions[][2] = {{"Всплывает", "Pop"}, {"Сразу", "Instant"}, {"Сбоку", "Side"}};
  for (int i = 0; i < 3; ++i) {
    std::string kind = kinds[i];
    // The centres fall at -340, 0 and 340; with a width of 300 that leaves gaps of 40. `kind` is
    // local to each pass and captured by copy, so each button opens its own window.
    MakeButton(kind + "WindowButton", canvas, {0.5f, 1}, {-340.f + 340.f * i, -420}, {300, 120}, "card:0.5",
               pal::gold, captions[i][russian ? 0 : 1], 44, "click",
               [kind, russian] { OpenDemoWindow(kind, russian); });
  }
  MakeButton("WaitingButton", canvas, {0.5f, 1}, {-190, -580}, {360, 120}, "card:0.5", pal::teal,
             russian ? "Ожидание" : "Waiting", 44, "click", [] { WaitingPanel::instance().Turn(true, 2.f); });
  MakeButton("CoinsButton", canvas, {0.5f, 1}, {190, -580}, {360, 120}, "card:0.5", pal::teal,
             russian ? "Монеты" : "Coins", 44, "coin", [coinsRef] {
               if (FlyingPlayer* p = coinsRef.get()) PlayCoinFly(p);
             });
  MakeButton("BackButton", canvas, {0.5f, 0}, {0, 110}, {360, 110}, "card:0.5", pal::coral,
             russian ? "Назад" : "Back", 44, "click", [] { Scenes().LoadScene(kDemoScene); });
  BuildSkeleton(canvas);
  BuildSpinner(canvas);
  // Plays the coin flight once on opening, through the same function as the Coins button. It waits
  // for Start because the flight cannot be started while the scene is being built.
  canvas->AddComponent<RunOnStart>([coinsRef] {
    if (FlyingPlayer* p = coinsRef.get()) PlayCoinFly(p);
  });
}
}  // namespace

// Only stores the builders; no scene is loaded here. Each scene has a button that loads the other
// by its constant, so the two registrations belong together.
void RegisterDemoScene(SceneManager& scenes) {
  scenes.Register(kDemoScene, BuildDemo);
  scenes.Register(kUiDemoScene, BuildUiDemo);
}

}  // namespace tg
