/*
 * Keeps an on/off value, shows it through the alpha of a mark's tint, and lets a group limit how
 * many of its toggles are on. Clicks and both setters end in Set, which checks the group's rule,
 * stores the value, has the group switch the others off through their own Set, and raises the
 * event last.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

Graphic* Toggle::graphic() const {
  return graphic_.get();
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = Ref<Graphic>(graphic);
  ShowMark();
}

ToggleGroup* Toggle::group() const {
  return group_.get();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = Ref<ToggleGroup>(group);
  if (group) {
    group->Register(this);
    // A toggle that joins while on wins: members already on are switched off, with their events.
    if (isOn_ && isActiveAndEnabled()) group->NotifyToggleOn(this, true);
  }
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // The last toggle on stays on unless the group may be all off.
    if (!on && !g->allowSwitchOff && g->ActiveToggles() == std::vector<Toggle*>{this}) return;
    // Stored before the group is told: the others' Set(false) then finds this toggle on too, so
    // the last-one-on check above does not refuse them.
    isOn_ = on;
    if (on) g->NotifyToggleOn(this, notify);
  } else {
    isOn_ = on;
  }
  ShowMark();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark() {
  if (Graphic* g = graphic_.get()) g->tint.a = isOn_ ? 1.f : 0.f;
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) g->Register(this);
  ShowMark();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.get(); toggle && toggle->isOn()) out.push_back(toggle);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // Lifted for the loop, as otherwise the last toggle still on would refuse to go off.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) t->Set(false, notify);
  allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle* toggle) {
  // OnEnable and SetGroup both register, so a toggle already listed is not added again; references
  // that no longer resolve are dropped on the way.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  for (const Ref<Toggle>& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  for (Toggle* t : ActiveToggles())
    if (t != toggle) t->Set(false, notify);
}

}  // namespace engine
