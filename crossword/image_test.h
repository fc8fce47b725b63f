// A test scene's panning background for the crossword scene: at each level's pre-start (and on key I) a
// random picture of `fons` fills the height at its own aspect, anchored at the left edge, and pans slowly
// to the far end and back for ever.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace tg {

class CrossController;

class ImageTest final : public engine::Component {
 public:
  static constexpr double kSweepSeconds = 1000;

  engine::Ref<engine::Image> mainImage;
  std::vector<std::string> fons;  // sprite ids
  float xMax = 0;
  engine::Ref<CrossController> crossController;

  void Start() override;
  void OnDisable() override;
  void Update() override;
  void UpdateImage();
  // The same; the width keeps following the height afterwards.
  void UpdateImageV();

  bool forward() const { return forward_; }
  double fraction() const { return fraction_; }

 private:
  void Show(bool keepAspect);
  void FitWidth();
  engine::Subscription preStart_;
  bool panning_ = false;
  bool forward_ = true;
  bool keepAspect_ = false;
  double fraction_ = 0;
  float aspect_ = 1;
};

}  // namespace tg
