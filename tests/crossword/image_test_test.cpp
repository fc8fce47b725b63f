/*
 * Lays a wide picture out in a smaller screen and follows its pan, frame by frame, to the far end
 * and the turn back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "crossword/image_test.h"
#include "engine/art/sprite_art.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/image.h"

namespace tg {
namespace {

TEST(ImageTest, APictureFillsTheHeightAtItsAspectAndPansToTheFarEndAndBack) {
  engine::testing::World world;
  // The drawing callback is empty because only the size matters: an aspect of 3 at a height of 400
  // gives the width of 1200 expected below.
  engine::Art().Register("test-panorama", [](engine::Pixmap&, const engine::SpriteRequest&) {}, false, 3);
  engine::GameObject* parent = engine::GameObject::Create("Screen");
  parent->transform().SetSizeDelta({1000, 400});
  engine::GameObject* go = engine::GameObject::Create("Image", parent);
  go->transform().SetSizeDelta({100, 400});
  auto* test = go->AddComponent<ImageTest>();
  test->mainImage = go->AddComponent<engine::Image>();
  test->fons = {"test-panorama"};
  world.Step();
  test->UpdateImage();
  engine::RectTransform& rect = go->transform();
  EXPECT_EQ(test->mainImage->sprite, "test-panorama");
  EXPECT_FLOAT_EQ(rect.rect().width, 1200);
  EXPECT_FLOAT_EQ(rect.rect().height, 400);
  // Anchors and pivot both sit on the left edge, so x = 0 lines the picture up with the screen's
  // left side and a negative x moves it left.
  EXPECT_EQ(rect.anchorMin(), engine::Vector2(0, 0));
  EXPECT_EQ(rect.anchorMax(), engine::Vector2(0, 1));
  EXPECT_EQ(rect.pivot(), engine::Vector2(0, 0.5f));
  EXPECT_LT(test->xMax, 0) << "a picture wider than the screen pans left";
  EXPECT_LE(test->fraction(), 0.9);

  // A frame is at most a third of a second: the sweep of 1000 s is some thousands of frames.
  world.SetDeltaTime(1.0 / 3.0);
  // The lowest x is kept along the way, because the position in the frame of the turn need not be
  // the extreme one.
  float lowest = 0;
  const bool flipped = world.StepUntil(
      [&] {
        lowest = std::min(lowest, rect.anchoredPosition().x);
        // Checked in each frame of the sweep: an x above 0 would uncover the screen's left side.
        EXPECT_LE(rect.anchoredPosition().x, 0.01f);
        return !test->forward();
      },
      4000);
  EXPECT_NEAR(lowest, test->xMax, 1) << "it went all the way";
  EXPECT_TRUE(flipped) << "the pan turns at the far end";
  EXPECT_LT(test->fraction(), 0.06);
}

}  // namespace
}  // namespace tg
