/*
 * Owns the cores by serial and steps the top-level ones once per frame. Add queues a core in
 * added_, Update moves that queue into order_ and calls Goto on each core that is due, and Adopt
 * hands a core over to a sequence, which drives it from then on. Calls that can run tween
 * callbacks hold a Busy; dead cores are only marked meanwhile, and Collect frees them when the
 * outermost Busy ends.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/core/log.h"

namespace engine {

namespace {
// Serials are unique across contexts, so a handle kept past its context never reaches another's tween.
std::atomic<uint64_t> g_nextSerial{1};
}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(Phase::Tweens, [this] { Update(); });
  wake_ = engine_.AddWakeSource([this] { return NextDue(); });
}

// Both registered lambdas capture this, so they must be gone from the engine before the manager
// is.
TweenManager::~TweenManager() {
  engine_.RemoveHook(hook_);
  engine_.RemoveWakeSource(wake_);
}

TweenManager::Busy::~Busy() {
  if (--manager.busy_ == 0) manager.Collect();
}

TweenCore& TweenManager::Add(std::unique_ptr<TweenCore> core) {
  // Serials start at 1 because a handle holding 0 counts as empty.
  core->serial = g_nextSerial++;
  core->id = nextId_;
  nextId_ = nextId_ == INT32_MAX ? 1 : nextId_ + 1;
  core->createdFrame = engine_.time().frameCount;
  TweenCore* raw = core.get();
  cores_.emplace(raw->serial, std::move(core));
  added_.push_back(raw);
  return *raw;
}

TweenCore* TweenManager::Find(uint64_t serial) const {
  auto it = cores_.find(serial);
  return it == cores_.end() ? nullptr : it->second.get();
}

// A sequence that already has a parent is refused because the parent measured its length when it
// was placed; this also rules out two sequences containing each other. Insert measures the child
// in the same way, so a delay or loop count set on it later does not lengthen the sequence.
bool TweenManager::Adopt(SequenceCore& sequence, uint64_t serial, double at) {
  TweenCore* child = Find(serial);
  const char* problem = nullptr;
  if (!child || !child->alive()) {
    problem = "the tween is over";
  } else if (child == &sequence || child->parent) {
    problem = "the tween already belongs to a sequence";
  } else if (child->started) {
    problem = "the tween has started";
  } else if (!sequence.alive() || sequence.started || sequence.parent) {
    problem = "the sequence has started or sits in another sequence";
  }
  if (problem) {
    Log::Warning(std::string("Tween not added to the sequence: ") + problem);
    return false;
  }
  child->parent = &sequence;  // the update pass and Collect skip it from now on
  sequence.Insert(at, child);
  return true;
}

template <class Pred>
std::vector<TweenCore*> TweenManager::Matching(Pred pred) const {
  // The matches are copied out because callbacks run by the caller may add tweens to cores_, which
  // could upset an iteration over the map.
  std::vector<TweenCore*> out;
  for (const auto& [serial, core] : cores_)
    if (core->Live() && pred(*core)) out.push_back(core.get());
  // Completion callbacks run in creation order.
  std::sort(out.begin(), out.end(), [](TweenCore* a, TweenCore* b) { return a->serial < b->serial; });
  return out;
}

void TweenManager::Kill(TweenCore& core, bool complete) {
  Busy busy(*this);
  if (complete) core.Complete();
  // Only a mark: the core stays in memory until the outermost Busy ends, so a callback can kill
  // the very tween that is running it.
  core.killed = true;
}

void TweenManager::Kill(int id, bool complete) {
  Busy busy(*this);
  for (TweenCore* c : Matching([id](const TweenCore& t) { return t.id == id; })) Kill(*c, complete);
}

void TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return;
  Busy busy(*this);
  ObjectId oid = target->id();
  for (TweenCore* c : Matching([oid](const TweenCore& t) { return t.target == oid; })) Kill(*c, complete);
}

void TweenManager::KillAll(bool complete) {
  Busy busy(*this);
  // Children are left to their sequence: they stop with it, and on completion its Goto brings them
  // to their ends in timeline order.
  for (TweenCore* c : Matching([](const TweenCore& t) { return !t.parent; })) Kill(*c, complete);
}

void TweenManager::Complete(int id) {
  Busy busy(*this);
  for (TweenCore* c : Matching([id](const TweenCore& t) { return t.id == id; })) c->Complete();
}

void TweenManager::Pause(int id) {
  for (TweenCore* c : Matching([id](const TweenCore& t) { return t.id == id; })) c->paused = true;
}

void TweenManager::Play(int id) {
  for (const auto& [serial, core] : cores_)
    if (core->id == id) core->paused = false;
}

bool TweenManager::IsTweening(int id) const {
  for (const auto& [serial, core] : cores_)
    if (core->id == id && core->Live()) return true;
  return false;
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  ObjectId oid = target->id();
  for (const auto& [serial, core] : cores_)
    if (core->target == oid && core->Live()) return true;
  return false;
}

size_t TweenManager::count() const {
  size_t n = 0;
  for (const TweenCore* c : order_) n += !c->parent && c->Live();
  for (const TweenCore* c : added_) n += !c->parent && c->Live();
  return n;
}

void TweenManager::Update() {
  Busy busy(*this);
  const TimeState& time = engine_.time();
  order_.insert(order_.end(), added_.begin(), added_.end());
  added_.clear();
  // New tweens go to added_ meanwhile, so order_ keeps its size through the pass.
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    TweenCore* c = order_[i];
    // A tween made earlier in this frame is already in order_, so the frame test holds it back:
    // this frame's delta covers time from before it existed.
    if (c->parent || !c->alive() || c->paused || c->createdFrame == time.frameCount) continue;
    c->Goto(c->elapsed + (c->unscaled ? time.unscaledDeltaTime : time.deltaTime));
  }
}

double TweenManager::NextDue() const {
  const TimeState& time = engine_.time();
  double due = std::numeric_limits<double>::infinity();
  for (const std::vector<TweenCore*>* list : {&order_, &added_})
    for (const TweenCore* c : *list) {
      if (c->parent || !c->alive() || c->paused) continue;
      const double wait = c->delay - c->elapsed;  // nothing moves before the delay is over
      if (wait <= 0) return time.unscaledTime;
      // An unscaled tween with a delay of 2 and 0.5 elapsed, seen at unscaled time 10, is due at
      // 11.5. A scaled wait is first turned into unscaled time, so the two kinds can be compared.
      due = std::min(due, c->unscaled ? time.unscaledTime + wait : engine_.UnscaledTimeOf(time.time + wait));
    }
  return due;
}

void TweenManager::Collect() {
  auto sweep = [this](std::vector<TweenCore*>& list) {
    // Freeing waits until erase_if is through, because erasing a sequence frees its children too,
    // and they may sit further down the same list.
    std::vector<TweenCore*> dead;
    std::erase_if(list, [&dead](TweenCore* c) {
      if (c->parent) return true;  // now driven by its sequence
      if (c->Live()) return false;
      dead.push_back(c);
      return true;
    });
    for (TweenCore* c : dead) Erase(c);
  };
  sweep(order_);
  sweep(added_);
}

// Children go first, while the entries that name them still exist. Collect takes children off the
// lists without freeing them, so a finished child stays in cores_ until its sequence is erased,
// and a looping sequence can rewind and replay it.
void TweenManager::Erase(TweenCore* core) {
  if (SequenceCore* seq = core->AsSequence())
    for (const SequenceCore::Entry& e : seq->entries()) Erase(e.core);
  cores_.erase(core->serial);
}

TweenManager& Tweens() {
  return Engine::Current().Service<TweenManager>();
}

}  // namespace engine
