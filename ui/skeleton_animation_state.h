// Our small skeletal runtime: skeleton data and an animation state with numbered tracks.
//
// A skeleton is data: named animations with a duration and named events keyed at times. The state plays
// one entry per track (looped or once), keeps a queue per track, mixes out to an empty animation, scales
// time, and raises Complete at the end of every pass of an entry and Event for every keyed event passed.
// Handlers may replace the animation of the track that raised them; the state stays consistent.
//
// A skeleton may also carry a rig: bones with a sprite and a rest pose, which the animations move through
// keyed channels (see SkeletonGraphic). Without bones the renderer draws its generic figure.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace tg {

struct SkeletonEventKey {
  std::string name;
  float time = 0;
};

// One bone of a rig. Position and size are fractions of the renderer's size; the parent comes earlier
// in the list (-1: the renderer itself). An empty sprite makes an invisible joint.
struct SkeletonBone {
  std::string name;
  int parent = -1;
  std::string sprite;
  engine::Vector2 position;
  engine::Vector2 size;
  engine::Vector2 pivot{0.5f, 0.5f};
  float rotation = 0;
  engine::Color color = engine::Color::white();
};

enum class BoneChannel { rotate, translateX, translateY, scaleX, scaleY, alpha };

// Keys (time in seconds, value) of one channel, linear between keys and held past the ends. Rotation and
// translation add to the rest pose (translation in fractions of the size), scales multiply it, alpha
// replaces the rest colour's (a lid hidden at rest shows while it is keyed).
struct BoneTimeline {
  int bone = 0;
  BoneChannel channel = BoneChannel::rotate;
  std::vector<engine::Vector2> keys;
  float ValueAt(float time) const;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 1;
  std::vector<SkeletonEventKey> events;
  std::vector<BoneTimeline> timelines;
};

class SkeletonData {
 public:
  SkeletonData() = default;
  explicit SkeletonData(std::vector<SkeletonAnimationData> animations);
  SkeletonData(std::vector<SkeletonBone> bones, std::vector<SkeletonAnimationData> animations);
  const SkeletonAnimationData* FindAnimation(const std::string& name) const;
  const std::vector<SkeletonAnimationData>& animations() const { return animations_; }
  const std::vector<SkeletonBone>& bones() const { return bones_; }

 private:
  std::vector<SkeletonBone> bones_;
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
  const SkeletonData* data() const { return data_; }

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
