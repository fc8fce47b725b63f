/*
 * Writes an owned unit into the stored aquarium document. The document is read whole, changed in
 * memory and written back in one go, so the records of other kinds survive.
 */
#include "core/aquarium_record.h"

#include <algorithm>
#include <string>

#include "core/settings_controller.h"
#include "core/stored_document.h"
#include "engine/json/json.h"

namespace tg {

namespace {

int LevelsCountOf(int unitType) {
  std::optional<engine::Json> doc =
      engine::ParseJson(SettingsController::Current().GetByName(SettName::aquariumSettings));
  if (!doc || !doc->is_object() || !doc->contains("unitsSettings")) return 0;
  const engine::Json& rows = (*doc)["unitsSettings"];
  if (!rows.is_array()) return 0;
  for (const engine::Json& row : rows) {
    // A row without unitType yields null, which equals no number, so it is passed over.
    if (!row.is_object() || row.value("unitType", engine::Json()) != unitType) continue;
    const engine::Json count = row.value("levelsCount", engine::Json());
    // The first row of the kind decides; a count such as 5.0 or "5" is no integer and gives 0.
    return count.is_number_integer() ? count.get<int>() : 0;
  }
  return 0;
}

}  // namespace

bool IsAquariumUnitKind(int value) {
  return value >= 0 && value < kAquariumUnitKinds;
}

void StoreOwnedAquariumUnit(int unitType) {
  std::optional<engine::Json> doc = ReadStoredDocument(kAquariumStorageKey);
  // A missing list passes, as the default is an empty array; a null or any other type does not.
  if (doc && !(doc->is_object() && doc->value("storedAquariumUnits", engine::Json::array()).is_array())) {
    KeepUnreadableDocument(kAquariumStorageKey, engine::DumpCompact(*doc), "storedAquariumUnits is no list");
    doc.reset();
  }
  if (!doc) doc = engine::Json::object();
  engine::Json& units = (*doc)["storedAquariumUnits"];
  // Indexing a missing key has just created it as null, so it becomes a list before the search.
  if (units.is_null()) units = engine::Json::array();
  const engine::Json unit = {{"unitType", unitType},
                             {"currentProgress", 0},
                             {"maxProgress", LevelsCountOf(unitType)},
                             {"complete", true}};
  auto same = std::find_if(units.begin(), units.end(), [unitType](const engine::Json& stored) {
    return stored.is_object() && stored.value("unitType", engine::Json()) == unitType;
  });
  if (same != units.end())
    *same = unit;
  else
    units.push_back(unit);
  WriteStoredDocument(kAquariumStorageKey, *doc);
}

}  // namespace tg
