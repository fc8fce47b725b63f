/*
 * Draws play sessions as weighted bars and picks the start of the highest one as the optimal time.
 * Draw refills `lines` from nothing on each call and runs Weigh first, because both the bar
 * heights and the choice of the best session depend on K.
 */
#include "accounts/analysis.h"

#include "engine/scene/rect_transform.h"

namespace tg {

namespace {
constexpr engine::Color kTimeAxis(1, 0, 0, 1);
constexpr engine::Color kLengthAxis(0, 1, 0, 1);
constexpr engine::Color kOptimal(1, 0, 1, 1);
}  // namespace

// Expects the sessions in time order. With maxGap 1 and sessions 0 to 1, 1.5 to 2 and 2.25 to 3,
// the first gets 1 + 1/0.5 + 1/0.25 = 7, the second 1 + 1/0.25 = 5 and the last 1.
void Analysis::Weigh(std::vector<Session>& sessions, bool useK, float maxGap) {
  // The reset is needed because K is added to below and Draw weighs the same list every frame.
  for (Session& s : sessions) s.K = 1;
  if (!useK) return;
  for (size_t i = 0; i < sessions.size(); ++i) {
    float last = sessions[i].endTime;
    for (size_t j = i + 1; j < sessions.size(); ++j) {
      const float gap = sessions[j].startTime - last;
      if (gap >= maxGap) continue;
      // Touching sessions (no gap) weigh without bound, as a player who never stops does.
      sessions[i].K += 1 / gap;
      last = sessions[j].endTime;
    }
  }
}

void Analysis::Draw() {
  lines.clear();
  // Without sessions `lines` stays empty and optimalTime keeps its last value.
  if (sessions.empty()) return;
  Weigh(sessions, useK, maxGap);
  using engine::Vector3;
  lines.push_back({Vector3(0, 0, 0), Vector3(kAxis, 0, 0), kTimeAxis});
  lines.push_back({Vector3(0, 0, 0), Vector3(0, kAxis, 0), kLengthAxis});
  for (int i = 1; i <= static_cast<int>(kAxis); ++i) {
    const float at = static_cast<float>(i);
    lines.push_back({Vector3(at, -kTick, 0), Vector3(at, kTick, 0), kTimeAxis});
    lines.push_back({Vector3(-kTick, at, 0), Vector3(kTick, at, 0), kLengthAxis});
  }
  const Session* best = nullptr;
  for (const Session& s : sessions) {
    const float height = s.Length() * s.K;
    const float end = s.startTime + s.Length();
    lines.push_back({Vector3(s.startTime, 0, 0), Vector3(s.startTime, height, 0), sessionColor});
    lines.push_back({Vector3(s.startTime, height, 0), Vector3(end, height, 0), sessionColor});
    lines.push_back({Vector3(end, height, 0), Vector3(end, 0, 0), sessionColor});
    // The strict comparison lets the earliest in the list win among equal heights. The list is not
    // empty here, so `best` is set after the loop.
    if (!best || height > best->Length() * best->K) best = &s;
  }
  optimalTime = best->startTime;
  lines.push_back({Vector3(optimalTime, 0, 0), Vector3(optimalTime, -5, 0), kOptimal});
}

engine::Vector3 Analysis::GetTimePos(float time) const {
  return transform().position() + engine::Vector3(time, 0, 0);
}

engine::Vector3 Analysis::GetLengthPos(float length) const {
  return transform().position() + engine::Vector3(0, length, 0);
}

}  // namespace tg
