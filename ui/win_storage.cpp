/*
 * Turns a window id into its object by using the id's name both to search the open windows and to
 * build the template path.
 */
#include "ui/win_storage.h"

#include <string>

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "ui/windows_manager.h"

namespace tg {

engine::GameObject* WinStorage::GetWindowByName(CanvasWins id) {
  const char* name = ToString(id);
  // An open window is returned as it is, so callers may receive content already in use.
  if (WindowContainer* open = WindowsManager::instance().FindWindowContainerByWinName(name)) {
    engine::Log::Info(engine::Format("Такое окно уже есть: {0}", name));
    return open->GetContent();
  }
  return engine::Resources::Instantiate(std::string("Windows/Wins/") + name);
}

bool WinStorage::HasWindow(CanvasWins id) {
  const auto& templates = engine::Resources::Registry().templates;
  auto it = templates.find(std::string("Windows/Wins/") + ToString(id));
  // A name registered with an empty builder counts as having no window.
  return it != templates.end() && it->second;
}

}  // namespace tg
