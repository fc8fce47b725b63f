// The logo of the first scene as a skeleton: a fish swimming round a glass bubble. "static1" loops (the fish
// weaves to and fro, the bubble breathes); "animation1" plays once (the fish leaps up through the bubble,
// which bursts into two rings).
#pragma once

#include "ui/skeleton_graphic.h"

namespace tg {

inline constexpr const char* kLogoIdle = "static1";
inline constexpr const char* kLogoIntro = "animation1";

const SkeletonData& LogoSkeleton();

class LogoGraphic final : public SkeletonGraphic {
 public:
  float size = 560;  // of the bubble, in canvas units

  void Awake() override;
  void Update() override;

 private:
  void Pose();
  engine::GameObject* bubble_ = nullptr;
  engine::GameObject* fish_ = nullptr;
  engine::GameObject* rings_[2] = {nullptr, nullptr};
};

}  // namespace tg
