// Our small skeletal runtime: skeleton data and an animation state with numbered tracks.
//
// A skeleton is data: named animations with a duration and named events keyed at times. The state plays
// one entry per track (looped or once), keeps a queue per track, mixes out to an empty animation, scales
// time, and raises Complete at the end of every pass of an entry and Event for every keyed event passed.
// Handlers may replace the animation of the track that raised them; the state stays consistent.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace tg {

struct SkeletonEventKey {
  std::string name;
  float time = 0;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 1;
  std::vector<SkeletonEventKey> events;
};

class SkeletonData {
 public:
  SkeletonData() = default;
  explicit SkeletonData(std::vector<SkeletonAnimationData> animations);
  const SkeletonAnimationData* FindAnimation(const std::string& name) const;
  const std::vector<SkeletonAnimationData>& animations() const { return animations_; }

 private:
  std::vector<SkeletonAnimationData> animations_;
};

struct TrackEntry {
  int trackIndex = 0;
  std::string animationName;  // empty for the empty animation
  bool loop = false;
  float duration = 0;
  float trackTime = 0;
  // Queued entries: seconds after the previous entry began; <= 0 counts back from its end.
  float delay = 0;
  bool IsEmptyAnimation() const { return animationName.empty(); }
};

class SkeletonAnimationState {
 public:
  explicit SkeletonAnimationState(const SkeletonData* data = nullptr) : data_(data) {}

  engine::Event<const TrackEntry&> Complete;
  engine::Event<const TrackEntry&, const std::string&> Event;
  float timeScale = 1;

  // Null (with a warning) when the skeleton has no such animation.
  const TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
  const TrackEntry* AddAnimation(int trackIndex, const std::string& name, bool loop, float delay);
  // Mixes the track out over `mixDuration` seconds, then leaves it empty; 0 clears it at once.
  const TrackEntry* SetEmptyAnimation(int trackIndex, float mixDuration);
  void ClearTracks();
  void ClearTrack(int trackIndex);
  const TrackEntry* GetCurrent(int trackIndex) const;

  void Update(float deltaTime);

 private:
  struct Track {
    std::optional<TrackEntry> current;
    std::deque<TrackEntry> queue;
    bool completedOnce = false;  // a non-looped entry reports its one pass once
    uint64_t serial = 0;         // bumped whenever the current entry is replaced
  };
  std::optional<TrackEntry> MakeEntry(int trackIndex, const std::string& name, bool loop) const;
  void UpdateTrack(int index, float deltaTime);
  bool Replaced(int index, uint64_t serial) const;

  const SkeletonData* data_;
  std::map<int, Track> tracks_;
  uint64_t serials_ = 0;
};

}  // namespace tg
