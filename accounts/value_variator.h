// Rotates through lists of integer variants, one list per id, remembering per id the variant handed out
// last (stored under the variator's id + "LatestVariants"), so successive calls give the next in turn.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/record.h"

namespace tg {

struct ValueVariants {
  std::string id;
  std::vector<int> vars;
  TG_RECORD(id, vars)

  // The variant after `current`; the first one when `current` is absent or last; -1 for an empty list.
  int GetNext(int current) const;
};

struct VariantsSettings {
  std::vector<ValueVariants> variants;
  TG_RECORD(variants)
  void Print() const;
};

struct ValueVariant {
  std::string id;
  int value = -1;
  TG_RECORD(id, value)
};

struct LatestValues {
  std::vector<ValueVariant> valueVariants;
  TG_RECORD(valueVariants)
};

class ValueVariator {
 public:
  ValueVariator(std::string id, const std::string& json);
  // With the one built-in list "test": 1, 2, 3, 5.
  explicit ValueVariator(std::string id);

  void LoadDefaultSettings();
  // Lists of the document replace the variants of a list with the same id, or are added after the others.
  void SettingsOverride(const std::string& json);
  const ValueVariants* GetAvailableVariants(const std::string& id) const;
  // The next variant for the id, stored as the last used; value -1 (nothing stored) for an unknown id.
  ValueVariant GetNextIndexVariant(const std::string& id);
  LatestValues LoadLatestValues() const;
  void SaveLatestVariants(const LatestValues& latestVariants) const;
  void SaveUsedVariant(const ValueVariant& usedVariant) const;

  const std::string& variatorID() const { return variatorID_; }
  const std::vector<ValueVariants>& availableVariants() const { return availableVariants_; }

 private:
  std::string StorageKey() const { return variatorID_ + "LatestVariants"; }

  std::string variatorID_;
  std::vector<ValueVariants> availableVariants_;
};

}  // namespace tg
