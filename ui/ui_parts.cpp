/*
 * Connects the hub to the window layer. The Add methods put components on the hub object, while
 * the two window methods look up content by id, wrap it through WindowsManager and show it,
 * returning false when the content is not found.
 */
#include "ui/ui_parts.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "ui/entity_info_window.h"
#include "ui/loader.h"
#include "ui/my_console.h"
#include "ui/sound_manager.h"
#include "ui/storage_notice.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

ILoader* UiParts::AddLoader(engine::GameObject& hub) {
  return hub.AddComponent<Loader>();
}

void UiParts::LoadSoundOptions(engine::GameObject& hub) {
  SoundManager* sounds = SoundManager::instance();
  // An existing player keeps its sound list; its option values are loaded again either way.
  if (!sounds) {
    sounds = hub.AddComponent<SoundManager>();
    sounds->soundList = DefaultSoundList();
  }
  sounds->LoadOptionsValues();
}

void UiParts::AddStorageNotice(engine::GameObject& hub) {
  hub.AddComponent<StorageNotice>();
}

void UiParts::AddDeveloperConsole(engine::GameObject& hub) {
  hub.AddComponent<MyConsole>();
  hub.AddComponent<ConsoleController>();
}

bool UiParts::ShowEntityInfoWindow(GameEntityType type) {
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::infoItemWindow);
  auto* info = content ? content->GetComponent<EntityInfoWindow>() : nullptr;
  // Content without an EntityInfoWindow also counts as failure, and no window is created or sound
  // played.
  if (!info) return false;
  // Filled before the window is created from this content, so that it is shown with the data of
  // the requested type.
  info->Setup(type);
  WindowsManager::instance().CreateWindow(content).Show();
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
  return true;
}

bool UiParts::OpenWindow(CanvasWins id) {
  engine::GameObject* content = WinStorage::GetWindowByName(id);
  if (!content) return false;
  WindowsManager::instance().CreateWindow(content).Show();
  return true;
}

}  // namespace tg
