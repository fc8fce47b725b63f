// A headless world with one root canvas, and helpers to build rect trees and press the pointer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"

namespace engine::uitest {

// The rect of `t` in its parent's space (no rotation or scale below the parent).
inline Rect InParent(const RectTransform& t) {
  Rect r = t.rect();
  return {r.x + t.localPosition().x, r.y + t.localPosition().y, r.width, r.height};
}

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

inline void ExpectVec(Vector2 actual, Vector2 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// A rect of `size` at anchored position `pos` (centre anchors and pivot).
inline GameObject* Box(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos = {}) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetSizeDelta(size);
  g->transform().SetAnchoredPosition(pos);
  return g;
}

inline Image* ImageBox(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos = {}) {
  return Box(name, parent, size, pos)->AddComponent<Image>();
}

// Screen 1080 x 1920: the canvas scale is 1 and canvas (0, 0) is screen (540, 960).
struct UiTest : ::testing::Test {
  engine::testing::World world;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;

  void SetUp() override {
    Screen::SetSize(1080, 1920);
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  static Vector2 ScreenOf(Vector2 canvasPoint) { return {canvasPoint.x + 540, canvasPoint.y + 960}; }

  void Press(Vector2 screen) { world.engine().input().QueuePointer(screen, true); }
  void Release(Vector2 screen) { world.engine().input().QueuePointer(screen, false); }
  void Move(Vector2 screen) { world.engine().input().QueuePointerMove(screen); }
  // Down in one frame, up in the next.
  void Tap(Vector2 screen) {
    Press(screen);
    world.Step();
    Release(screen);
    world.Step();
  }
};

}  // namespace engine::uitest
