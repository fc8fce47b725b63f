// The tutorial hand as a skeleton: its three animations and a renderer that draws a pointing hand whose
// fingertip is the object's position, dipping while pressed and bobbing while it hovers.
#pragma once

#include "ui/skeleton_graphic.h"

namespace tg {

inline constexpr const char* kHandHover = "hover";
inline constexpr const char* kHandPress = "press";
inline constexpr const char* kHandRelease = "release";
inline constexpr const char* kHandSprite = "tutor-hand";

// "hover", "press" and "release".
const SkeletonData& TutorHandSkeleton();
// The sprite recipe of the hand (kHandSprite); registering again changes nothing.
void RegisterTutorHandArt();

class TutorHandGraphic final : public SkeletonGraphic {
 public:
  float size = 200;  // of the drawn hand, in canvas units

  void Awake() override;
  void Update() override;

 private:
  void Pose();
  engine::GameObject* art_ = nullptr;
};

}  // namespace tg
