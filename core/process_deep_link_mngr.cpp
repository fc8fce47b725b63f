/*
 * Keeps one component subscribed to the device's deep links and remembers the latest URL. Start
 * settles which instance stays before it subscribes, and the subscription ends with the component.
 */
#include "core/process_deep_link_mngr.h"

#include "engine/core/context_instance.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "platform/device.h"

namespace tg {

ProcessDeepLinkMngr* ProcessDeepLinkMngr::Instance() {
  return engine::ContextInstance<ProcessDeepLinkMngr>::Find();
}

void ProcessDeepLinkMngr::Start() {
  // A duplicate leaves before registering or subscribing, so the first instance keeps its place
  // and links are not handled twice.
  if (ProcessDeepLinkMngr* first = Instance(); first && first != this) {
    engine::Destroy(gameObject());
    return;
  }
  engine::ContextInstance<ProcessDeepLinkMngr>::Set(this);
  // Only a root object is marked; a child lives as long as its parent.
  if (!gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
  deepLinks_ = platform::CurrentDevice().installReferrer->onDeepLink().Subscribe(
      this, [this](const std::string& url) { OnDeepLinkActivated(url); });
  // A desktop start never comes through a link.
  deeplinkURL = "[none]";
}

void ProcessDeepLinkMngr::OnDestroy() {
  deepLinks_.reset();
}

void ProcessDeepLinkMngr::OnDeepLinkActivated(const std::string& url) {
  deeplinkURL = url;
  engine::Log::Info("deepLink:" + url);
}

}  // namespace tg
