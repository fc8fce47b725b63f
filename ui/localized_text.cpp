#include "ui/localized_text.h"

#include "core/game_manager.h"
#include "core/proxy.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace tg {

void LocalizedText::SetKey(std::string key, Proxy* proxy) {
  key_ = std::move(key);
  if (!proxy) {
    GameManager* hub = GameManager::Find();
    proxy = hub ? hub->Proxy() : nullptr;
  }
  languageChanged_.reset();
  // Only the proxy raises its own event, so it is alive whenever the handler runs.
  if (proxy)
    languageChanged_ = proxy->OnLanguageChanged.Subscribe(this, [this, proxy](GameLanguage) { Show(proxy); });
  Show(proxy);
}

void LocalizedText::Show(const Proxy* proxy) {
  if (engine::Text* text = GetComponent<engine::Text>()) text->SetText(proxy ? proxy->Translate(key_) : key_);
}

}  // namespace tg
