// A headless world with a canvas and the wheel on one object: InputLetters, PlayerInput and a letter centre
// at the canvas centre (screen 1080 x 1920, so canvas units are screen pixels).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossword/input_letter.h"
#include "crossword/input_letters.h"
#include "crossword/player_input.h"
#include "crossword/temp_flags.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace tg::wheeltest {

struct WheelTest : ::testing::Test {
  engine::testing::World world;
  engine::GameObject* canvasObject = nullptr;
  engine::GameObject* wheelObject = nullptr;
  engine::GameObject* centre = nullptr;
  InputLetters* wheel = nullptr;
  PlayerInput* input = nullptr;

  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    RegisterInputLetter();
    wheelObject = engine::GameObject::Create("Wheel", canvasObject);
    engine::ConstructionScope scope(wheelObject);
    centre = engine::GameObject::Create("LetterCenter", wheelObject);
    wheel = wheelObject->AddComponent<InputLetters>();
    input = wheelObject->AddComponent<PlayerInput>();
    wheel->letterCenter = centre;
  }

  // Fills the wheel in a fixed order and lets the holders be built.
  void FillWheel(const std::string& letters, const std::string& order = {}) {
    wheel->Fill(letters, true, false, order);
    world.Step();
  }

  InputLetter* At(size_t i) const { return wheel->lettersArray.at(i).get(); }
  std::string LaidOut() const {
    std::string out;
    for (InputLetter* l : wheel->GetLettersList()) out += l->letter;
    return out;
  }
  static engine::Vector2 ScreenOf(const InputLetter* l) {
    return engine::Camera::WorldToScreenPoint(l->transform().position());
  }

  void Press(engine::Vector2 at) {
    world.engine().input().QueuePointerMove(at);
    world.engine().input().QueuePointer(at, true);
    world.Step();
  }
  // Moves in small steps, one frame each, as a finger would.
  void DragTo(engine::Vector2 to, int frames = 6) {
    engine::Vector2 from = world.engine().input().pointerPosition();
    for (int k = 1; k <= frames; ++k) {
      world.engine().input().QueuePointerMove(
          engine::Vector2::Lerp(from, to, static_cast<float>(k) / frames));
      world.Step();
    }
  }
  void Release() {
    world.engine().input().QueuePointer(world.engine().input().pointerPosition(), false);
    world.Step();
  }
  // Presses the first letter, drags over the others in order and keeps the pointer down.
  void SwipeOver(const std::vector<InputLetter*>& letters) {
    Press(ScreenOf(letters.front()));
    for (size_t i = 1; i < letters.size(); ++i) DragTo(ScreenOf(letters[i]));
  }
};

}  // namespace tg::wheeltest
