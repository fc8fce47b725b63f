// A tab bar: buttons that switch between the named panels of one screen. What showing and hiding a tab
// does (activating its panel, highlighting its button) is bound to its events in the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tg {

class Tab : public engine::Component {
 public:
  std::string id;
  engine::Event<> onShow;
  engine::Event<> onHide;

  const std::string& GetID() const { return id; }
  void Turn(bool turn) { (turn ? onShow : onHide).Invoke(); }
};

class TabsController : public engine::Component {
 public:
  std::vector<engine::Ref<Tab>> tabs;  // in display order
  engine::Ref<Tab> defaultTab;         // none: the panels stay as the scene left them
  engine::Event<> onOpenTab;
  engine::Event<const std::string&> OnShowTab;

  // Shows every tab with this id and hides the others; an id that no tab has hides them all.
  void PressTabButton(const std::string& id);

  void Awake() override;
};

class TabButton : public engine::Component {
 public:
  std::string id;                            // the tab it opens
  TabsController* tabsController = nullptr;  // none: the nearest among its parents

  void OnPress() {
    if (tabsController) tabsController->PressTabButton(id);
  }

  void Awake() override;
};

}  // namespace tg
