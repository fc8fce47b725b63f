// The pieces a map sheet is dressed with: the layout records (positions and scales in tenths), the
// placed objects, and the pool that lends them out so that a fixed set of objects serves every sheet.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/json/record.h"
#include "engine/scene/component.h"
#include "ui/float_short.h"

namespace engine {
class GameObject;
}

namespace tg {

inline constexpr const char* kLevelButtonId = "levelButton";

struct MapObjectInfo {
  std::string objectId;
  Vector2Short pos;
  FloatShort scale;
  TG_RECORD(objectId, pos, scale)
};

struct MapSheetInfo {
  int sheetIndex = 0;
  std::vector<MapObjectInfo> mapObjectsInfo;
  TG_RECORD(sheetIndex, mapObjectsInfo)
};

// A layout document: {id, json}; "sheet_0" .. "sheet_3" dress the sheets, "buttons" places the levels.
struct MapSheetSettings {
  std::string id;
  std::string json;
  // The parsed layout; nullopt (logged) when the text does not read.
  std::optional<MapSheetInfo> GetSheetInfo() const;
  // The layout asset "map/<id>"; nullopt (logged) when it is missing.
  static std::optional<MapSheetSettings> Load(const std::string& id);
};

class MapObject final : public engine::Component {
 public:
  std::string objectId;
  bool ignoreScale = false;

  // A negative scale mirrors the object and keeps its height positive.
  void SetByInfo(const MapObjectInfo& info);
  MapObjectInfo GetObjectInfo() const;
};

class GameMapPool final : public engine::Component {
 public:
  struct Template {
    std::string objectId;
    std::function<engine::GameObject*(engine::GameObject* parent)> build;
  };
  std::vector<Template> templates;
  std::vector<engine::Ref<MapObject>> poolObjects;
  engine::Ref<engine::GameObject> root;

  // An idle object of that id, made from its template when none is idle; null (logged) without one.
  MapObject* GetPoolObjectById(const std::string& id);
  MapObject* CreatePoolObject(const std::string& id);
  void SetToPool(MapObject* object);
};

}  // namespace tg
