/*
 * Turns skeleton data into a tree of scene objects and moves them every frame. Build creates
 * either one object per bone or, without bones, a body with two limbs; an empty bones_ is what
 * later tells Update which of the two to pose. Update advances the animation state first, then
 * PoseRig or Pose writes transforms from the current entries. PoseRig matches data, objects and
 * images by index, so those lists must stay in step.
 */
#include "ui/skeleton_graphic.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"

namespace tg {

namespace {

// Falls back to 100 by 100 as a whole if either side is not positive: {0, 50} gives {100, 100},
// not {100, 50}. Bone sizes and offsets are multiplied by this, so a zero side would collapse the
// figure.
engine::Vector2 Size(const engine::RectTransform& t) {
  engine::Vector2 size = t.sizeDelta();
  return size.x <= 0 || size.y <= 0 ? engine::Vector2{100, 100} : size;
}

// Where an entry stands in its animation: a looped one wraps, a finished one holds its last pose.
float EntryTime(const TrackEntry& e) {
  // Guards the division in fmod, which yields NaN for a zero duration.
  if (e.duration <= 0) return 0;
  return e.loop ? std::fmod(e.trackTime, e.duration) : std::min(e.trackTime, e.duration);
}

// Keyed scales move in eighths: a sprite is painted for each size it is drawn at, and a few steps keep
// a squash or a turn from painting the bone anew in every frame.
float ScaleStep(float scale) {
  // A scale of 1.07 becomes 8.56 eighths, rounds to 9 and is drawn at 1.125; anything closer to
  // zero than a sixteenth becomes 0.
  return std::round(scale * 8) / 8;
}

}  // namespace

// Before Awake only the state is stored, and Awake builds from it; afterwards the objects are
// rebuilt at once, so pointers from FindBone must be fetched again.
void SkeletonGraphic::SetSkeletonData(const SkeletonData* data) {
  state_ = SkeletonAnimationState(data);
  if (awake_) Build();
}

engine::GameObject* SkeletonGraphic::FindBone(const std::string& name) const {
  const SkeletonData* data = state_.data();
  if (!data) return nullptr;
  // The index in the data is also the index in bones_. With duplicate names the first bone wins.
  for (size_t i = 0; i < bones_.size() && i < data->bones().size(); ++i)
    if (data->bones()[i].name == name) return bones_[i];
  return nullptr;
}

void SkeletonGraphic::Awake() {
  awake_ = true;
  Build();
}

void SkeletonGraphic::Build() {
  // Every other bone descends from the first one, so destroying body_ or that bone takes the whole
  // figure along. The stored pointers dangle from here until they are cleared below.
  for (engine::GameObject* go : {body_, bones_.empty() ? nullptr : bones_.front()})
    if (go) engine::DestroyImmediate(go);
  body_ = nullptr;
  limbs_[0] = limbs_[1] = nullptr;
  bones_.clear();
  boneImages_.clear();
  const engine::Vector2 size = Size(transform());
  const SkeletonData* data = state_.data();
  if (data && !data->bones().empty()) {
    // Bones without a parent hang under one root joint, so a rebuild removes the whole rig at once.
    engine::GameObject* root = nullptr;
    for (const SkeletonBone& bone : data->bones()) {
      // Only bones already created can be parents, so a parent must come earlier in the data. A
      // negative or later index falls back to the root, and the first bone itself goes under this
      // object.
      engine::GameObject* parent =
          bone.parent >= 0 && static_cast<size_t>(bone.parent) < bones_.size() ? bones_[bone.parent] : root;
      if (!parent) parent = gameObject();
      engine::GameObject* go = engine::GameObject::Create(bone.name, parent);
      go->transform().SetSizeDelta({bone.size.x * size.x, bone.size.y * size.y});
      go->transform().SetPivot(bone.pivot);
      engine::Image* image = nullptr;
      if (!bone.sprite.empty()) {
        image = go->AddComponent<engine::Image>();
        image->sprite = bone.sprite;
        image->color = bone.color;
        image->raycastTarget = false;
      }
      if (!root) root = go;
      bones_.push_back(go);
      // Pushed even when null, for a bone without a sprite, to keep the indices equal to those of
      // bones_.
      boneImages_.push_back(image);
    }
    // Poses right away, so the new rig does not stay unposed until the next Update.
    PoseRig();
    return;
  }
  body_ = engine::GameObject::Create("Body", gameObject());
  body_->transform().SetSizeDelta({size.x * 0.6f, size.y * 0.6f});
  auto* image = body_->AddComponent<engine::Image>();
  image->sprite = "circle";
  image->raycastTarget = false;
  for (int i = 0; i < 2; ++i) {
    limbs_[i] = engine::GameObject::Create(i == 0 ? "LimbLeft" : "LimbRight", body_);
    limbs_[i]->transform().SetSizeDelta({size.x * 0.15f, size.y * 0.5f});
    // The pivot lies on the limb's edge instead of its centre, so Pose swings the limb about that
    // end.
    limbs_[i]->transform().SetPivot({0.5f, 1});
    limbs_[i]->transform().SetAnchoredPosition({(i == 0 ? -0.3f : 0.3f) * size.x, 0});
    auto* limb = limbs_[i]->AddComponent<engine::Image>();
    limb->sprite = "rounded:0.5";
    limb->raycastTarget = false;
  }
}

void SkeletonGraphic::Update() {
  state_.Update(static_cast<float>(engine::Time::deltaTime()) * timeScale);
  if (bones_.empty())
    Pose();
  else
    PoseRig();
}

void SkeletonGraphic::Pose() {
  const TrackEntry* e = state_.GetCurrent(0);
  float phase = 0;
  // The phase runs from 0 up to 1 over one cycle. At time 1.25 of a one-second animation it is
  // 0.25, the swing is 1, the body scales to 1.05 by 0.95 and the limbs turn 25 and -25. Without
  // an entry the swing is 0.
  if (e && e->duration > 0) phase = std::fmod(e->trackTime, e->duration) / e->duration;
  const float swing = std::sin(phase * 6.2831853f);
  if (body_) body_->transform().SetLocalScale({1 + 0.05f * swing, 1 - 0.05f * swing, 1});
  for (int i = 0; i < 2; ++i) {
    if (limbs_[i]) limbs_[i]->transform().SetLocalRotationZ((i == 0 ? 25.f : -25.f) * swing);
  }
}

void SkeletonGraphic::PoseRig() {
  const SkeletonData* data = state_.data();
  if (!data) return;
  const std::vector<SkeletonBone>& rest = data->bones();
  // The defaults change nothing, so a bone that no timeline touches keeps its rest pose.
  struct Pose {
    float rotate = 0, x = 0, y = 0, sx = 1, sy = 1, alpha = -1;  // alpha < 0: the rest colour's
  };
  std::vector<Pose> pose(rest.size());
  // Rotations and offsets of both tracks add up and scales multiply: 10 and 5 degrees give 15,
  // scales 1.5 and 0.5 give 0.75. Alpha is overwritten, so track 1 wins.
  for (int track = 0; track < 2; ++track) {
    const TrackEntry* e = state_.GetCurrent(track);
    if (!e || e->IsEmptyAnimation()) continue;
    const SkeletonAnimationData* a = data->FindAnimation(e->animationName);
    if (!a) continue;
    const float t = EntryTime(*e);
    for (const BoneTimeline& line : a->timelines) {
      if (line.bone < 0 || static_cast<size_t>(line.bone) >= pose.size()) continue;
      Pose& p = pose[static_cast<size_t>(line.bone)];
      const float v = line.ValueAt(t);
      switch (line.channel) {
        case BoneChannel::rotate:
          p.rotate += v;
          break;
        case BoneChannel::translateX:
          p.x += v;
          break;
        case BoneChannel::translateY:
          p.y += v;
          break;
        case BoneChannel::scaleX:
          p.sx *= v;
          break;
        case BoneChannel::scaleY:
          p.sy *= v;
          break;
        case BoneChannel::alpha:
          p.alpha = v;
          break;
      }
    }
  }
  const engine::Vector2 size = Size(transform());
  for (size_t i = 0; i < rest.size() && i < bones_.size(); ++i) {
    const SkeletonBone& b = rest[i];
    const Pose& p = pose[i];
    // Positions are relative to the parent bone's pivot, in the renderer's size.
    engine::RectTransform& t = bones_[i]->transform();
    t.SetLocalPosition({(b.position.x + p.x) * size.x, (b.position.y + p.y) * size.y, 0});
    t.SetLocalRotationZ(b.rotation + p.rotate);
    t.SetLocalScale({ScaleStep(p.sx), ScaleStep(p.sy), 1});
    if (engine::Image* image = boneImages_[i]) {
      engine::Color c{b.color.r * tint.r, b.color.g * tint.g, b.color.b * tint.b, b.color.a};
      // Starts from the rest colour each frame, so the tint never accumulates. A keyed alpha
      // replaces the rest alpha before the tint applies: 0.5 under a tint alpha of 0.8 gives 0.4.
      if (p.alpha >= 0) c.a = p.alpha;
      c.a *= tint.a;
      image->color = c;
    }
  }
}

}  // namespace tg
