/*
 * Holds the store's latest problem until the next Update. Awake passes the current state to Due
 * and subscribes to later changes; Due keeps a single pending state, so a newer one replaces an
 * older one; Update takes it and calls Show, which logs the text and opens the message window.
 */
#include "ui/storage_notice.h"

#include "core/proxy.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "ui/message_window.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

std::string StorageNotice::MessageKey(engine::PrefsState state) {
  switch (state) {
    case engine::PrefsState::ok:
      return "";
    case engine::PrefsState::readOnly:
      return "saveReadOnly";
    case engine::PrefsState::full:
      return "saveDiskFull";
    case engine::PrefsState::corruptSetAside:
      return "saveCorrupt";
  }
  return "";
}

void StorageNotice::Awake() {
  engine::PrefsService& prefs = engine::Engine::Current().Service<engine::PrefsService>();
  // The subscription below reports later changes, so a problem the store already has must be read
  // here.
  Due(prefs.state());
  changed_ = prefs.stateChanged().Subscribe(this, [this](engine::PrefsState state) { Due(state); });
}

void StorageNotice::Due(engine::PrefsState state) {
  if (MessageKey(state).empty())
    due_.reset();  // saving again before the message opened: nothing to say any more
  else
    due_ = state;
}

// Opened from Update, not from the store's event: a write can change the state in any callback.
void StorageNotice::Update() {
  if (!due_) return;
  engine::PrefsState state = *due_;
  // Cleared before Show, so a state reported while the window opens is kept for the next Update.
  due_.reset();
  Show(state);
}

void StorageNotice::Show(engine::PrefsState state) {
  const std::string text = Translate(MessageKey(state));
  engine::Log::Warning(std::string("StorageNotice: ") + engine::ToString(state) + ": " + text);
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::messageWindow);
  MessageWindow* message = content ? content->GetComponent<MessageWindow>() : nullptr;
  if (!message) {
    engine::Log::Error("StorageNotice: no message window to tell the player: " + text);
    return;
  }
  message->SetMessage(text);
  WindowsManager::instance().CreateWindow(content).SetKeepAcrossScenes(true).Show();
}

}  // namespace tg
