/*
 * Checks the pixels that sprite recipes paint and the PNG files that carry pixmaps to and from
 * disk. Sprites are requested by an id with optional arguments after a colon, either whole through
 * Art().Paint or in bands through SpritePaintJob, and both ways must give the same pixels. The
 * tests that paint by id first create a World and keep it in scope while they paint; the shadow
 * and PNG tests need none. The PNG tests work on files in the system's temporary folder, under
 * fixed names, and the ones that create a file remove it at their end.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/art/palette.h"
#include "engine/art/sprite_art.h"
#include "engine/sdl/png_file.h"
#include "engine/testing/world.h"

using namespace engine;

namespace {

TEST(SpriteArt, CircleIsFilledAtItsCentreTransparentInItsCornersAndSoftAtItsEdge) {
  engine::testing::World world;
  Pixmap p = Art().Paint("circle", 64, 64);
  ASSERT_EQ(p.width(), 64);
  EXPECT_EQ(p.at(32, 32), (Rgba8{255, 255, 255, 255}));
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
    EXPECT_EQ(p.at(x, y).a, 0) << x << "," << y;
  // Anti-aliased: somewhere along the rim a pixel is neither empty nor full.
  bool partial = false;
  // The left half of the middle row runs from outside the disc to near its centre, so it crosses
  // the rim once.
  for (int x = 0; x < 32; ++x) partial |= p.at(x, 32).a > 0 && p.at(x, 32).a < 255;
  EXPECT_TRUE(partial);
}

TEST(SpriteArt, EveryBuiltInPaintsSomethingInsideItsBox) {
  engine::testing::World world;
  for (const char* id : {"rounded", "card", "orb", "ring", "gradient", "coin", "star", "gift", "fish",
                         "shell", "rocket", "target"}) {
    Pixmap p = Art().Paint(id, 80, 60);
    int opaque = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) opaque += p.at(x, y).a > 128;
    // At least a tenth of the box, more than 480 of its 4,800 pixels, must be over half opaque;
    // this catches a recipe that paints nothing without fixing any shape.
    EXPECT_GT(opaque, 80 * 60 / 10) << id;
  }
}

// Painted a band of rows at a time, so that a large sprite is spread over frames, a sprite is the same
// to the last pixel as painted whole, whatever the bands: fills, gradients written row by row, radial
// masks and glyphs alike.
TEST(SpriteArt, ASpritePaintedABandOfRowsAtATimeIsTheSpritePaintedWhole) {
  engine::testing::World world;
  struct Case {
    const char* id;
    int width, height;
  };
  // Several sizes are odd or not square, so that the last band is often shorter than the others
  // and a mistake in row offsets shows.
  const Case cases[] = {{"card:0.12", 300, 200}, {"orb", 97, 97},    {"gradient:#1B8A8F:#061224", 40, 130},
                        {"coin", 64, 64},        {"gift", 120, 90},  {"rounded:0.5", 250, 61},
                        {"star", 33, 47},        {"glyph:Ж", 80, 80}};
  for (const Case& c : cases) {
    const Pixmap whole = Art().Paint(c.id, c.width, c.height);
    // One row at a time is the finest split, and 1000 exceeds each height here, so that job must
    // finish in a single call.
    for (int rows : {1, 7, 16, 1000}) {
      SCOPED_TRACE(std::string(c.id) + " in bands of " + std::to_string(rows));
      SpritePaintJob job(c.id, c.width, c.height);
      int bands = 0;
      while (!job.done()) {
        job.PaintRows(rows);
        ++bands;
      }
      // The division rounds up: 130 rows in bands of 7 take (130 + 6) / 7 = 19 calls, the last
      // painting only 4 rows.
      EXPECT_EQ(bands, (c.height + rows - 1) / rows);
      const Pixmap banded = job.Take();
      ASSERT_EQ(banded.width(), whole.width());
      ASSERT_EQ(banded.height(), whole.height());
      // The sizes are asserted first because this compares as many pixels as `whole` holds, and
      // would read past the end of a smaller `banded`.
      EXPECT_TRUE(std::equal(whole.data(), whole.data() + whole.width() * whole.height(), banded.data()));
    }
  }
  // An unknown id must still reach done(), or a loop like the one above would never end; its
  // picture is empty.
  SpritePaintJob unknown("no-such-sprite", 50, 50);
  unknown.PaintRows(8);
  EXPECT_TRUE(unknown.done());
  EXPECT_TRUE(unknown.Take().empty());
}

TEST(SpriteArt, GameRecipesAndArgumentsResolveByFullIdFirst) {
  engine::testing::World world;
  SpriteArt& art = Art();
  // The recipe receives what follows the colon as its argument. Without one, as for plain "tile",
  // it takes the blue branch.
  art.Register("tile", [](Pixmap& img, const SpriteRequest& r) {
    img.Fill(r.argument == "red" ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255});
  });
  // This id also reads as "tile" with the argument "gold", which would paint blue; the gold result
  // shows that the full id is looked up first.
  art.Register("tile:gold", [](Pixmap& img, const SpriteRequest&) { img.Fill(ToRgba8(palette::gold)); });
  EXPECT_EQ(art.Paint("tile:red", 4, 4).at(1, 1), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(art.Paint("tile", 4, 4).at(1, 1), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(art.Paint("tile:gold", 4, 4).at(1, 1), ToRgba8(palette::gold));
  EXPECT_TRUE(art.Paint("no-such-sprite", 4, 4).empty());
  EXPECT_TRUE(art.Paint("circle", 0, 4).empty());
  // The rounded rectangle's corner radius comes from its argument: a pill has empty corners.
  EXPECT_EQ(art.Paint("rounded:0", 40, 20).at(0, 0).a, 255);
  // The pill's ends are arcs of radius 10 around (10, 10). The centre of pixel (1, 1) is about 12
  // away from there, so it lies outside.
  EXPECT_EQ(art.Paint("rounded:0.5", 40, 20).at(1, 1).a, 0);
}

TEST(SpriteArt, GradientsTakeTheirEndColoursFromTheId) {
  engine::testing::World world;
  // Row 0 takes the first colour exactly and row 10, the last, the second. Six digits mean opaque;
  // a further pair is the alpha, here hex 80 = 128.
  Pixmap p = Art().Paint("gradient:#FF0000:#0000FF80", 2, 11);
  EXPECT_EQ(p.at(0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(p.at(1, 10), (Rgba8{0, 0, 255, 128}));
}

TEST(SpriteArt, ShadowIsWiderSofterAndDarkUnderTheShape) {
  Pixmap square(20, 20);
  square.Fill({255, 255, 255, 255});
  // The blur adds 6 pixels on each side, 20 + 2 * 6 = 32, so the square covers 6 to 25 in the
  // result. Column 4 is therefore two pixels outside it, and (16, 16) is well inside.
  Pixmap s = MakeShadow(square, 6, Color(0, 0, 0, 1));
  ASSERT_EQ(s.width(), 32);
  EXPECT_GT(s.at(16, 16).a, 240);
  EXPECT_EQ(s.at(16, 16).r, 0);
  EXPECT_GT(s.at(4, 16).a, 0);  // the blur spills past the shape
  EXPECT_LT(s.at(4, 16).a, 128);
  EXPECT_EQ(s.at(0, 0).a, 0);
}

TEST(PngFile, RoundTripsEveryPixelAndRejectsWhatItCannotRead) {
  Pixmap img(37, 23);
  // Each channel follows its own pattern, so swapped channels, rows or columns would show. Alpha
  // runs from 255 down to 219, which also makes any loss to alpha premultiplication visible.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      img.at(x, y) = {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11),
                      static_cast<uint8_t>((x * y) & 255), static_cast<uint8_t>(255 - x)};
  std::string path = (std::filesystem::temp_directory_path() / "tg-png-roundtrip.png").string();
  ASSERT_TRUE(sdl::WritePng(path, img));
  auto back = sdl::ReadPng(path);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width(), 37);
  ASSERT_EQ(back->height(), 23);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ASSERT_EQ(back->at(x, y), img.at(x, y)) << x << "," << y;

  // "r+b" overwrites in place without truncating. Offset 60 is past the 8-byte signature and the
  // 25-byte header chunk, so the file still opens as a PNG and the failure has to come from the
  // damaged data behind them.
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  std::fseek(f, 60, SEEK_SET);
  std::fputs("garbage", f);
  std::fclose(f);
  std::string error;
  EXPECT_FALSE(sdl::ReadPng(path, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(sdl::ReadPng(path + ".missing"));
  std::filesystem::remove(path);
}

TEST(PngFile, WritingAnEmptyImageOrIntoAMissingFolderFailsWithAReason) {
  auto folder = std::filesystem::temp_directory_path() / "tg-png-no-such-folder";
  std::string error;
  // The folder is missing here too, yet the reason given is the empty image: that check wins over
  // the file error.
  EXPECT_FALSE(sdl::WritePng((folder / "a.png").string(), Pixmap(), &error));
  EXPECT_EQ(error, "empty image");
  // Cleared so that the next check cannot pass on the earlier message.
  error.clear();
  EXPECT_FALSE(sdl::WritePng((folder / "a.png").string(), Pixmap(2, 2), &error));
  EXPECT_NE(error.find("a.png"), std::string::npos) << error;
  // A failed write must not create the folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(PngFile, ReadsRgbGreyAndGreyAlphaFilesAsRgba) {
  struct Case {
    uint32_t format;
    std::vector<uint8_t> pixel;
    Rgba8 expected;
  };
  const Case cases[] = {
      {PNG_FORMAT_RGB, {10, 20, 30}, {10, 20, 30, 255}},
      {PNG_FORMAT_GRAY, {77}, {77, 77, 77, 255}},
      {PNG_FORMAT_GA, {200, 64}, {200, 200, 200, 64}},
  };
  std::string path = (std::filesystem::temp_directory_path() / "tg-png-layouts.png").string();
  for (const auto& c : cases) {
    png_image png{};
    // libpng's simplified API requires the version to be set and the rest of the struct to be zero
    // before its first call.
    png.version = PNG_IMAGE_VERSION;
    png.width = 3;
    png.height = 2;
    png.format = c.format;
    std::vector<uint8_t> pixels;
    // `pixel` has one byte per channel of the format, so six copies make the 3 x 2 image with no
    // padding; the zero row stride below tells libpng to assume just that.
    for (int i = 0; i < 6; ++i) pixels.insert(pixels.end(), c.pixel.begin(), c.pixel.end());
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr)) << png.message;
    auto back = sdl::ReadPng(path);
    ASSERT_TRUE(back) << c.format;
    ASSERT_EQ(back->width(), 3);
    EXPECT_EQ(back->at(2, 1), c.expected) << c.format;
  }
  std::filesystem::remove(path);
}

}  // namespace
