// A skeleton renderer: owns an animation state over skeleton data, advances it every frame by the game
// time times its own time scale, and draws the skeleton procedurally. A skeleton with a rig gets one
// child object per bone, posed every frame from the current entries of all tracks (higher tracks over
// lower ones), keyed scales in steps of an eighth; one without draws a body and two limbs that swing
// with the animation of track 0.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui/skeleton_animation_state.h"

namespace engine {
class Image;
}

namespace tg {

class SkeletonGraphic : public engine::Component {
 public:
  float timeScale = 1;
  // Multiplies every bone's colour (a fish far back in the water is dimmer).
  engine::Color tint = engine::Color::white();

  // The data must outlive the renderer (skeleton assets are static tables). A new state replaces the
  // old one with its handlers, so set the data before subscribing.
  void SetSkeletonData(const SkeletonData* data);
  SkeletonAnimationState& AnimationState() { return state_; }
  // The bone's object, null without such a bone.
  engine::GameObject* FindBone(const std::string& name) const;

  void Awake() override;
  void Update() override;

 private:
  void Build();
  void Pose();
  void PoseRig();

  SkeletonAnimationState state_;
  bool awake_ = false;
  engine::GameObject* body_ = nullptr;
  engine::GameObject* limbs_[2] = {nullptr, nullptr};
  std::vector<engine::GameObject*> bones_;
  std::vector<engine::Image*> boneImages_;
};

}  // namespace tg
