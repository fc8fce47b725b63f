/*
 * Draws the tutorial hand and animates it without bones: the skeleton data supplies just the names
 * and lengths of the animations. Awake puts the painted sprite on a child object, and Update
 * advances the track before Pose turns its progress into scale, tilt and height.
 */
#include "crossword/tutorial_hand_skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"

namespace tg {

namespace {
namespace pal = engine::palette;
namespace sdf = engine::sdf;
using engine::Vector2;

// The fingertip in the sprite, 0..1 from its top-left corner.
constexpr Vector2 kTip{0.40f, 0.06f};
constexpr float kPressedScale = 0.86f;
constexpr float kPressedTilt = -8;

// A hand pointing up with its index finger: pearl on a dark rim, so it reads on the sea and on the wheel.
void PaintHand(engine::Pixmap& img, const engine::SpriteRequest&) {
  // The drawing fills a centred square on the shorter side: in a 200 by 100 image s is 100 and o
  // is (50, 0).
  const float s = static_cast<float>(std::min(img.width(), img.height()));
  const Vector2 o{(img.width() - s) / 2, (img.height() - s) / 2};
  auto at = [&](float u, float v) { return Vector2{o.x + u * s, o.y + v * s}; };
  // The capsule starts one radius below kTip, so its rounded end just touches the fingertip point.
  engine::Sdf shape = sdf::Capsule(at(kTip.x, kTip.y + 0.07f), at(kTip.x, 0.55f), 0.07f * s);
  shape = sdf::Union(shape, sdf::RoundedBox(at(0.53f, 0.70f), {0.19f * s, 0.19f * s}, 0.09f * s));
  shape = sdf::Union(shape, sdf::Capsule(at(0.55f, 0.47f), at(0.55f, 0.58f), 0.068f * s));
  shape = sdf::Union(shape, sdf::Capsule(at(0.68f, 0.51f), at(0.68f, 0.60f), 0.062f * s));
  shape = sdf::Union(shape, sdf::Capsule(at(0.36f, 0.74f), at(0.23f, 0.58f), 0.062f * s));
  engine::Sdf cuff = sdf::RoundedBox(at(0.55f, 0.93f), {0.17f * s, 0.05f * s}, 0.03f * s);
  // The grown silhouette goes first; the fills painted over it leave its edge visible as the rim.
  FillShape(img, sdf::Grow(sdf::Union(shape, cuff), 0.028f * s), engine::Paint::Solid(pal::ink));
  FillShape(img, shape, engine::Paint::Linear(pal::pearl, pal::sandLight, at(0.4f, 0.1f), at(0.6f, 0.9f)));
  FillShape(img, cuff, engine::Paint::Solid(pal::teal));
}

float Clamp01(float t) {
  return std::clamp(t, 0.f, 1.f);
}
}  // namespace

const SkeletonData& TutorHandSkeleton() {
  static const SkeletonData data({{kHandHover, 0.9f, {}}, {kHandPress, 0.3f, {}}, {kHandRelease, 0.3f, {}}});
  return data;
}

void RegisterTutorHandArt() {
  engine::SpriteArt& art = engine::Art();
  if (!art.Has(kHandSprite)) art.Register(kHandSprite, PaintHand, true, 1);
}

void TutorHandGraphic::Awake() {
  RegisterTutorHandArt();
  art_ = engine::GameObject::Create("HandArt", gameObject());
  engine::RectTransform& t = art_->transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetSizeDelta({size, size});
  // kTip counts down from the top and a pivot up from the bottom, so 0.06 becomes 0.94.
  t.SetPivot({kTip.x, 1 - kTip.y});  // scaling and tilting keep the fingertip in place
  t.SetAnchoredPosition({0, 0});
  auto* image = art_->AddComponent<engine::Image>();
  image->sprite = kHandSprite;
  // Otherwise the hand could catch touches meant for the wheel beneath it.
  image->raycastTarget = false;
}

void TutorHandGraphic::Update() {
  AnimationState().Update(static_cast<float>(engine::Time::deltaTime()) * timeScale);
  Pose();
}

void TutorHandGraphic::Pose() {
  if (!art_) return;
  const TrackEntry* e = AnimationState().GetCurrent(0);
  // Progress as a fraction of the length; no entry or a zero length gives 0, which avoids a
  // division by zero.
  const float t = e && e->duration > 0 ? e->trackTime / e->duration : 0;
  float press = 0;  // 0 up, 1 pressed down
  float bob = 0;
  if (e && e->animationName == kHandPress) {
    press = Clamp01(t);
  } else if (e && e->animationName == kHandRelease) {
    // Starts at 1, where a finished press ends, so the hand rises without a jump.
    press = 1 - Clamp01(t);
  } else if (e && e->animationName == kHandHover) {
    // The fraction wraps, so the bob repeats past the end: at t = 1.25 and size 200 the sine is 1
    // and the hand sits 6 units up.
    bob = std::sin(std::fmod(t, 1.f) * 6.2831853f) * 0.03f * size;
  }
  // Halfway through a press the scale is 0.93 and the tilt -4 degrees.
  const float scale = 1 + (kPressedScale - 1) * press;
  art_->transform().SetLocalScale({scale, scale, 1});
  art_->transform().SetLocalRotationZ(kPressedTilt * press);
  art_->transform().SetAnchoredPosition({0, bob});
}

}  // namespace tg
