/*
 * Maps the targets a script names to screen pixels and passes screenshots on to the callback given
 * at construction. An object is looked for among the collected draw items first and in the scene
 * second, so one without a graphic can still be found.
 */
#include "app/game_script_host.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"

namespace tg {

namespace {
using engine::Vector2;

Vector2 Centre(const std::array<Vector2, 4>& c) {
  return (c[0] + c[1] + c[2] + c[3]) / 4;
}
}  // namespace

bool MatchesNameOrPath(const engine::GameObject& go, std::string_view nameOrPath) {
  if (nameOrPath.find('/') == std::string_view::npos) return go.name() == nameOrPath;
  std::string path = go.path();
  // The character before the matched tail must be a slash: "Card/Close" fits "Root/Card/Close" but
  // not "Root/BigCard/Close".
  return path.size() >= nameOrPath.size() &&
         path.compare(path.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) == 0 &&
         (path.size() == nameOrPath.size() || path[path.size() - nameOrPath.size() - 1] == '/');
}

Vector2 GameScriptHost::CanvasToScreen(Vector2 canvas) {
  engine::Canvas::ForceUpdateCanvases();
  std::vector<engine::Canvas*> roots = engine::UiSystem::Current().RootCanvases();
  // With no root canvas the scale comes from the screen size and a 1080 by 1920 reference.
  float scale = roots.empty() ? engine::Canvas::ScaleFactorFor(engine::Screen::size(), {1080, 1920}, 0)
                              : roots.front()->scaleFactor();
  return canvas * scale;
}

std::optional<Vector2> GameScriptHost::ObjectScreenCentre(std::string_view nameOrPath) {
  std::optional<Vector2> found;
  for (const engine::UiDrawItem& item : engine::UiTraversal::Collect())
    if (item.object && MatchesNameOrPath(*item.object, nameOrPath)) found = Centre(item.corners);
  if (found) return found;
  if (engine::GameObject* go = engine::GameObject::Find(nameOrPath)) {
    auto corners = go->transform().GetWorldCorners();  // world space is screen pixels
    return Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  return std::nullopt;
}

bool GameScriptHost::Screenshot(const std::string& path, std::string& error) {
  // Calling an empty std::function would throw, so a host without a callback fails with a message
  // instead.
  if (!screenshot_) {
    error = "this build draws nothing (no SDL)";
    return false;
  }
  return screenshot_(path, error);
}

}  // namespace tg
