// Scenes: named builders that make an object tree, loaded one at a time.
//
// LoadScene takes effect in the frame's scene phase: every root of the active scene that is not kept is
// destroyed, the builder runs, and the new scene's objects get Awake/OnEnable once the builder is done.
// LoadSceneAsync reports progress up to 0.9 and holds there until allowSceneActivation is set.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Engine;
class GameObject;

class GameObject;
void DontDestroyOnLoad(GameObject* object);

class Scene {
 public:
  ~Scene();
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  bool building() const { return building_; }
  std::vector<GameObject*> rootObjects() const;
  size_t rootCount() const { return roots_.size(); }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend void DontDestroyOnLoad(GameObject* object);
  explicit Scene(std::string name);
  std::string name_;
  bool loaded_ = false;
  bool building_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  Event<> completed;

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  int framesLoading_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }

  // False (and an error logged) for an unknown scene.
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene& activeScene() { return *active_; }
  Scene& keptScene() { return *kept_; }
  // Frames an asynchronous load takes before it reaches 0.9.
  void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

  Event<const std::string&, const std::string&> activeSceneChanged;  // old name, new name
  Event<const std::string&> sceneLoaded;
  Event<const std::string&> sceneUnloaded;

  void ProcessPending();  // the frame's scene phase
  bool loading() const { return !pending_.empty(); }
  void DestroyAll();      // shutdown: every object, kept ones included

 private:
  void Activate(const std::string& name);
  void DestroyRoots(Scene& scene);

  Engine& engine_;
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::deque<std::shared_ptr<AsyncOperation>> pending_;
  int asyncFrames_ = 2;
};

// The current context's scene manager.
SceneManager& Scenes();

}  // namespace engine
