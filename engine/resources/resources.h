// Assets by resource path: text files under Engine::assetsDir(), object templates and shared assets.
//
// A resource path is relative and has no extension: "words_rus/crosswords" is
// <assets>/words_rus/crosswords.txt (or .json, or the bare name). Paths that could leave the assets
// folder (absolute, "..", backslashes) are refused and logged.
//
// Templates and shared assets are registered per engine context (the game registers them at start-up).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

class Engine;
class GameObject;

using TemplateBuilder = std::function<void(GameObject& root)>;

// The per-context registry behind Resources.
class ResourceRegistry {
 public:
  explicit ResourceRegistry(Engine&) {}
  ~ResourceRegistry();

  struct AssetBase {
    virtual ~AssetBase() = default;
  };
  template <class T>
  struct Asset final : AssetBase {
    explicit Asset(std::unique_ptr<T> v) : value(std::move(v)) {}
    std::unique_ptr<T> value;
  };
  struct AssetEntry {
    std::type_index type;
    std::function<std::unique_ptr<AssetBase>()> factory;
    std::unique_ptr<AssetBase> instance;
    size_t order = 0;  // creation order: instances are destroyed newest first
  };

  std::unordered_map<std::string, TemplateBuilder> templates;
  std::unordered_map<std::string, AssetEntry> assets;
  size_t created = 0;
};

namespace Resources {

// The text of the asset, UTF-8 with any byte-order mark removed; nullopt when there is none. A missing
// asset is not logged: the caller knows whether it is an error.
std::optional<std::string> LoadText(std::string_view path);

// Registers (or replaces) the builder of the template at `path`.
void RegisterTemplate(std::string path, TemplateBuilder builder);
// A new object named after the last segment of `path`, under `parent` or a root of the active scene,
// built by the template's builder before its components get Awake and OnEnable. Null (and an error
// log) for an unknown path or a builder that throws.
GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

// A shared asset: created by `factory` on its first load and kept, one instance, for the context's life.
template <class T>
void RegisterAsset(std::string path, std::function<std::unique_ptr<T>()> factory);
// The shared instance, or null (and an error log) for an unknown path, another type or a null factory.
template <class T>
T* LoadAsset(std::string_view path);

ResourceRegistry& Registry();

}  // namespace Resources

// ---- implementation ----

template <class T>
void Resources::RegisterAsset(std::string path, std::function<std::unique_ptr<T>()> factory) {
  auto& assets = Registry().assets;
  if (auto it = assets.find(path); it != assets.end() && it->second.instance) {
    Log::Error("Resources: the asset \"" + path + "\" is already in use and is not replaced");
    return;
  }
  auto erased = [factory = std::move(factory)]() -> std::unique_ptr<ResourceRegistry::AssetBase> {
    std::unique_ptr<T> value = factory ? factory() : nullptr;
    if (!value) return nullptr;
    return std::make_unique<ResourceRegistry::Asset<T>>(std::move(value));
  };
  assets.insert_or_assign(std::move(path),
                          ResourceRegistry::AssetEntry{typeid(T), std::move(erased), nullptr});
}

template <class T>
T* Resources::LoadAsset(std::string_view path) {
  ResourceRegistry& reg = Registry();
  auto it = reg.assets.find(std::string(path));
  if (it == reg.assets.end()) {
    Log::Error("Resources: no asset \"" + std::string(path) + "\"");
    return nullptr;
  }
  ResourceRegistry::AssetEntry& e = it->second;
  if (e.type != typeid(T)) {
    Log::Error("Resources: the asset \"" + std::string(path) + "\" is of another type");
    return nullptr;
  }
  if (!e.instance) {
    e.instance = e.factory();
    if (!e.instance) {
      Log::Error("Resources: the asset \"" + std::string(path) + "\" could not be created");
      return nullptr;
    }
    e.order = ++reg.created;
  }
  return static_cast<ResourceRegistry::Asset<T>&>(*e.instance).value.get();
}

}  // namespace engine
