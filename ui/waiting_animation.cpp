/*
 * Builds a ring of dots from one template child and makes a sine wave of brightness run over them.
 * Start notes the time and calls CreateDots, which fills dotList; from then on Update sets the
 * alpha of the groups in that list. BuildSpinner assembles the object tree this relies on, with
 * the dot template as the spinner's first child.
 */
#include "ui/waiting_animation.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

// A copy of the dot template: the object with its group and its first child with its image.
engine::GameObject* CopyDot(engine::GameObject& dot, engine::GameObject* parent, int index) {
  // Carries over just position, size and the image's three fields. Anything else set on the
  // template, such as its rotation or its group's alpha, does not reach the copies.
  engine::GameObject* copy = engine::GameObject::Create(dot.name() + " " + std::to_string(index), parent);
  copy->transform().SetLocalPosition(dot.transform().localPosition());
  copy->transform().SetSizeDelta(dot.transform().sizeDelta());
  copy->AddComponent<engine::CanvasGroup>();
  if (engine::GameObject* point = dot.GetChild(0)) {
    engine::GameObject* p = engine::GameObject::Create(point->name(), copy);
    p->transform().SetLocalPosition(point->transform().localPosition());
    p->transform().SetSizeDelta(point->transform().sizeDelta());
    if (auto* image = point->GetComponent<engine::Image>()) {
      auto* i = p->AddComponent<engine::Image>();
      i->sprite = image->sprite;
      i->color = image->color;
      i->raycastTarget = image->raycastTarget;
    }
  }
  return copy;
}

}  // namespace

void WaitingAnimation::Start() {
  startTime_ = engine::Time::unscaledTime();
  CreateDots();
}

void WaitingAnimation::Update() {
  Animation();
}

void WaitingAnimation::CreateDots() {
  engine::GameObject* dot = gameObject()->GetChild(0);
  // No ring to draw without a template or a dot count.
  if (!dot || dotsNum <= 0) return;
  // Whole degrees: 8 dots stand 45 apart, while 7 stand 51 apart and leave 54 for the last gap.
  const int step = 360 / dotsNum;
  for (int i = 0; i < dotsNum; ++i) {
    engine::GameObject* copy = CopyDot(*dot, gameObject(), i);
    dotList.push_back(copy->GetComponent<engine::CanvasGroup>());
    if (engine::GameObject* point = copy->GetChild(0)) {
      // Only the inner point is moved out by radius; turning its parent below then swings it to
      // its place on the circle.
      engine::Vector3 at = point->transform().localPosition();
      at.y += radius;
      point->transform().SetLocalPosition(at);
    }
    copy->transform().SetLocalRotationZ(copy->transform().localRotationZ() + static_cast<float>(step * i));
  }
  // Hidden after copying; the copies are its siblings, so they stay visible.
  dot->SetActive(false);
}

void WaitingAnimation::Animation() {
  const double t = (engine::Time::unscaledTime() - startTime_) * animSpeed;
  for (size_t i = 0; i < dotList.size(); ++i) {
    // With the default range of a full turn, dot 2 of 8 is a quarter wave ahead of dot 0.
    float phase = scaleInputRange * static_cast<float>(i) / static_cast<float>(dotsNum);
    float v = std::sin(phase + static_cast<float>(t));
    // The negative half of the wave is cut to 0, so those dots are dark.
    dotList[i]->alpha = v > 0 ? v : 0;
  }
}

engine::GameObject* BuildSpinner(engine::GameObject* parent, engine::Vector2 offset, engine::Color dotColor) {
  // The dot must be in place before Start runs, because CreateDots looks for child 0 there and
  // builds nothing without it.
  engine::GameObject* spinner = ui_build::Place("Spinner", parent, {0.5f, 0.5f}, offset, {0, 0});
  spinner->AddComponent<WaitingAnimation>();
  engine::GameObject* dot = engine::GameObject::Create("Dot", spinner);
  dot->AddComponent<engine::CanvasGroup>();
  ui_build::Picture(ui_build::Place("Point", dot, {0.5f, 0.5f}, {0, 0}, {22, 22}), "circle", dotColor);
  return spinner;
}

}  // namespace tg
