/*
 * Draws the logo from simple pictures and computes its pose each frame from the time of the
 * running animation. LogoSkeleton gives two clips that supply a name and a length; Awake builds
 * the rings, the bubble and the fish. Update advances the track, and Pose turns its time into
 * positions, scales and alphas. The end of the one-shot clip is what StartupController waits for
 * before it closes the logo.
 */
#include "hub/logo_skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/art/palette.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "ui/ui_build.h"

namespace tg {

namespace {
namespace pal = engine::palette;
using engine::GameObject;
using engine::Vector2;

constexpr float kTurn = 6.2831853f;
constexpr float kFishAspect = 1.6f;  // the "fish" sprite's width over its height

float Clamp01(float t) {
  return std::clamp(t, 0.f, 1.f);
}
// Fast at first and slow at the end: 0.5 gives 0.75. It expects 0 to 1, since past 1 the value
// falls again, so callers clamp first.
float EaseOut(float t) {
  return 1 - (1 - t) * (1 - t);
}

void SetAlpha(GameObject* go, float alpha) {
  if (auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr) group->alpha = alpha;
}
}  // namespace

const SkeletonData& LogoSkeleton() {
  // Built on the first call and kept until the program ends, so the pointer that Awake passes on
  // stays valid.
  static const SkeletonData data({{kLogoIdle, 2.4f, {}}, {kLogoIntro, 1.0f, {}}});
  return data;
}

void LogoGraphic::Awake() {
  SetSkeletonData(&LogoSkeleton());
  using namespace ui_build;
  const Vector2 centre{0.5f, 0.5f};
  // The rings are created first, so as earlier siblings they lie under the bubble and the fish.
  for (int i = 0; i < 2; ++i) {
    rings_[i] = Place(i == 0 ? "RingInner" : "RingOuter", gameObject(), centre, {0, 0}, {size, size});
    Picture(rings_[i], "ring:0.03", pal::Alpha(pal::seafoam, 0.8f));
    rings_[i]->AddComponent<engine::CanvasGroup>()->alpha = 0;
  }
  bubble_ = Place("Bubble", gameObject(), centre, {0, 0}, {size, size});
  bubble_->AddComponent<engine::CanvasGroup>();
  Picture(bubble_, "circle", pal::Alpha(pal::seafoam, 0.16f));
  Picture(Cover("Rim", bubble_), "ring:0.035", pal::Alpha(pal::pearl, 0.65f));
  Picture(Place("Shine", bubble_, {0.3f, 0.72f}, {0, 0}, {size * 0.16f, size * 0.1f}), "circle",
          pal::Alpha(pal::pearl, 0.55f));
  Picture(Place("Sand", bubble_, {0.5f, 0.2f}, {0, 0}, {size * 0.56f, size * 0.14f}), "rounded:0.5",
          pal::Alpha(pal::sand, 0.85f));
  Picture(Place("Shell", bubble_, {0.62f, 0.24f}, {0, 0}, {size * 0.13f, size * 0.12f}), "shell",
          engine::Color::white());
  fish_ = Place("Fish", gameObject(), centre, {0, 0}, {size * 0.34f, size * 0.34f / kFishAspect});
  Picture(fish_, "fish", engine::Color::white());
  // Sets a proper pose before the first Update, in place of the raw placement above.
  Pose();
}

void LogoGraphic::Update() {
  AnimationState().Update(static_cast<float>(engine::Time::deltaTime()) * timeScale);
  Pose();
}

void LogoGraphic::Pose() {
  if (!fish_ || !bubble_) return;
  const TrackEntry* e = AnimationState().GetCurrent(0);
  const bool intro = e && e->animationName == kLogoIntro;
  // Time as a share of the clip: 0.6 s of the 2.4 s idle gives 0.25. No entry, or a zero length,
  // gives 0 and avoids the division.
  const float t = e && e->duration > 0 ? e->trackTime / e->duration : 0;
  // The idle swim: a lying figure eight inside the bubble, the fish facing the way it goes.
  const float phase = intro ? 0 : std::fmod(t, 1.f);
  // With size 560, phase 0.125 puts the fish at about (87, 45) and phase 0.25 at about (123, 0).
  // The doubled angle in y is what crosses the path into an eight.
  Vector2 at{std::sin(phase * kTurn) * size * 0.22f, std::sin(2 * phase * kTurn) * size * 0.08f};
  float facing = std::cos(phase * kTurn) >= 0 ? 1.f : -1.f;  // the sprite looks left: -1 is to the right
  float scale = 1, tilt = std::cos(2 * phase * kTurn) * 12 * facing;
  float breathe = 1 + 0.025f * std::sin(phase * kTurn * 2);
  float burst = 0;
  if (intro) {
    // The leap: from the bottom of the bubble up through its top, growing, while the bubble bursts.
    const float k = Clamp01(t);
    // With size 560 the height goes from -140 at k = 0 through 217 at k = 0.5 to 336 at the end,
    // above the bubble's resting radius of 280.
    at = {0, (-0.25f + 0.85f * EaseOut(k)) * size};
    facing = 1;
    tilt = 60 * (1 - k);  // nose up, levelling out at the top
    scale = 1 + 0.4f * k;
    burst = k;
    breathe = 1 + 0.3f * EaseOut(k);
  }
  fish_->transform().SetAnchoredPosition(at);
  // The x scale is negated because the sprite looks left: facing 1 mirrors it to look right.
  fish_->transform().SetLocalScale({-facing * scale, scale, 1});
  fish_->transform().SetLocalRotationZ(tilt);
  bubble_->transform().SetLocalScale({breathe, breathe, 1});
  SetAlpha(bubble_, 1 - burst);
  for (int i = 0; i < 2; ++i) {
    // The outer ring starts late. The inner one runs from burst 0 to about 0.77, the outer from
    // about 0.23 to 1. While k is 0 the ring has not started, so its alpha below is 0 and not 1.
    const float k = Clamp01(burst * 1.3f - 0.3f * static_cast<float>(i));
    const float grow = 1 + (0.35f + 0.3f * static_cast<float>(i)) * EaseOut(k);
    rings_[i]->transform().SetLocalScale({grow, grow, 1});
    SetAlpha(rings_[i], k > 0 ? 1 - k : 0);
  }
}

}  // namespace tg
