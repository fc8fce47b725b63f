/*
 * Runs linear fades on a CanvasGroup, an Image and a Text, checks them halfway and at the end, and
 * destroys one target midway to show that its tween ends with it.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::uitest;

namespace {

struct UiTweenTest : UiTest {};

TEST_F(UiTweenTest, FadesGroupsAndGraphicsAndDiesWithThem) {
  auto* group = Box("Panel", canvasObject, {10, 10})->AddComponent<CanvasGroup>();
  Image* image = ImageBox("Image", canvasObject, {10, 10});
  image->color = Color(1, 0, 0, 1);
  Text* label = Box("Label", canvasObject, {10, 10})->AddComponent<Text>();
  label->color = Color::black();
  Fade(group, 0, 0.5).SetEase(Ease::linear);
  Fade(image, 0.5f, 0.5).SetEase(Ease::linear);
  Tween colour = FadeColor(label, Color::white(), 0.5).SetEase(Ease::linear);
  world.Step();
  world.StepFor(0.25);
  // Half of the 0.5 s has passed; the margin allows for frames not landing exactly on it.
  EXPECT_NEAR(group->alpha, 0.5, 0.05);
  EXPECT_NEAR(image->color.a, 0.75, 0.05);
  EXPECT_EQ(image->color.r, 1) << "a fade keeps the rgb";
  EXPECT_NEAR(label->color.g, 0.5, 0.05);
  DestroyImmediate(label->gameObject());
  world.StepFor(0.5);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(image->color.a, 0.5f);
  EXPECT_FALSE(colour.IsActive()) << "dropped with its target";
}

}  // namespace
