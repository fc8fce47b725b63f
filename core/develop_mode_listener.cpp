#include "core/develop_mode_listener.h"

#include "core/develop_mode.h"

namespace tg {

void DevelopModeListener::Awake() {
  subscription_ = DevelopMode::OnDevelopModeChanged().Subscribe(this, [this](bool on) { Handle(on); });
  if (checkOnStart) Handle(DevelopMode::IsDevelopMode());
}

void DevelopModeListener::Handle(bool on) {
  if (on)
    OnDevelopModeOn.Invoke();
  else
    OnDevelopModeOff.Invoke();
}

}  // namespace tg
