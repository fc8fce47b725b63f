/*
 * Turns each live tab on or off, at wake by comparing it with the default tab and later by the
 * pressed id, before the events are raised.
 */
#include "ui/tabs_controller.h"

#include "engine/scene/game_object.h"

namespace tg {

void TabsController::Awake() {
  Tab* shown = defaultTab.get();
  if (!shown) return;
  for (const engine::Ref<Tab>& ref : tabs)
    if (Tab* tab = ref.get()) tab->Turn(tab == shown);
}

void TabsController::PressTabButton(const std::string& id) {
  for (const engine::Ref<Tab>& ref : tabs)
    if (Tab* tab = ref.get()) tab->Turn(tab->id == id);
  OnShowTab.Invoke(id);
  onOpenTab.Invoke();
}

void TabButton::Awake() {
  // A controller assigned beforehand is kept.
  if (!tabsController && gameObject()->parent())
    tabsController = gameObject()->parent()->GetComponentInParent<TabsController>();
}

}  // namespace tg
