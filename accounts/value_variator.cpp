/*
 * Deals out the values of named lists in rotation and stores the last one used. Lists come from a
 * built-in default or from JSON, depending on the constructor. GetNextIndexVariant finds the list,
 * loads the last value from the stored record, takes the one after it and stores that before
 * returning, so the next call continues from there.
 */
#include "accounts/value_variator.h"

#include <algorithm>

#include "core/stored_document.h"
#include "engine/core/log.h"
#include "engine/format/format.h"

namespace tg {

// With 1, 2, 3, 5: 3 gives 5, 5 wraps to 1, and 4, which is not listed, also gives 1. The first
// match counts, so values need to be distinct: in 1, 2, 1, 3 the 3 is never reached.
int ValueVariants::GetNext(int current) const {
  if (vars.empty()) {
    engine::Log::Error(engine::Format("No value variants for [{0}]! Current [{1}]", id, current));
    return -1;
  }
  auto it = std::find(vars.begin(), vars.end(), current);
  if (it == vars.end() || it + 1 == vars.end()) return vars.front();
  return *(it + 1);
}

void VariantsSettings::Print() const {
  engine::Log::Info(engine::ToJson(*this));
}

ValueVariator::ValueVariator(std::string id, const std::string& json) : variatorID_(std::move(id)) {
  SettingsOverride(json);
}

ValueVariator::ValueVariator(std::string id) : variatorID_(std::move(id)) {
  LoadDefaultSettings();
}

void ValueVariator::LoadDefaultSettings() {
  availableVariants_.push_back({"test", {1, 2, 3, 5}});
}

// Reads into a local first, so JSON that fails leaves the present lists alone. A known id has its
// values replaced as a whole, and ids absent from the JSON keep theirs.
void ValueVariator::SettingsOverride(const std::string& json) {
  if (json.empty()) return;
  VariantsSettings settings;
  engine::JsonResult result = engine::FromJsonOverwrite(json, settings);
  if (!result) {
    engine::Log::Error("Value variants do not read, none are added: " + result.error);
    return;
  }
  for (ValueVariants& list : settings.variants) {
    auto same = [&](const ValueVariants& v) { return v.id == list.id; };
    if (auto it = std::find_if(availableVariants_.begin(), availableVariants_.end(), same);
        it != availableVariants_.end())
      it->vars = std::move(list.vars);
    else
      availableVariants_.push_back(std::move(list));
  }
}

// The pointer leads into availableVariants_ and may dangle once a list is added.
const ValueVariants* ValueVariator::GetAvailableVariants(const std::string& id) const {
  auto it = std::find_if(availableVariants_.begin(), availableVariants_.end(),
                         [&](const ValueVariants& v) { return v.id == id; });
  return it == availableVariants_.end() ? nullptr : &*it;
}

ValueVariant ValueVariator::GetNextIndexVariant(const std::string& id) {
  ValueVariant result{id, -1};
  const ValueVariants* list = GetAvailableVariants(id);
  if (!list) {
    engine::Log::Error("No value variants for [" + id + "]! Return -1");
    return result;
  }
  LatestValues latest = LoadLatestValues();
  auto it = std::find_if(latest.valueVariants.begin(), latest.valueVariants.end(),
                         [&](const ValueVariant& v) { return v.id == id; });
  // With no stored value, -1 is passed, which gives the first value unless the list itself holds
  // -1.
  result.value = list->GetNext(it != latest.valueVariants.end() ? it->value : -1);
  SaveUsedVariant(result);
  return result;
}

LatestValues ValueVariator::LoadLatestValues() const {
  LatestValues latest;
  LoadStoredRecord(StorageKey(), latest);
  return latest;
}

void ValueVariator::SaveLatestVariants(const LatestValues& latestVariants) const {
  SaveStoredRecord(StorageKey(), latestVariants);
}

// Loads the whole record and changes one entry, so the last values of other ids survive the save.
void ValueVariator::SaveUsedVariant(const ValueVariant& usedVariant) const {
  LatestValues latest = LoadLatestValues();
  auto it = std::find_if(latest.valueVariants.begin(), latest.valueVariants.end(),
                         [&](const ValueVariant& v) { return v.id == usedVariant.id; });
  if (it != latest.valueVariants.end())
    *it = usedVariant;
  else
    latest.valueVariants.push_back(usedVariant);
  SaveLatestVariants(latest);
}

}  // namespace tg
