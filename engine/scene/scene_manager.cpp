/*
 * Switches between scenes that named builders fill. Load requests wait in one queue, and a
 * ProcessPending call works only on the front one: it counts a frame, holds it or activates it.
 * Activation destroys the active scene's roots, runs the builder on a fresh Scene, then wakes what
 * was built and fires the events. Roots in the kept scene survive that; DestroyAll takes them too.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_runtime.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), active_(new Scene("Untitled")), kept_(new Scene("DontDestroyOnLoad")) {
  active_->loaded_ = true;
  kept_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
    return false;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->progress_ = 0.9f;
  // The count starts at its limit, so the request activates on reaching the front, unless
  // SetAsyncLoadFrames has raised the limit since.
  op->framesLoading_ = asyncFrames_;
  pending_.push_back(op);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  pending_.push_back(op);
  return op;
}

void SceneManager::ProcessPending() {
  if (pending_.empty()) return;
  std::shared_ptr<AsyncOperation> op = pending_.front();
  if (op->framesLoading_ < asyncFrames_) {
    ++op->framesLoading_;
    // With the default of 2 frames, two calls give 0.45 and 0.9, and the third may activate.
    op->progress_ = 0.9f * static_cast<float>(op->framesLoading_) / static_cast<float>(asyncFrames_);
    return;
  }
  // A held operation stays at the front, so later requests, LoadScene's included, wait behind it.
  if (!op->allowSceneActivation) return;
  pending_.pop_front();
  Activate(op->scene_);
  op->progress_ = 1.0f;
  op->done_ = true;
  op->completed.Invoke();
}

void SceneManager::DestroyRoots(Scene& scene) {
  // The list is copied first because callbacks run by DestroyNow can change roots_ or destroy a
  // root still to come.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : scene.roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (GameObject* g = r.get()) engine_.runtime().DestroyNow(g);
}

void SceneManager::Activate(const std::string& name) {
  // Copied because the Scene that owns the name is gone by the time activeSceneChanged needs it.
  std::string old = active_->name_;
  DestroyRoots(*active_);
  active_->loaded_ = false;
  sceneUnloaded.Invoke(old);

  active_.reset(new Scene(name));
  Scene& scene = *active_;
  scene.building_ = true;
  try {
    builders_[name](scene);
  } catch (const std::exception& e) {
    // After a failure the roots made so far stay and are woken like those of a full build.
    Log::Error("Building scene '" + name + "' failed: " + e.what());
  }
  scene.building_ = false;
  scene.loaded_ = true;
  // Roots built here, including those the builder moved to the kept scene.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : scene.roots_) roots.emplace_back(r.get());
  for (auto& r : kept_->roots_)
    if (r->constructing_) roots.emplace_back(r.get());
  for (auto& r : roots) {
    if (GameObject* g = r.get()) {
      g->constructing_ = false;
      g->RefreshHierarchy();
    }
  }
  sceneLoaded.Invoke(name);
  activeSceneChanged.Invoke(old, name);
}

void SceneManager::DestroyAll() {
  pending_.clear();
  DestroyRoots(*active_);
  DestroyRoots(*kept_);
}

SceneManager& Scenes() { return Engine::Current().scenes(); }

}  // namespace engine
