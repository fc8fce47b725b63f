// Easing curves as data: keyframes with tangents, evaluated as cubic Hermite segments.
//
// A curve used as a tween's ease maps progress (0..1) to eased progress and is applied as it stands, so a
// curve may end away from 1 (a punch that returns to the start ends at 0).
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  void AddKey(Keyframe key);
  // Before the first key the first value, after the last key the last value; 0 with no keys.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
