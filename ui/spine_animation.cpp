/*
 * Starts animations on track 0 of a renderer and hooks one-time callbacks onto its animation
 * state's events. The handlers capture the shared data, so turning off one copy silences those set
 * through another. A renderer must be set before SetOnComplete or SetOnEvent, since without one no
 * handler is added.
 */
#include "ui/spine_animation.h"

namespace tg {

SpineAnimation::SpineAnimation(SkeletonGraphic* animationState, std::string animationName, bool loop) {
  d_->animationState = animationState;
  d_->animationName = std::move(animationName);
  d_->loop = loop;
  if (animationState) animationState->AnimationState().SetEmptyAnimation(0, 0);
}

SpineAnimation& SpineAnimation::Play(SkeletonGraphic* animationState, std::string animationName, bool loop) {
  d_->animationState = animationState;
  d_->animationName = std::move(animationName);
  d_->loop = loop;
  return Play();
}

SpineAnimation& SpineAnimation::Play() {
  if (SkeletonGraphic* g = d_->animationState.get()) {
    g->AnimationState().SetAnimation(0, d_->animationName, d_->loop);
  }
  return *this;
}

SpineAnimation& SpineAnimation::SetOnComplete(std::function<void()> onComplete) {
  d_->onComplete = std::move(onComplete);
  SkeletonGraphic* g = d_->animationState.get();
  if (!g) return *this;
  auto& event = g->AnimationState().Complete;
  // The handler needs its own id to remove itself, but Add returns it only after the lambda
  // exists; the shared cell is filled in afterwards.
  auto id = std::make_shared<engine::HandlerId>(0);
  *id = event.Add(g, [d = d_, id, &event](const TrackEntry& entry) {
    // Completions on other tracks leave the handler waiting.
    if (entry.trackIndex != 0) return;
    event.Remove(*id);
    if (!d->turnedOff && d->onComplete) d->onComplete();
  });
  return *this;
}

SpineAnimation& SpineAnimation::SetOnEvent(std::string eventName, std::function<void()> onEvent) {
  SkeletonGraphic* g = d_->animationState.get();
  if (!g) return *this;
  auto& event = g->AnimationState().Event;
  auto id = std::make_shared<engine::HandlerId>(0);
  *id = event.Add(g, [d = d_, id, &event, eventName = std::move(eventName), onEvent = std::move(onEvent)](
                         const TrackEntry&, const std::string& name) {
    // A different event name keeps the handler subscribed for a later match.
    if (name != eventName || d->turnedOff) return;
    // Removed before the call: the callback may destroy the renderer and its events with it.
    event.Remove(*id);
    if (onEvent) onEvent();
  });
  return *this;
}

void SpineAnimation::SetTurnedOff() {
  d_->turnedOff = true;
}

}  // namespace tg
