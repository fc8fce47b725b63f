// A test scene's drawing of play sessions and their weights, which finds the best moment for a reminder:
// a session followed closely by others weighs more, and the session of the greatest length x weight gives
// the optimal time. The engine has no editor pass to draw in, so the drawing is a list of line segments
// in the object's space, remade every frame.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tg {

class Analysis final : public engine::Component {
 public:
  struct Session {
    float startTime = 0;  // hours
    float endTime = 0;
    float K = 1;
    float Length() const { return endTime - startTime; }
  };
  struct Line {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color color;
  };
  static constexpr float kAxis = 24;
  static constexpr float kTick = 0.1f;

  std::vector<Session> sessions;
  engine::Color sessionColor = engine::Color(1, 0.92f, 0.016f, 1);
  bool useK = true;
  float maxGap = 1;
  float optimalTime = 0;
  float correction = 1;
  float multK = 1;
  // The drawing of the last frame.
  std::vector<Line> lines;

  void Update() override { Draw(); }
  // Weighs the sessions, finds the optimal time and draws; nothing without sessions.
  void Draw();
  // Each session's K: 1, plus with `useK` 1 / gap for every later session that starts less than `maxGap`
  // after the end of the one before it.
  static void Weigh(std::vector<Session>& sessions, bool useK, float maxGap);
  engine::Vector3 GetTimePos(float time) const;
  engine::Vector3 GetLengthPos(float length) const;
};

}  // namespace tg
