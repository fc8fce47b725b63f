/*
 * Reads text assets from disk and builds objects from templates registered in the current
 * context's ResourceRegistry. LoadText checks the path, then tries the file names it could stand
 * for. Instantiate looks up a builder, runs it on a new root object and destroys that root if the
 * builder throws. The registry's destructor tears down the shared assets that were created.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

ResourceRegistry::~ResourceRegistry() {
  // Newest first: a shared asset may use one loaded before it while it is built and torn down.
  std::vector<AssetEntry*> live;
  for (auto& [path, e] : assets)
    if (e.instance) live.push_back(&e);
  // The map has no useful order of its own, so the creation number decides: assets created as 1,
  // 2, 3 are destroyed as 3, 2, 1.
  std::sort(live.begin(), live.end(), [](auto* a, auto* b) { return a->order > b->order; });
  for (AssetEntry* e : live) e->instance.reset();
}

namespace Resources {

namespace {
namespace fs = std::filesystem;

bool SafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != path.npos || path.find('\0') != path.npos)
    return false;
  size_t start = 0;
  // Compares whole segments, so "a/../b" is refused while "a..b" passes. The last segment ends at
  // the path's size, which also catches a trailing "..".
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string_view LastSegment(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == path.npos ? path : path.substr(slash + 1);
}
}  // namespace

ResourceRegistry& Registry() {
  return Engine::Current().Service<ResourceRegistry>();
}

std::optional<std::string> LoadText(std::string_view path) {
  if (!SafePath(path)) {
    Log::Error("Resources: refused the path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  fs::path base = fs::path(Engine::Current().assetsDir()) / std::string(path);
  for (const char* ext : {".txt", ".json", ""}) {
    fs::path file = base;
    // Appends rather than replaces, so "a.b" tries "a.b.txt", "a.b.json", then "a.b"; the first
    // regular file wins.
    file += ext;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it yields an empty string and not
    // an error.
    if (!in || in.bad()) {
      Log::Error("Resources: cannot read " + file.string());
      return std::nullopt;
    }
    std::string s = std::move(text).str();
    if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);
    return s;
  }
  return std::nullopt;
}

void RegisterTemplate(std::string path, TemplateBuilder builder) {
  Registry().templates.insert_or_assign(std::move(path), std::move(builder));
}

GameObject* Instantiate(std::string_view path, GameObject* parent) {
  auto& templates = Registry().templates;
  auto it = templates.find(std::string(path));
  if (it == templates.end() || !it->second) {
    Log::Error("Resources: no template \"" + std::string(path) + "\"");
    return nullptr;
  }
  TemplateBuilder builder = it->second;  // a copy: the builder may register templates itself
  GameObject* root = GameObject::Create(std::string(LastSegment(path)), parent);
  // Checked again after the builder has run, so a root that is already gone is not destroyed
  // twice.
  Ref<GameObject> ref(root);
  bool failed = false;
  {
    ConstructionScope scope(root);
    try {
      builder(*root);
    } catch (const std::exception& e) {
      Log::Error("Resources: the template \"" + std::string(path) + "\" failed: " + e.what());
      failed = true;
    } catch (...) {
      Log::Error("Resources: the template \"" + std::string(path) + "\" failed");
      failed = true;
    }
    // Runs before the scope closes, so a half-built root is removed while still under
    // construction.
    if (failed && ref) DestroyImmediate(root);
  }
  return failed ? nullptr : ref.get();
}

}  // namespace Resources
}  // namespace engine
