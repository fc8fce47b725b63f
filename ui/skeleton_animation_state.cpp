/*
 * Looks up animations by name and plays them on numbered tracks, each with a current entry and a
 * queue. Setting, adding and clearing only change the track; Update moves the time on, raises
 * Event and Complete for what was passed, and then starts a queued entry that is due. Because
 * handlers can change tracks in the middle of an update, each new current entry gets a fresh
 * serial, which UpdateTrack checks after every handler call.
 */
#include "ui/skeleton_animation_state.h"

#include <cmath>

#include "engine/core/log.h"

namespace tg {

SkeletonData::SkeletonData(std::vector<SkeletonAnimationData> animations)
    : animations_(std::move(animations)) {}

SkeletonData::SkeletonData(std::vector<SkeletonBone> bones, std::vector<SkeletonAnimationData> animations)
    : bones_(std::move(bones)), animations_(std::move(animations)) {}

float BoneTimeline::ValueAt(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().x) return keys.front().y;
  // Keys must be in ascending time order. Keys (0, 0) and (2, 10) give 2.5 at time 0.5. Two keys
  // at one time make a step: the earlier value holds at that time, the later one takes over just
  // after it.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].x) {
      const engine::Vector2 a = keys[i - 1], b = keys[i];
      return b.x > a.x ? a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x) : b.y;
    }
  }
  return keys.back().y;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  for (const auto& a : animations_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

std::optional<TrackEntry> SkeletonAnimationState::MakeEntry(int trackIndex, const std::string& name,
                                                            bool loop) const {
  const SkeletonAnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
  if (!a) {
    engine::Log::Warning("Animation not found: " + name);
    return std::nullopt;
  }
  TrackEntry e;
  e.trackIndex = trackIndex;
  e.animationName = name;
  e.loop = loop;
  // A negative duration becomes 0, which UpdateTrack handles as a single pass.
  e.duration = std::max(0.f, a->duration);
  return e;
}

const TrackEntry* SkeletonAnimationState::SetAnimation(int trackIndex, const std::string& name, bool loop) {
  auto e = MakeEntry(trackIndex, name, loop);
  // The name is checked before the track is touched, so an unknown animation leaves the current
  // entry and the queue as they were.
  if (!e) return nullptr;
  Track& t = tracks_[trackIndex];
  t.queue.clear();
  t.current = *e;
  t.completedOnce = false;
  t.serial = ++serials_;
  return &*t.current;
}

const TrackEntry* SkeletonAnimationState::AddAnimation(int trackIndex, const std::string& name, bool loop,
                                                       float delay) {
  auto e = MakeEntry(trackIndex, name, loop);
  if (!e) return nullptr;
  e->delay = delay;
  Track& t = tracks_[trackIndex];
  if (!t.current) {
    t.current = *e;
    t.completedOnce = false;
    t.serial = ++serials_;
    return &*t.current;
  }
  t.queue.push_back(*e);
  // This pointer is good only while the entry waits: when its turn comes, UpdateTrack copies it
  // into current and pops it from the queue.
  return &t.queue.back();
}

const TrackEntry* SkeletonAnimationState::SetEmptyAnimation(int trackIndex, float mixDuration) {
  Track& t = tracks_[trackIndex];
  t.queue.clear();
  t.serial = ++serials_;
  if (mixDuration <= 0) {
    t.current.reset();
    return nullptr;
  }
  // The empty entry keeps its blank name and does not loop. It runs for mixDuration, raises
  // Complete like other entries, and is then removed by UpdateTrack.
  TrackEntry e;
  e.trackIndex = trackIndex;
  e.duration = mixDuration;
  t.current = e;
  t.completedOnce = false;
  return &*t.current;
}

void SkeletonAnimationState::ClearTracks() {
  tracks_.clear();
}
void SkeletonAnimationState::ClearTrack(int trackIndex) {
  tracks_.erase(trackIndex);
}

const TrackEntry* SkeletonAnimationState::GetCurrent(int trackIndex) const {
  auto it = tracks_.find(trackIndex);
  return it != tracks_.end() && it->second.current ? &*it->second.current : nullptr;
}

void SkeletonAnimationState::Update(float deltaTime) {
  const float dt = deltaTime * timeScale;
  // A timeScale of zero or less holds every track where it is; time does not run backwards.
  if (dt <= 0) return;
  // Handlers may add or erase tracks, which would upset a loop over the map itself. A track added
  // during this update first moves in the next one.
  std::vector<int> indices;
  for (const auto& [index, track] : tracks_) indices.push_back(index);
  for (int index : indices) UpdateTrack(index, dt);
}

bool SkeletonAnimationState::Replaced(int index, uint64_t serial) const {
  auto it = tracks_.find(index);
  // A track that was erased or emptied counts as replaced too.
  return it == tracks_.end() || it->second.serial != serial || !it->second.current;
}

void SkeletonAnimationState::UpdateTrack(int index, float dt) {
  auto it = tracks_.find(index);
  if (it == tracks_.end() || !it->second.current) return;
  // Work on a copy, since a handler may erase the track that owns the entry.
  TrackEntry entry = *it->second.current;
  const uint64_t serial = it->second.serial;
  const float from = entry.trackTime;
  const float to = from + dt;
  it->second.current->trackTime = to;

  // Events keyed in (from, to], pass by pass; completion at each pass end. A zero-length animation ends
  // one pass per update instead of spinning.
  const SkeletonAnimationData* data =
      entry.IsEmptyAnimation() || !data_ ? nullptr : data_->FindAnimation(entry.animationName);
  const float d = entry.duration;
  // trackTime is not wrapped at a loop's end, so one step can cover several passes. With duration
  // 2, going from 1.5 to 4.5 visits passes 0 to 2 and completes at 2 and 4.
  int firstPass = d > 0 ? static_cast<int>(std::floor(from / d)) : 0;
  int lastPass = d > 0 ? static_cast<int>(std::floor(to / d)) : 1;
  if (!entry.loop) lastPass = std::min(lastPass, 1);
  for (int pass = firstPass; pass <= lastPass; ++pass) {
    const float passStart = pass * d;
    if (data && (entry.loop || pass == 0)) {
      for (const SkeletonEventKey& key : data->events) {
        float at = passStart + key.time;
        if (at > from && at <= to && key.time <= d) {
          Event.Invoke(entry, key.name);
          // A handler replaced this track's entry: the old one reports nothing more.
          if (Replaced(index, serial)) return;
        }
      }
    }
    const float passEnd = passStart + d;
    bool ends = d > 0 ? passEnd > from && passEnd <= to : pass == 0;
    if (!ends) continue;
    auto now = tracks_.find(index);
    if (!entry.loop && now != tracks_.end() && now->second.completedOnce) break;
    if (now != tracks_.end()) now->second.completedOnce = true;
    TrackEntry done = entry;
    // The handler sees the exact end of the pass, not the later time this update reached.
    done.trackTime = passEnd;
    Complete.Invoke(done);
    if (Replaced(index, serial)) return;
    if (!entry.loop) break;
  }

  Track& t = tracks_[index];
  if (!t.current) return;
  // Emptying the track before looking at the queue lets a waiting entry start in this same update.
  if (t.current->IsEmptyAnimation() && t.completedOnce) {
    t.current.reset();
  }
  // The queued entry begins once the current one has run its delay (or to its end).
  if (!t.queue.empty()) {
    TrackEntry& next = t.queue.front();
    // With a current duration of 2, delay 0.5 starts the next entry at 0.5 and delay -0.5 at 1.5.
    // On an empty track elapsed equals begin, so it starts at once.
    float begin = next.delay > 0 ? next.delay : (t.current ? t.current->duration : 0) + next.delay;
    float elapsed = t.current ? t.current->trackTime : begin;
    if (elapsed >= begin) {
      TrackEntry n = next;
      t.queue.pop_front();
      // The new entry starts at 0; time by which the old one overran is not carried over.
      n.trackTime = 0;
      t.current = n;
      t.completedOnce = false;
      t.serial = ++serials_;
    }
  }
}

}  // namespace tg
