/*
 * Splits the developer-mode event into separate on and off events, and uses them to show or hide
 * an object.
 */
#include "core/develop_mode_listener.h"

#include "core/develop_mode.h"
#include "engine/scene/game_object.h"

namespace tg {

void DevelopModeListener::Awake() {
  subscription_ = DevelopMode::OnDevelopModeChanged().Subscribe(this, [this](bool on) { Handle(on); });
  // Without this first look the object would keep its initial state until the next change.
  if (checkOnStart) Handle(DevelopMode::IsDevelopMode());
}

void DevelopModeListener::Handle(bool on) {
  if (on)
    OnDevelopModeOn.Invoke();
  else
    OnDevelopModeOff.Invoke();
}

void ShowOnlyInDevelopMode(engine::GameObject& target) {
  engine::ConstructionScope scope(&target);  // the listener's fields are set before it first looks
  auto* listener = target.AddComponent<DevelopModeListener>();
  listener->checkOnStart = true;
  engine::Ref<engine::GameObject> object(&target);
  // Both handlers are added inside the construction scope as well; otherwise the first look would
  // raise its event with nobody listening.
  listener->OnDevelopModeOn.Add(listener, [object] {
    if (engine::GameObject* o = object.get()) o->SetActive(true);
  });
  listener->OnDevelopModeOff.Add(listener, [object] {
    if (engine::GameObject* o = object.get()) o->SetActive(false);
  });
}

}  // namespace tg
