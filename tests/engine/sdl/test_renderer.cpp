#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
  sdl::TextureCache& cache = backend->renderer().textCache();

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
