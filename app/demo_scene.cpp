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

namespace tg {

namespace {
using namespace engine;
namespace pal = engine::palette;

Color Alpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

// A child rect: anchors, pivot, position from the anchor and size, in canvas units.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 pivot, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform& t = go->transform();
  t.SetAnchors(anchorMin, anchorMax);
  t.SetPivot(pivot);
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(position);
  return go;
}

// Centred on a point of the parent given in 0..1 of its rect.
GameObject* At(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
  return Node(name, parent, anchor, anchor, {0.5f, 0.5f}, offset, size);
}

GameObject* Stretch(const std::string& name, GameObject* parent, float inset = 0) {
  GameObject* go = Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
  return go;
}

Image* Paint(GameObject* go, const std::string& sprite, Color color, bool hit = false) {
  auto* img = go->AddComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  img->raycastTarget = hit;
  return img;
}

Text* Label(GameObject* go, const std::string& text, int size, Color color, TextAnchor align,
            bool bold = false) {
  auto* t = go->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->color = color;
  t->SetAlignment(align);
  t->SetFontStyle(bold ? FontStyle::Bold : FontStyle::Normal);
  t->raycastTarget = false;
  return t;
}

// Gently rises and falls, so the screen shows it is alive.
class Bob final : public Component {
 public:
  Bob(float amplitude, float period) : amplitude_(amplitude), period_(period) {}
  void Start() override { base_ = transform().anchoredPosition(); }
  void Update() override {
    float t = static_cast<float>(Time::time());
    transform().SetAnchoredPosition({base_.x, base_.y + amplitude_ * std::sin(t * 2 * mathf::kPi / period_)});
  }

 private:
  float amplitude_, period_;
  Vector2 base_;
};

// A button named after its handler: logs that it was clicked and plays its sound.
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                   const std::string& sprite, Color color, const std::string& label, int fontSize,
                   const std::string& sound, std::function<void()> extra = {}) {
  GameObject* go = At(name, parent, anchor, offset, size);
  Paint(go, sprite, color, true);
  auto* button = go->AddComponent<Button>();
  button->onClick.Add(button, [name, sound, extra] {
    Log::Info("Demo: " + name + " clicked");
    Audio().Play(sound);
    if (extra) extra();
  });
  GameObject* text = Stretch("Label", go);
  text->transform().SetAnchoredPosition({0, size.y * 0.03f});
  Label(text, label, fontSize, pal::pearl, TextAnchor::MiddleCenter, true);
  return button;
}

struct RowSpec {
  const char* sprite;
  Color tint;
  const char* ru;
  const char* en;
  int reward;
};

void BuildBackdrop(GameObject* canvas) {
  Paint(Stretch("Background", canvas), "gradient:#137A80:#061224", Color::white());
  // Light from the surface: soft slanted shafts that fade as they go down.
  const float rays[][3] = {{-330, 14, 180}, {-60, 8, 120}, {250, -10, 220}, {430, -16, 90}};
  for (const auto& r : rays) {
    GameObject* ray = Node("Ray", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {r[0], 80}, {r[2], 1500});
    ray->transform().SetLocalRotationZ(r[1]);
    Paint(ray, "gradient:#BFF5EC30:#BFF5EC00", Color::white());
  }
  const float bubbles[][3] = {{80, 330, 34},   {150, 420, 18},  {70, 500, 24},
                              {985, 300, 28},  {1030, 390, 16}, {950, 470, 40},
                              {1010, 600, 22}, {920, 700, 14},  {160, 880, 20}};
  for (const auto& b : bubbles) {
    GameObject* bubble = Node("Bubble", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {b[0], b[1]}, {b[2], b[2]});
    Paint(bubble, "ring:0.14", Alpha(pal::pearl, 0.35f));
  }
  GameObject* dune = Node("Seabed", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-160, -130}, {1500, 420});
  Paint(dune, "rounded:0.5", pal::sandDark);
  GameObject* dune2 = Node("Seabed", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {260, -160}, {1300, 420});
  Paint(dune2, "rounded:0.5", pal::sand);
  Paint(Node("Shell", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {140, 70}, {120, 110}), "shell", Color::white());
  GameObject* seaStar = Node("SeaStar", canvas, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-150, 50}, {96, 96});
  seaStar->transform().SetLocalRotationZ(-18);
  Paint(seaStar, "star", pal::coral);
}

void BuildHeader(GameObject* canvas, bool russian) {
  GameObject* coins = Node("Coins", canvas, {0, 1}, {0, 1}, {0, 1}, {40, -40}, {290, 96});
  Paint(coins, "rounded:0.5", Alpha(pal::abyss, 0.55f));
  Paint(At("Icon", coins, {0, 0.5f}, {50, 0}, {76, 76}), "coin", Color::white());
  Label(Node("Amount", coins, {0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-110, 0}), "1 250", 44, pal::goldLight,
        TextAnchor::MiddleLeft, true);

  GameObject* stars = Node("Stars", canvas, {1, 1}, {1, 1}, {1, 1}, {-160, -40}, {220, 96});
  Paint(stars, "rounded:0.5", Alpha(pal::abyss, 0.55f));
  Paint(At("Icon", stars, {0, 0.5f}, {50, 0}, {74, 74}), "star", Color::white());
  Label(Node("Amount", stars, {0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-110, 0}), "12", 44, pal::pearl,
        TextAnchor::MiddleLeft, true);

  const char* ru = "Тайдгласс — слова под водой";
  const char* en = "Tideglass — words under the sea";
  GameObject* title = Node("Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -175}, {-100, 100});
  Text* big = Label(title, russian ? ru : en, 72, pal::pearl, TextAnchor::MiddleCenter, true);
  big->SetResizeTextForBestFit(true);
  big->SetResizeTextMinSize(36);
  big->SetResizeTextMaxSize(72);
  GameObject* subtitle = Node("Subtitle", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -280}, {-100, 60});
  Label(subtitle, russian ? en : ru, 40, pal::seafoam, TextAnchor::MiddleCenter);

  GameObject* fish = Node("Fish", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {120, 690}, {150, 94});
  Paint(fish, "fish", Color::white());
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
  GameObject* list = Node("DemoList", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -365}, {960, 520});
  Paint(list, "card:0.08", Alpha(pal::deepNavy, 0.82f), true);
  auto* scroll = list->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = Stretch("Viewport", list, 22);
  viewport->AddComponent<RectMask2D>();
  GameObject* content = Node("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(14);
  column->SetPadding({6, 6, 6, 6});
  column->SetChildForceExpandHeight(false);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetViewport(&viewport->transform());
  scroll->SetContent(&content->transform());

  int index = 0;
  for (const RowSpec& r : rows) {
    ++index;
    GameObject* row = GameObject::Create("Row" + std::to_string(index), content);
    row->AddComponent<LayoutElement>()->SetPreferredHeight(112);
    Paint(row, "rounded:0.22", index % 2 ? Alpha(pal::navy, 0.95f) : Alpha(pal::deepTeal, 0.95f), true);
    Paint(At("Icon", row, {0, 0.5f}, {66, 0}, {84, 84}), r.sprite, r.tint);
    std::string name = russian ? std::string("<b>") + r.ru + "</b>  <color=#7FD6C8>" + r.en + "</color>"
                               : std::string("<b>") + r.en + "</b>  <color=#7FD6C8>" + r.ru + "</color>";
    Label(Node("Name", row, {0, 0}, {1, 1}, {0, 0.5f}, {128, 0}, {-300, 0}), name, 40, pal::pearl,
          TextAnchor::MiddleLeft);
    Label(Node("Reward", row, {1, 0}, {1, 1}, {1, 0.5f}, {-30, 0}, {160, 0}), "+" + std::to_string(r.reward),
          40, pal::goldLight, TextAnchor::MiddleRight, true);
  }
}

void BuildWheel(GameObject* canvas, bool russian) {
  const char* word = russian ? "ВОЛНА" : "OCEAN";
  const std::vector<std::string> letters = russian ? std::vector<std::string>{"В", "О", "Л", "Н", "А"}
                                                   : std::vector<std::string>{"O", "C", "E", "A", "N"};
  GameObject* preview = Node("WordPreview", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 815}, {330, 92});
  Paint(preview, "rounded:0.5", pal::sandLight);
  Label(Stretch("Word", preview), word, 52, pal::ink, TextAnchor::MiddleCenter, true);

  GameObject* wheel = Node("Wheel", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 430}, {600, 600});
  Paint(wheel, "circle", Alpha(pal::pearl, 0.14f));
  Paint(Stretch("Rim", wheel), "ring:0.025", Alpha(pal::pearl, 0.35f));
  Image* progress = Paint(Stretch("Progress", wheel, -22), "ring:0.03", pal::gold);
  progress->type = ImageType::Filled;
  progress->fillMethod = FillMethod::Radial360;
  progress->fillOrigin = static_cast<int>(Origin360::Top);
  progress->fillAmount = 0.65f;
  const float radius = 200;
  for (size_t i = 0; i < letters.size(); ++i) {
    float ang = (90 - 360.f * i / letters.size()) * mathf::kDeg2Rad;
    GameObject* tile = At("Letter" + std::to_string(i + 1), wheel, {0.5f, 0.5f},
                          {radius * std::cos(ang), radius * std::sin(ang)}, {150, 150});
    Paint(tile, "orb", pal::sandLight, true);
    Paint(Stretch("Glyph", tile, 18), "glyph:" + letters[i], pal::ink);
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
  Ref<AudioSource> padRef(pad);
  MakeButton("SoundButton", canvas, {1, 1}, {-88, -88}, {96, 96}, "orb", pal::seafoam, "♪", 52, "click",
             [padRef] {
               if (AudioSource* p = padRef.get()) p->SetMute(!p->mute);
             });
}

void BuildDemo(Scene&) {
  bool russian = Application::systemLanguage() == "ru";
  GameObject* canvas = GameObject::Create("Canvas");
  auto* c = canvas->AddComponent<Canvas>();
  c->matchWidthOrHeight = 0.5f;
  BuildBackdrop(canvas);
  BuildHeader(canvas, russian);
  BuildList(canvas, russian);
  BuildWheel(canvas, russian);
  BuildButtons(canvas, russian);
}
}  // namespace

void RegisterDemoScene(SceneManager& scenes) {
  scenes.Register(kDemoScene, BuildDemo);
}

}  // namespace tg
