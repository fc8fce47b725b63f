#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/sdl/backend.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/ui_renderer.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// A headless backend drawing a 540 x 960 screen: the reference canvas at half size.
struct RenderFixture : ::testing::Test {
  engine::testing::World world;
  std::unique_ptr<sdl::Backend> backend = std::make_unique<sdl::Backend>(world.engine(), Headless());
  GameObject* canvas = nullptr;

  static sdl::BackendOptions Headless() {
    sdl::BackendOptions o;
    o.headless = true;
    return o;
  }
  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override { backend.reset(); }
  // A rect centred at canvas offset `at` from the centre.
  GameObject* Box(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetSizeDelta(size);
    go->transform().SetAnchoredPosition(at);
    return go;
  }
  // Pixel at screen (x, y) counted from the bottom-left, as the UI sees it.
  Rgba8 Pixel(const Pixmap& p, int x, int y) { return p.at(x, p.height() - 1 - y); }
  static bool Near(Rgba8 a, Color c, int tolerance = 6) {
    Rgba8 b = ToRgba8(c);
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }
};

TEST_F(RenderFixture, SpritesAreTintedClippedAndFadedByTheirGroup) {
  Image* disc = Box("Disc", canvas, {-200, 300}, {200, 200})->AddComponent<Image>();
  disc->sprite = "circle";
  disc->color = palette::coral;

  GameObject* mask = Box("Mask", canvas, {0, 0}, {200, 200});
  mask->AddComponent<RectMask2D>();
  Box("Bar", mask, {0, 0}, {800, 100})->AddComponent<Image>();  // no sprite: a plain white rect

  GameObject* faded = Box("Faded", canvas, {0, -400}, {200, 200});
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  faded->AddComponent<Image>();
  world.Step();

  Pixmap shot = backend->Capture();
  ASSERT_EQ(shot.width(), 540);
  ASSERT_EQ(shot.height(), 960);
  EXPECT_TRUE(Near(Pixel(shot, 170, 630), palette::coral));            // the disc's centre
  EXPECT_TRUE(Near(Pixel(shot, 170 - 48, 630 - 48), palette::abyss));  // its rect's corner stays clear
  EXPECT_TRUE(Near(Pixel(shot, 270, 480), Color::white()));            // the bar inside the mask
  EXPECT_TRUE(Near(Pixel(shot, 270 + 70, 480), palette::abyss));       // and cut off outside it
  EXPECT_TRUE(Near(Pixel(shot, 270, 280), Color::Lerp(palette::abyss, Color::white(), 0.5f), 8));
}

TEST_F(RenderFixture, TextRunsAreRenderedOnceAndTintedAfterwards) {
  Text* text = Box("Label", canvas, {0, 0}, {800, 200})->AddComponent<Text>();
  text->SetText("Hello <b>world</b>");
  text->SetFontSize(60);
  text->SetAlignment(TextAnchor::MiddleCenter);
  world.Step();
  auto& cache = backend->renderer().textCache();  // text rendered by the font

  Pixmap first = backend->Capture();
  size_t misses = cache.misses();
  int lit = 0;
  for (int y = 430; y < 530; ++y)
    for (int x = 70; x < 470; ++x) lit += Pixel(first, x, y).r > 200;
  EXPECT_GT(lit, 300);

  backend->Capture();
  text->color = palette::gold;
  world.Step();
  Pixmap gold = backend->Capture();
  EXPECT_EQ(cache.misses(), misses);
  EXPECT_GT(cache.hits(), 0u);
  bool goldSeen = false;
  for (int y = 430; y < 530 && !goldSeen; ++y)
    for (int x = 70; x < 470 && !goldSeen; ++x) goldSeen = Near(Pixel(gold, x, y), palette::gold, 10);
  EXPECT_TRUE(goldSeen);

  text->SetText("Hello <b>sea</b>");
  world.Step();
  backend->Capture();
  EXPECT_EQ(cache.misses(), misses + 1);
}

// A screen of what a level shows: a full-screen gradient, tinted shapes with and without shadows, a
// turned one, a plain translucent rect and a label; `Mover` sits on top.
struct CacheFixture : RenderFixture {
  Image* mover = nullptr;
  Image* card = nullptr;
  void SetUp() override {
    RenderFixture::SetUp();
    // What a frame paints must not hang on how fast this machine is: no time limit unless a test sets one.
    sdl::RendererBudgets budgets;
    budgets.paintSeconds = 3600;
    backend->renderer().SetBudgets(budgets);
    GameObject* bg = Box("Background", canvas, {0, 0}, {1080, 1920});
    bg->AddComponent<Image>()->sprite = "gradient:#148086:#07162B";
    card = Box("Card", canvas, {-200, 300}, {300, 200})->AddComponent<Image>();
    card->sprite = "card";
    card->color = palette::coral;
    Image* ray = Box("Ray", canvas, {150, 0}, {120, 900})->AddComponent<Image>();
    ray->sprite = "rounded:0.5";
    ray->color = Color(1, 1, 1, 0.2f);
    ray->transform().SetLocalRotationZ(12);
    Image* dim = Box("Dim", canvas, {0, -300}, {900, 300})->AddComponent<Image>();
    dim->color = Color(0, 0, 0, 0.4f);
    Text* label = Box("Label", canvas, {0, -700}, {800, 160})->AddComponent<Text>();
    label->SetText("Уровень <b>7</b>");
    label->SetFontSize(64);
    label->color = palette::gold;
    mover = Box("Mover", canvas, {0, 0}, {160, 160})->AddComponent<Image>();
    mover->sprite = "orb";
    mover->color = palette::teal;
  }
  // A frame as a window shows it: the engine's, then the renderer's (which may draw nothing).
  void Frame() {
    world.Step();
    backend->Present();
  }
  // No budget beyond the one painting every frame makes, held or drawn.
  void OnePaintingAFrame() {
    sdl::RendererBudgets budgets;
    budgets.paintSeconds = 0;
    budgets.heldPaintSeconds = 0;
    backend->renderer().SetBudgets(budgets);
  }
  // The picture a new renderer would draw of the same screen.
  Pixmap FromScratch() {
    backend->renderer().Reset();
    return backend->Capture();
  }
  // The largest difference of a colour channel over the screen.
  static int MaxDifference(const Pixmap& a, const Pixmap& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const Rgba8 p = a.at(x, y), q = b.at(x, y);
        most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      }
    return most;
  }
  // The share of pixels whose channels differ by more than `tolerance`.
  static double ShareOff(const Pixmap& a, const Pixmap& b, int tolerance) {
    int off = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const Rgba8 p = a.at(x, y), q = b.at(x, y);
        off += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > tolerance;
      }
    return static_cast<double>(off) / (a.width() * a.height());
  }
};

TEST_F(CacheFixture, AStillScreenDrawsNothingAndKeepsItsPicture) {
  Frame();
  const sdl::RendererStats& stats = backend->renderer().stats();
  const int drawn = stats.framesDrawn;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(stats.framesDrawn, drawn);
  EXPECT_EQ(stats.framesSkipped, 5);
  const Pixmap kept = backend->Read();
  EXPECT_EQ(MaxDifference(kept, FromScratch()), 0);
}

TEST_F(CacheFixture, TheLayerUnderWhatMovesShowsWhatDrawingFromScratchShows) {
  // Every frame the sprite on top moves, so every frame draws over the layer; halfway through, a case
  // changes what the layer holds.
  struct Case {
    const char* what;
    bool bake;
    std::function<void(CacheFixture&)> change;
  };
  const Case cases[] = {
      {"nothing more, baked", true, [](CacheFixture&) {}},
      {"nothing more, modulated", false, [](CacheFixture&) {}},
      {"a layered sprite's tint", true, [](CacheFixture& f) { f.card->color = palette::gold; }},
      {"a layered sprite's place", false,
       [](CacheFixture& f) {
         f.card->transform().SetAnchoredPosition({-180, 320});
       }},
      {"a layered sprite going", true, [](CacheFixture& f) { f.card->gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    card->gameObject()->SetActive(true);
    card->color = palette::coral;
    card->transform().SetAnchoredPosition({-200, 300});
    backend->renderer().SetBakeTints(c.bake);
    backend->renderer().Reset();
    for (int i = 0; i < 24; ++i) {
      mover->transform().SetAnchoredPosition({i * 7.f, i * 3.f});
      if (i == 12) c.change(*this);
      Frame();
      if (i == 11) {
        EXPECT_EQ(backend->renderer().layerBlits(), 7u);  // all but the mover
      }
    }
    EXPECT_GT(backend->renderer().layerBlits(), 0u);
    const Pixmap cached = backend->Read();
    EXPECT_EQ(MaxDifference(cached, FromScratch()), 0);
  }
}

TEST_F(CacheFixture, BakedTintsLookLikeTheModulatedOnesAGpuBlits) {
  backend->renderer().SetBakeTints(false);
  const Pixmap modulated = FromScratch();
  backend->renderer().SetBakeTints(true);
  const Pixmap baked = FromScratch();
  // The turned ray is resampled where SDL would rotate it: along its edges they may differ a little.
  EXPECT_LT(ShareOff(baked, modulated, 2), 0.01);
  EXPECT_LT(ShareOff(baked, modulated, 24), 0.002);
}

TEST_F(CacheFixture, ASpriteThatChangesSizeIsDrawnFromAFewPaintingsAndSettlesExact) {
  Frame();
  const int painted = backend->renderer().stats().spritesPainted;
  for (int i = 1; i <= 40; ++i) {
    mover->transform().SetLocalScale({1 + i * 0.03f, 1 + i * 0.03f, 1});
    Frame();
  }
  // 160 to 352 units: a size step every 19 %, against a painting a frame.
  EXPECT_LE(backend->renderer().stats().spritesPainted - painted, 8);
  const Pixmap moving = backend->Read();
  Frame();  // at rest: painted at its exact size
  const Pixmap settled = backend->Read();
  const Pixmap scratch = FromScratch();
  EXPECT_LT(ShareOff(moving, scratch, 24), 0.01);
  EXPECT_EQ(MaxDifference(settled, scratch), 0);
}

TEST_F(CacheFixture, PaintingPastTheFrameBudgetWaitsForLaterFramesWhileStandInsShow) {
  sdl::RendererBudgets budgets;
  budgets.paintSeconds = 0;  // one painting a frame
  backend->renderer().SetBudgets(budgets);
  std::vector<Image*> orbs;
  for (int i = 0; i < 5; ++i) {
    Image* orb = Box("Orb", canvas, {-400 + i * 200.f, -450}, {120, 120})->AddComponent<Image>();
    orb->sprite = "orb";
    orbs.push_back(orb);
  }
  Frame();
  for (Image* orb : orbs) orb->transform().SetSizeDelta({130, 130});
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_GT(backend->renderer().stats().standIns, 0);
  const Pixmap settled = backend->Read();
  EXPECT_EQ(MaxDifference(settled, FromScratch()), 0);
}

TEST_F(CacheFixture, NewArtPastTheFrameBudgetKeepsTheLastPictureUntilItIsAllPainted) {
  OnePaintingAFrame();
  Frame();
  const Pixmap before = backend->Read();
  const char* sprites[] = {"star", "coin", "gift", "ring"};
  for (int i = 0; i < 4; ++i) {
    Image* art = Box("Art", canvas, {-300 + i * 200.f, -450}, {150, 150})->AddComponent<Image>();
    art->sprite = sprites[i];
    art->color = palette::gold;
  }
  Text* label = Box("New", canvas, {0, 600}, {800, 120})->AddComponent<Text>();
  label->SetText("Новое");
  Frame();
  EXPECT_EQ(MaxDifference(backend->Read(), before), 0);  // nothing half-painted shows
  const sdl::RendererStats& stats = backend->renderer().stats();
  int frames = 1;
  while (stats.framesHeld > 0 && backend->renderer().painting() && frames < 20) {
    Frame();
    ++frames;
  }
  EXPECT_FALSE(backend->renderer().painting());
  EXPECT_GT(stats.framesHeld, 1);
  EXPECT_LT(frames, 20);
  const Pixmap settled = backend->Read();
  EXPECT_EQ(MaxDifference(settled, FromScratch()), 0);
}

// A backdrop at the screen's size costs tens of milliseconds to paint: it is painted a band of rows a
// frame while the last picture stays, and then shows exactly as drawn from scratch.
TEST_F(CacheFixture, ALargeNewSpriteIsPaintedABandAFrameUnderTheLastPicture) {
  OnePaintingAFrame();  // or one band of a large one
  Frame();
  const Pixmap before = backend->Read();
  Image* backdrop = Box("Backdrop", canvas, {0, 0}, {1000, 1800})->AddComponent<Image>();
  backdrop->sprite = "rounded:0.05";
  backdrop->color = palette::sand;
  backdrop->gameObject()->SetAsFirstSibling();
  const sdl::RendererStats& stats = backend->renderer().stats();
  const int bands = stats.bandsPainted;
  int frames = 0;
  do {
    const int painted = stats.bandsPainted;
    Frame();
    ++frames;
    EXPECT_EQ(stats.bandsPainted - painted, 1);
    if (backend->renderer().painting()) {
      EXPECT_EQ(MaxDifference(backend->Read(), before), 0);
    }
  } while (backend->renderer().painting() && frames < 40);
  EXPECT_FALSE(backend->renderer().painting());
  // 900 rows in bands of a sixteenth.
  EXPECT_EQ(stats.bandsPainted - bands, 17);
  EXPECT_EQ(frames, 17);
  EXPECT_EQ(MaxDifference(backend->Read(), FromScratch()), 0);
}

TEST_F(CacheFixture, ArtIsPaintedNoLargerThanTheScreenAndCachesKeepToTheirBudgets) {
  sdl::RendererBudgets budgets;
  budgets.spriteBytes = 4u << 20;
  budgets.textureBytes = 4u << 20;
  backend->renderer().SetBudgets(budgets);
  Frame();
  const size_t before = backend->renderer().spriteCache().bytes();
  mover->transform().SetLocalScale({25, 25, 1});  // 4,000 pixels a side
  Frame();
  // The orb and its shadow at the screen's 960 pixels, the shadow's blur around it.
  const size_t screen = 960u * 960u * 4, withShadow = 1140u * 1140u * 4;
  EXPECT_LE(backend->renderer().spriteCache().bytes() - before, screen + withShadow);
  // A hundred sizes, one a frame: the caches let the oldest go.
  for (int i = 0; i < 100; ++i) {
    mover->transform().SetLocalScale({1 + i * 0.05f, 1, 1});
    Frame();
  }
  EXPECT_LE(backend->renderer().spriteCache().bytes(), budgets.spriteBytes + 3 * screen);
  EXPECT_LE(backend->renderer().textures().bytes(), budgets.textureBytes + 3 * screen);
}

TEST(FontLibrary, AMissingFaceFallsBackToTheOtherAndSaysSoOnce) {
  namespace fs = std::filesystem;
  struct Case {
    std::vector<const char*> files;
    bool available;
    const char* logged;
  };
  const Case cases[] = {
      {{sdl::FontLibrary::kRegularFile, sdl::FontLibrary::kBoldFile}, true, nullptr},
      {{sdl::FontLibrary::kBoldFile}, true, "is missing; using DejaVu Sans Bold for all text"},
      {{sdl::FontLibrary::kRegularFile}, true, "is missing; using DejaVu Sans for all text"},
      {{}, false, "no DejaVu Sans in"},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    fs::path dir = fs::path(world.dataDir()) / "fonts";
    fs::create_directories(dir);
    for (const char* f : c.files) fs::copy_file(fs::path(sdl::FontLibrary::kDefaultDir) / f, dir / f);
    sdl::FontLibrary fonts(dir.string());
    EXPECT_EQ(fonts.available(), c.available);
    EXPECT_EQ(world.LogCount(LogLevel::Warning), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_TRUE(world.Logged(c.logged));
    }
    EXPECT_EQ(fonts.Measure("Ж", 20, true).width > 0, c.available);
  }
}

}  // namespace
